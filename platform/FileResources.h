// Shipped content read from an assets folder on disk, and the search for that folder.
#pragma once
#include <string>
#include <vector>

#include "platform/Resources.h"

namespace plat {

class FileResources : public Resources {
 public:
  // root: the assets folder; "" makes every lookup miss.
  explicit FileResources(std::string root);
  std::optional<std::string> readText(const std::string& path) const override;
  std::optional<std::string> filePath(const std::string& path,
                                      const std::vector<std::string>& extensions) const override;
  std::string assetsRoot() const override { return root_; }

 private:
  std::string root_;       // as given, no trailing slash
  std::string canonical_;  // symlinks resolved, for the escape check
};

// The places an assets folder is looked for, in order: the override (--data DIR), next to the
// executable (../share/pellway-tubes, then ./assets), the install prefix, then the source tree.
std::vector<std::string> assetsSearchOrder(const std::string& overrideDir);
// The first folder of assetsSearchOrder that exists; "" when none does (with one engine log line,
// unless a look-ahead asks quietly and leaves the telling to the real search).
std::string findAssetsFolder(const std::string& overrideDir, bool quiet = false);
// Folder of the running executable, "" when unknown.
std::string executableFolder();

}  // namespace plat
