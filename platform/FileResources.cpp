// Resource lookup with the path check in one place: a path is refused when it is absolute, has a
// ".." part, or resolves (through a symlink) outside the assets folder. Refused paths read as
// missing, so a caller cannot tell a refused path from an absent file.
#include "platform/FileResources.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/Log.h"
#include "platform/TextFile.h"

namespace plat {
namespace fs = std::filesystem;
namespace {

bool staysInside(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  for (const auto& part : fs::path(path))
    if (part == "..") return false;
  return true;
}

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

FileResources::FileResources(std::string root) : root_(std::move(root)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  std::error_code ec;
  if (!root_.empty()) canonical_ = fs::canonical(root_, ec).string();
  if (ec) canonical_.clear();
}

std::optional<std::string> FileResources::filePath(const std::string& path,
                                                   const std::vector<std::string>& extensions) const {
  if (canonical_.empty() || !staysInside(path)) return std::nullopt;
  for (const auto& ext : extensions) {
    const fs::path candidate = fs::path(root_) / (path + ext);
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) continue;
    // The resolved file must still sit under the resolved root, whatever symlinks lie between.
    auto real = fs::canonical(candidate, ec);
    if (ec) continue;
    const fs::path rootPath(canonical_);
    auto [rootEnd, realIt] = std::mismatch(rootPath.begin(), rootPath.end(), real.begin(), real.end());
    if (rootEnd != rootPath.end()) continue;
    return candidate.string();
  }
  return std::nullopt;
}

std::optional<std::string> FileResources::readText(const std::string& path) const {
  auto file = filePath(path, {"", ".json", ".txt"});
  if (!file) return std::nullopt;
  return readTextFile(*file, kResourceFileCap);
}

std::string executableFolder() {
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::vector<std::string> assetsSearchOrder(const std::string& overrideDir) {
  std::vector<std::string> order;
  if (!overrideDir.empty()) order.push_back(overrideDir);
  if (auto exe = executableFolder(); !exe.empty()) {
    order.push_back(exe + "/../share/pellway-tubes");
    order.push_back(exe + "/assets");
  }
#ifdef PELLWAY_INSTALL_DATADIR
  order.push_back(PELLWAY_INSTALL_DATADIR);
#endif
#ifdef PELLWAY_SOURCE_ASSETS
  order.push_back(PELLWAY_SOURCE_ASSETS);
#endif
  return order;
}

std::string findAssetsFolder(const std::string& overrideDir, bool quiet) {
  if (!quiet && !overrideDir.empty() && !isDirectory(overrideDir))
    EngineLog::write("Assets folder " + overrideDir + " does not exist; searching the usual places");
  for (const auto& dir : assetsSearchOrder(overrideDir)) {
    if (!isDirectory(dir)) continue;
    std::error_code ec;
    auto clean = fs::weakly_canonical(dir, ec);
    return ec ? dir : clean.string();
  }
  if (!quiet) EngineLog::write("No assets folder found; every resource will be missing");
  return "";
}

}  // namespace plat
