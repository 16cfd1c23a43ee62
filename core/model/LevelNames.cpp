/*
 * Both the resource path and the file name grow from one base name, so they differ only in folder
 * and extension.
 */
#include "core/model/LevelNames.h"

#include <filesystem>

namespace {
std::string baseName(const std::string& pack, int number) { return "Level_" + pack + "_" + std::to_string(number); }
}  // namespace

std::string levelResourcePath(const std::string& pack, int number) {
  return "Levels/" + pack + "/" + baseName(pack, number);
}

std::string levelFileName(const std::string& pack, int number) { return baseName(pack, number) + ".json"; }

std::vector<std::string> packLevelPaths(const std::string& assetsDir, const std::string& pack) {
  std::vector<std::string> paths;
  for (int n = 1;; ++n) {
    const std::string path = assetsDir + "/Levels/" + pack + "/" + levelFileName(pack, n);
    // The first gap ends the list: with levels 1, 2 and 4 on disk, only 1 and 2 are returned.
    if (!std::filesystem::exists(path)) break;
    paths.push_back(path);
  }
  return paths;
}
