// The preferences store kept as one JSON file, "prefs.json", in the per-user folder, which more
// than one copy of the game may share. A flush writes only what this run changed: under a lock on
// "prefs.lock" it reads the file as it is now, puts this run's changed keys on it and takes its
// deleted keys off (a reset empties it), and replaces it; so two copies each keep the other's
// progress, and of two writes of one key the later wins. The new text goes to a temporary of this
// writer's own that is synced, the previous file stays as "prefs.json.bak", the new one is renamed
// over it and the folder is synced. At load a damaged file (empty, NUL bytes, not a JSON object)
// is kept aside as "prefs.json.damaged-<n>", the backup is tried next, then the defaults, and the
// engine log gets one line.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/Preferences.h"

namespace plat {

class PrefsWriter;

// The values of a preferences file's text: integers that fit 32 bits, floats and strings (other
// members are dropped). Nothing when the text is empty, holds NUL bytes or is not a JSON object;
// why then says which in a few words.
std::optional<std::map<std::string, PrefValue>> parsePreferencesText(const std::string& text, std::string& why);

class FilePreferences : public Preferences {
 public:
  static constexpr const char* kFileName = "prefs.json";
  static constexpr const char* kBackupName = "prefs.json.bak";
  static constexpr const char* kLockName = "prefs.lock";

  // Loads dir/prefs.json at once; the folder is created on the first flush.
  // Temporaries that killed writers left in the folder are removed first.
  explicit FilePreferences(std::string dir);
  ~FilePreferences() override;
  FilePreferences(const FilePreferences&) = delete;
  FilePreferences& operator=(const FilePreferences&) = delete;

  // From now on a save is written on a thread of its own: flush() hands it over and returns, and
  // answers whether the last save that ended reached disk; waitForSaves() holds the caller until
  // every save handed over has been written. False where no thread can be made: saves stay on the
  // caller's thread. The saved() step after a save is not taken on the writer's thread.
  bool startWriter();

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
  void refresh() override;
  void keepOwn(const std::string& key) override { own_.insert(key); }
  // Under the save lock from the read to the write.
  bool update(const std::function<bool(Preferences&)>& change) override;
  void waitForSaves() override;
  std::string unsavedFolder() const override;
  std::vector<std::pair<std::string, PrefValue>> all() const override;

  const std::string& folder() const { return dir_; }
  std::string filePath() const;

  // One save's changes: each key changed since the last save that reached disk with its value now,
  // or nothing where it was deleted; cleared: deleteAll was called, so what is stored goes first.
  struct Changes {
    bool cleared = false;
    std::map<std::string, std::optional<PrefValue>> keys;
  };
  Changes pendingChanges() const;
  // As JSON: {"cleared": bool, "set": {key: value...}, "deleted": [key...]}.
  static std::string changesJson(const Changes& changes);

 protected:
  // After a save reached disk, with what it carried (a page hands it on to the browser's storage).
  virtual void saved(const Changes&) {}

 private:
  using Values = std::map<std::string, PrefValue>;
  void load();
  // base with this run's values over it for every key changed and not yet known to be on disk.
  Values withChangesOn(Values base) const;
  // This run's values of its own keys laid over what was taken in from disk.
  void keepOwnOver(Values& taken) const;
  static Values applied(Values base, const Changes& changes);
  // What identifies the file's present version: device, inode, size and change time.
  std::string fileVersion() const;
  // One save, on whichever thread writes: reads only the folder and the arguments, never the
  // run's values, and answers the store as written (merged) and the file's new version.
  bool writeSave(const Changes& changes, const Values& mine, bool underLock, Values* merged, std::string* version);
  bool writeMerged(const Changes& changes, const Values& mine, bool underLock, std::string& why, Values* merged,
                   std::string* version);
  bool handOver();
  // Forgets which handed-over keys are on disk now.
  void takeWritten();

  std::string dir_;
  std::map<std::string, PrefValue> values_;
  std::set<std::string> changed_;  // set or deleted since the last save that reached disk
  std::set<std::string> own_;      // see keepOwn
  bool cleared_ = false;
  bool unsaved_ = false;     // the last save with something to write failed
  std::string seenVersion_;  // fileVersion() when the file was last read or written
  std::string lastFailure_;  // the reason last logged, so a run that cannot save logs it once (the writing thread's)
  bool lockHeld_ = false;    // update() holds the save lock, so a save within it takes none
  // Handed to the writer and not yet known to be on disk: each key with its save's generation,
  // and the generation of a reset (0: none).
  std::map<std::string, long long> handed_;
  long long handedReset_ = 0, generation_ = 0;
  std::unique_ptr<PrefsWriter> writer_;  // last: it writes with the members above
};

}  // namespace plat
