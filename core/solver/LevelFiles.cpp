// Bulk level checking: files are spread over a few worker threads, each running its own search.
// Parallelism across files was chosen over parallelising one search because a shipped set is many
// small searches, and separate searches need no shared state.
#include "core/solver/LevelFiles.h"
#include "platform/TextFile.h"

#include <atomic>
#include <cstdlib>
#include <thread>

std::vector<FileCheck> checkFiles(const std::vector<std::string>& files, std::span<const TileFlags> flagsById,
                                  const SolverLimits& limits, int jobs, bool compareStored) {
  std::vector<FileCheck> results(files.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < files.size(); i = next++) {
      FileCheck& r = results[i];
      r.file = files[i];
      std::string why;
      const auto text = plat::readTextFile(files[i], plat::kResourceFileCap, &why);
      if (!text) {
        r.check.problem = "cannot read the file (" + why + ")";
        continue;
      }
      // The same check the game and the editor make, so a file refused there is refused here
      // with the same words.
      LevelFileRead read = readLevelFile(*text, flagsById);
      if (!read.level) {
        r.check.problem = read.problem;
        continue;
      }
      r.level = std::move(read.level);
      if (compareStored) {
        r.check = checkLevel(*r.level, flagsById, limits);
      } else {
        r.check.result = solveLevel(*r.level, flagsById, limits);
        r.check.ok = r.check.result.status == SolveStatus::Solved;
        if (!r.check.ok)
          r.check.problem = r.check.result.status == SolveStatus::Unsolvable ? "unsolvable" : r.check.result.message;
      }
    }
  };
  const int threads = std::max(1, std::min<int>(jobs, static_cast<int>(files.size())));
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  return results;
}

std::string assetsDirectory(const std::string& builtIn) {
  if (const char* env = std::getenv("PELLWAY_ASSETS"); env != nullptr && *env != '\0') return env;
  return builtIn;
}
