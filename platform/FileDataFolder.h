// The persistent data folder (editor levels): whole text files by plain file name.
#pragma once
#include <string>

#include "platform/Resources.h"

namespace plat {

class FileDataFolder : public DataFolder {
 public:
  explicit FileDataFolder(std::string dir);
  std::string path() const override { return dir_; }
  // A name with a folder part ("a/b", "..") is refused: reads miss and writes fail.
  std::optional<std::string> readFile(const std::string& name) const override;
  // Replaces the file atomically (an exclusively created, synced temporary file renamed over it),
  // creating the folder when needed.
  bool writeFile(const std::string& name, const std::string& text) override;
  std::string keepAside(const std::string& name) override;

 private:
  std::string dir_;
};

}  // namespace plat
