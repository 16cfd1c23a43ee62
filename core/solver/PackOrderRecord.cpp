/*
 * Reads the manifest if there is one, turns each pack's files into a list of level identities in
 * play order, and compares those lists with the manifest's current version. Only a difference
 * appends a version and rewrites the file. Every input is read and checked before the first write,
 * so an early return leaves the manifest untouched.
 */
#include "core/solver/PackOrderRecord.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "core/rules/LevelData.h"
#include "core/rules/PackManifest.h"
#include "platform/TextFile.h"

PackOrderUpdate recordPackOrder(const std::string& manifestPath,
                                const std::vector<std::pair<std::string, std::vector<std::string>>>& packFiles,
                                std::span<const TileFlags> flagsById) {
  PackOrderUpdate out;
  PackManifest manifest;
  if (std::filesystem::exists(manifestPath)) {
    std::string why;
    const auto text = plat::readTextFile(manifestPath, plat::kResourceFileCap, &why);
    std::optional<PackManifest> read = text ? parsePackManifest(*text, &why) : std::nullopt;
    // A manifest that cannot be read is never replaced: the orders in it are what old results need.
    if (!read) {
      out.problem = manifestPath + ": " + why;
      return out;
    }
    manifest = std::move(*read);
  }
  PackOrder now;
  for (const auto& [pack, files] : packFiles) {
    std::vector<std::string>& ids = now.packs[pack];
    std::map<std::string, std::string> fileOf;
    for (const std::string& file : files) {
      std::string why;
      const auto text = plat::readTextFile(file, plat::kResourceFileCap, &why);
      // A failed read is put in the same form as a failed parse, so the one check below reports
      // both.
      const LevelFileRead read = text ? readLevelFile(*text, flagsById) : LevelFileRead{std::nullopt, why};
      if (!read.level) {
        out.problem = file + ": " + read.problem;
        return out;
      }
      const std::string id = levelIdentity(*read.level);
      // emplace keeps the earlier entry, so it->second names the first file with this layout. The
      // map is per pack: two packs may share a layout.
      if (const auto [it, fresh] = fileOf.emplace(id, file); !fresh) {
        out.problem =
            file + " has the start layout of " + it->second + ": the two levels' results could not be told apart";
        return out;
      }
      ids.push_back(id);
    }
  }
  // Only the current version is compared: orders A B, then B A, then A B again give versions 1, 2
  // and 3.
  if (const PackOrder* last = manifest.current(); last && last->packs == now.packs) {
    out.version = last->version;
    return out;
  }
  now.version = manifest.current() ? manifest.current()->version + 1 : 1;
  manifest.orders.push_back(now);
  // A whole new file beside the old one, then a rename: a failed write leaves the old manifest.
  const std::string tmp = manifestPath + ".tmp-" + std::to_string(::getpid());
  {
    std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
    file << writePackManifest(manifest);
    // Closing flushes the buffer, so a full disk shows in the stream's state before the rename.
    file.close();
    if (!file) {
      std::filesystem::remove(tmp);
      out.problem = "cannot write " + tmp;
      return out;
    }
  }
  std::error_code error;
  std::filesystem::rename(tmp, manifestPath, error);
  if (error) {
    std::filesystem::remove(tmp);
    out.problem = "cannot replace " + manifestPath + " (" + error.message() + ")";
    return out;
  }
  out.version = now.version;
  out.added = true;
  return out;
}
