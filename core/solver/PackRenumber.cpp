#include "core/solver/PackRenumber.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/rules/LevelData.h"
#include "core/solver/Difficulty.h"
#include "platform/TextFile.h"

PackRenumbering renumberPack(const std::vector<std::string>& paths, std::span<const TileFlags> flagsById, int jobs) {
  PackRenumbering out;
  if (paths.empty()) {
    out.problem = "no level files";
    return out;
  }
  std::vector<std::string> bytes;
  std::vector<std::optional<LevelData>> levels;
  for (const std::string& path : paths) {
    std::string why;
    auto text = plat::readTextFile(path, plat::kResourceFileCap, &why);
    if (!text) {
      out.problem = path + ": cannot read the file (" + why + ")";
      return out;
    }
    LevelFileRead read = readLevelFile(*text, flagsById);
    if (!read.level) {
      out.problem = path + ": " + read.problem;
      return out;
    }
    bytes.push_back(std::move(*text));
    levels.push_back(std::move(read.level));
  }
  // The default search bounds, as the level table measures with, not the pack's generation cap:
  // a shipped level may have been made under an older, larger one. No time limit, so a slow
  // machine measures the same.
  SolverLimits limits;
  limits.maxSeconds = 1e9;
  limits.maxMemoryBytes /= static_cast<std::size_t>(std::max(1, jobs));
  const auto measured = measureEach(levels, flagsById, limits, jobs);
  std::vector<LevelOrderKey> keys;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // A level without a score has no place in the order; guessing one would hide the fault.
    if (!measured[i]) {
      out.problem = paths[i] + ": the difficulty could not be measured (unsolvable or past the search limits)";
      return out;
    }
    keys.push_back({levels[i]->LevelGrid, measured[i]->score, levels[i]->optimumMoves});
  }
  const std::vector<std::size_t> order = climbingOrder(keys);
  for (std::size_t k = 0; k < order.size(); ++k) {
    out.previousNumbers.push_back(static_cast<int>(order[k]) + 1);
    out.keys.push_back(keys[order[k]]);
    out.changed = out.changed || order[k] != k;
  }
  if (!out.changed) return out;
  // Every new file is written in full beside the old ones before any is replaced, so a full disk
  // or a refused write leaves the pack as it was; the renames that follow cannot fail half-way
  // for want of space.
  std::vector<std::string> staged;
  auto dropStaged = [&] {
    for (const std::string& s : staged) std::filesystem::remove(s);
  };
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::string tmp = paths[k] + ".renumbered";
    std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
    file << bytes[order[k]];
    file.close();
    staged.push_back(tmp);
    if (!file) {
      dropStaged();
      out.problem = "cannot write " + tmp;
      out.changed = false;
      return out;
    }
  }
  for (std::size_t k = 0; k < order.size(); ++k) {
    std::error_code error;
    std::filesystem::rename(staged[k], paths[k], error);
    if (error) {
      out.problem = "cannot replace " + paths[k] + " (" + error.message() +
                    "); the files not yet replaced wait beside "
                    "their places as .renumbered";
      return out;
    }
  }
  return out;
}
