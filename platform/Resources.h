// Shipped content by resource path ("Levels/easy/Level_easy_3", "Languages/values_de"), and the
// per-user data folder. A resource path that tries to leave the assets folder is treated as missing.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace plat {

class Resources {
 public:
  virtual ~Resources() = default;
  // Text of the resource; tried as given, then with ".json" and ".txt". nullopt when missing.
  virtual std::optional<std::string> readText(const std::string& path) const = 0;
  // Full file path of a resource, trying the extensions in order ("" = as given). nullopt when missing.
  virtual std::optional<std::string> filePath(const std::string& path,
                                              const std::vector<std::string>& extensions) const = 0;
  virtual std::string assetsRoot() const = 0;
};

class DataFolder {
 public:
  virtual ~DataFolder() = default;
  virtual std::string path() const = 0;  // no trailing slash
  virtual std::optional<std::string> readFile(const std::string& name) const = 0;
  virtual bool writeFile(const std::string& name, const std::string& text) = 0;  // replaces
  // Renames the file to "<name>.damaged-<n>" (a free n, nothing replaced); the new name, or "" when
  // there was nothing to move or it could not be moved.
  virtual std::string keepAside(const std::string& name) = 0;
};

}  // namespace plat
