// Data files are written like preferences (temporary file, then rename) so an editor save that is
// cut short never destroys the level that was there before.
#include "platform/FileDataFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"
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
  if (!plainName(name)) return std::nullopt;
  return readTextFile(dir_ + "/" + name);
}

bool FileDataFolder::writeFile(const std::string& name, const std::string& text) {
  if (!plainName(name)) {
    EngineLog::write("Data folder: refused file name \"" + name + "\"");
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir_, ec);
  const std::string target = dir_ + "/" + name;
  const std::string temp = target + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      EngineLog::write("Data folder: cannot write " + temp);
      std::remove(temp.c_str());
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    EngineLog::write("Data folder: cannot replace " + target + ": " + ec.message());
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace plat
