// The preferences store kept as one JSON file, "prefs.json", in the per-user folder.
// A flush never leaves a half-written file behind: the new text goes to a temporary file that is
// synced, the previous file stays as "prefs.json.bak", the new one is renamed over it and the folder
// is synced. At load a damaged file (empty, NUL bytes, not a JSON object) is kept aside as
// "prefs.json.damaged-<n>", the backup is tried next, then the defaults, and the engine log gets one line.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/Preferences.h"

namespace plat {

// The values of a preferences file's text: integers that fit 32 bits, floats and strings (other
// members are dropped). Nothing when the text is empty, holds NUL bytes or is not a JSON object;
// why then says which in a few words.
std::optional<std::map<std::string, PrefValue>> parsePreferencesText(const std::string& text, std::string& why);

class FilePreferences : public Preferences {
 public:
  static constexpr const char* kFileName = "prefs.json";
  static constexpr const char* kBackupName = "prefs.json.bak";

  // Loads dir/prefs.json at once; the folder is created on the first flush.
  explicit FilePreferences(std::string dir);

  bool hasKey(const std::string& key) const override;
  std::int32_t getInt(const std::string& key, std::int32_t def = 0) const override;
  float getFloat(const std::string& key, float def = 0) const override;
  std::string getString(const std::string& key, const std::string& def = "") const override;
  void setInt(const std::string& key, std::int32_t value) override;
  void setFloat(const std::string& key, float value) override;
  void setString(const std::string& key, const std::string& value) override;
  void deleteKey(const std::string& key) override;
  void deleteAll() override;
  bool flush() override;
  std::vector<std::pair<std::string, PrefValue>> all() const override;

  const std::string& folder() const { return dir_; }
  std::string filePath() const;

 private:
  void load();
  std::string dir_;
  std::map<std::string, PrefValue> values_;
};

}  // namespace plat
