// Data files are replaced the way preferences are, so an editor save that is cut short never
// destroys the level that was there before, and a file kept aside is never written over.
#include "platform/FileDataFolder.h"

#include <filesystem>

#include "platform/Log.h"
#include "platform/SafeFile.h"
#include "platform/TextFile.h"

namespace plat {
namespace fs = std::filesystem;
namespace {

bool plainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

FileDataFolder::FileDataFolder(std::string dir) : dir_(std::move(dir)) {
  while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
}

std::optional<std::string> FileDataFolder::readFile(const std::string& name) const {
  if (!plainName(name) || dir_.empty()) return std::nullopt;
  return readTextFile(dir_ + "/" + name, kResourceFileCap);
}

bool FileDataFolder::writeFile(const std::string& name, const std::string& text) {
  if (!plainName(name)) {
    EngineLog::write("Data folder: refused file name \"" + name + "\"");
    return false;
  }
  std::string why;
  if (!makePrivateFolder(dir_, &why) || !replaceFileAtomically(dir_ + "/" + name, text, why)) {
    EngineLog::write("Data folder: " + why);
    return false;
  }
  return true;
}

std::string FileDataFolder::keepAside(const std::string& name) {
  if (!plainName(name)) return "";
  std::error_code ec;
  if (!fs::is_regular_file(dir_ + "/" + name, ec)) return "";
  return keepFileAside(dir_ + "/" + name);
}

}  // namespace plat
