// Preferences on disk. Rename over the old file is the one atomic step; everything before it
// only touches the temporary file, so a crash at any moment leaves either the old or the new file.
// The lock serialises the read-merge-rename of copies sharing the folder; readers need none, as a
// rename shows them the old file or the new one whole.
// The backup is a hard link to the previous file (a copy where links are refused), which costs no
// extra write in the common case.
#include "platform/FilePreferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/Log.h"
#include "platform/PrefsWriter.h"
#include "platform/SafeFile.h"
#include "platform/TextFile.h"

namespace plat {
namespace fs = std::filesystem;
using Values = std::map<std::string, PrefValue>;
namespace {
// How long a save waits for another copy's save to finish with the lock (milliseconds).
constexpr int kLockWaitMs = 2000;
}  // namespace

std::optional<Values> parsePreferencesText(const std::string& text, std::string& why) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    why = "empty";
    return std::nullopt;
  }
  if (text.find('\0') != std::string::npos) {
    why = "NUL bytes";
    return std::nullopt;
  }
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    why = "not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  Values values;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto& v = it.value();
    if (v.is_number_integer()) {
      // Unsigned values above the 32-bit range and out-of-range signed ones are dropped, not wrapped.
      if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) continue;
      auto n = v.get<std::int64_t>();
      if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) continue;
      values[it.key()] = static_cast<std::int32_t>(n);
    } else if (v.is_number_float()) {
      // A double past float's range (1e308) has no float to become: dropped, as too large an integer is.
      const double d = v.get<double>();
      if (!(std::fabs(d) <= std::numeric_limits<float>::max())) continue;
      values[it.key()] = static_cast<float>(d);
    } else if (v.is_string()) {
      values[it.key()] = v.get<std::string>();
    }
  }
  return values;
}

FilePreferences::FilePreferences(std::string dir) : dir_(std::move(dir)) {
  while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
  if (!dir_.empty()) {
    // Under the save lock, so no copy's preferences temporary is in flight; the editor's and the
    // window's are told apart by their writer's pid and age.
    FolderLock lock(dir_ + "/" + kLockName, 0);
    removeStaleTemporaries(dir_);
  }
  load();
}

FilePreferences::~FilePreferences() {
  // The writer ends first, with what was handed to it written, while everything it uses is here.
  writer_.reset();
}

bool FilePreferences::startWriter() {
  if (writer_) return true;
  auto writer = std::make_unique<PrefsWriter>([this](const PrefsWriter::Job& job) {
    return writeSave(job.changes, job.mine, job.underLock, nullptr, nullptr);
  });
  if (!writer->running()) return false;
  writer_ = std::move(writer);
  return true;
}

std::string FilePreferences::filePath() const { return dir_ + "/" + kFileName; }

std::string FilePreferences::fileVersion() const {
  struct stat st {};
  if (dir_.empty() || ::stat(filePath().c_str(), &st) != 0) return "";
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
}

void FilePreferences::load() {
  // No folder (a user without a home): the run keeps its preferences in memory only.
  if (dir_.empty()) return;
  const fs::path main = filePath();
  const fs::path backup = dir_ + "/" + kBackupName;

  // The name is looked at before it is read, not after: another copy's first save may make the
  // file at any moment, and once there it is only ever replaced whole, never removed. Looked at
  // after a read that found nothing, a file made in between would pass for one that cannot be read.
  std::error_code lec;
  const bool there = fs::symlink_status(main, lec).type() != fs::file_type::not_found && !lec;
  const std::string version = fileVersion();
  std::string readWhy;
  auto mainText = there ? readTextFile(main, kPrefsFileCap, &readWhy) : std::nullopt;
  std::string why;
  // Something sits at the name that cannot be read as a file (a device, a giant file): it is as
  // damaged as a file of garbage, and the log says why.
  if (there && !mainText) {
    mainText.emplace();
    why = readWhy;
  }
  if (mainText && why.empty()) {
    if (auto values = parsePreferencesText(*mainText, why)) {
      values_ = std::move(*values);
      seenVersion_ = version;
      return;
    }
  }

  // The main file is missing or damaged; the backup is the last good file a flush left.
  std::string line;
  std::string backupWhy;
  if (mainText) {
    auto aside = keepFileAside(main.string());
    line = "Preferences file " + main.string() + " is damaged (" + why + "); " +
           (aside.empty() ? "could not move it aside" : "kept it as " + aside) + " and ";
  }
  auto backupText = readTextFile(backup, kPrefsFileCap, &backupWhy);
  std::optional<Values> fromBackup;
  if (backupText) fromBackup = parsePreferencesText(*backupText, backupWhy);

  if (fromBackup) {
    values_ = std::move(*fromBackup);
    if (line.empty()) line = "Preferences file " + main.string() + " is missing; ";
    EngineLog::write(line + "loaded the backup " + kBackupName);
    // Put a sound main file back at once, so the next start does not depend on the backup.
    for (const auto& entry : values_) changed_.insert(entry.first);
    flush();
    return;
  }
  if (line.empty()) return;  // first start: no file at all is the normal case
  if (backupText) {
    auto aside = keepFileAside(backup.string());
    line += "started from defaults (the backup is damaged too (" + backupWhy + ")" +
            (aside.empty() ? "" : ", kept as " + aside) + ")";
  } else {
    line += "started from defaults (no backup)";
  }
  EngineLog::write(line);
}

Values FilePreferences::withChangesOn(Values base) const {
  if (cleared_ || handedReset_ != 0) base.clear();
  auto mineOver = [&](const std::string& key) {
    auto mine = values_.find(key);
    if (mine == values_.end())
      base.erase(key);
    else
      base[key] = mine->second;
  };
  for (const auto& key : changed_) mineOver(key);
  for (const auto& entry : handed_) mineOver(entry.first);
  return base;
}

Values FilePreferences::applied(Values base, const Changes& changes) {
  if (changes.cleared) base.clear();
  for (const auto& entry : changes.keys) {
    if (entry.second)
      base[entry.first] = *entry.second;
    else
      base.erase(entry.first);
  }
  return base;
}

FilePreferences::Changes FilePreferences::pendingChanges() const {
  Changes c;
  c.cleared = cleared_;
  for (const auto& key : changed_) {
    auto mine = values_.find(key);
    c.keys[key] = mine == values_.end() ? std::nullopt : std::optional<PrefValue>(mine->second);
  }
  return c;
}

std::string FilePreferences::changesJson(const Changes& changes) {
  nlohmann::json set = nlohmann::json::object(), deleted = nlohmann::json::array();
  for (const auto& entry : changes.keys) {
    if (!entry.second)
      deleted.push_back(entry.first);
    else
      std::visit([&](const auto& v) { set[entry.first] = v; }, *entry.second);
  }
  const nlohmann::json doc = {{"cleared", changes.cleared}, {"set", set}, {"deleted", deleted}};
  return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool FilePreferences::writeMerged(const Changes& changes, const Values& mine, bool underLock, std::string& why,
                                  Values* mergedOut, std::string* version) {
  const std::string main = filePath();
  // Another copy's save takes milliseconds; one stopped while holding the lock must not stop this
  // save for good, so past the wait it goes on without the lock.
  std::optional<FolderLock> lock;
  if (!underLock) lock.emplace(dir_ + "/" + kLockName, kLockWaitMs);

  // What is on disk now is the base; only a file that cannot be read makes this run's own view of
  // the whole store the base, as it was before copies shared the folder.
  Values base = mine;
  std::string readWhy;
  std::error_code ec;
  if (auto text = readTextFile(main, kPrefsFileCap, &readWhy)) {
    std::string parseWhy;
    if (auto onDisk = parsePreferencesText(*text, parseWhy)) {
      base = std::move(*onDisk);
    } else {
      const auto aside = keepFileAside(main);
      EngineLog::write("Preferences file " + main + " was damaged while the game ran (" + parseWhy + "); " +
                       (aside.empty() ? "could not move it aside" : "kept it as " + aside) +
                       " and saved this run's values");
    }
  } else if (fs::symlink_status(main, ec).type() != fs::file_type::not_found && !ec) {
    const auto aside = keepFileAside(main);
    EngineLog::write("Preferences file " + main + " cannot be read (" + readWhy + "); " +
                     (aside.empty() ? "could not move it aside" : "kept it as " + aside) +
                     " and saved this run's values");
  }
  Values merged = applied(std::move(base), changes);

  nlohmann::json doc = nlohmann::json::object();
  // Not a structured binding: clang 14 (the fuzz build) cannot capture one in a lambda.
  for (const auto& entry : merged) std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  const std::string backup = dir_ + "/" + kBackupName;
  const std::string temp = writeTemporaryBeside(main, text, why);
  if (temp.empty()) return false;
  struct stat st {};
  if (::stat(main.c_str(), &st) == 0) {
    // Between the unlink and the link there is no backup, but the main file is whole throughout.
    ::unlink(backup.c_str());
    if (::link(main.c_str(), backup.c_str()) != 0) {
      std::string copyWhy;
      if (auto previous = readTextFile(main, kPrefsFileCap)) replaceFileAtomically(backup, *previous, copyWhy);
    }
  }
  if (::rename(temp.c_str(), main.c_str()) != 0) {
    why = "cannot replace " + main + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(dir_);
  if (version) *version = fileVersion();
  if (mergedOut) *mergedOut = std::move(merged);
  return true;
}

bool FilePreferences::writeSave(const Changes& changes, const Values& mine, bool underLock, Values* merged,
                                std::string* version) {
  std::string why;
  if (!makePrivateFolder(dir_, &why) || !writeMerged(changes, mine, underLock, why, merged, version)) {
    // One line per kind of trouble, not one per save of a run that cannot save at all.
    if (why != lastFailure_) EngineLog::write("Preferences: " + why);
    lastFailure_ = why;
    return false;
  }
  lastFailure_.clear();
  return true;
}

bool FilePreferences::flush() {
  if (writer_) return handOver();
  // Nothing of this run's to write: what other copies saved stays as it is.
  if (changed_.empty() && !cleared_) return true;
  const Changes changes = pendingChanges();
  Values merged;
  std::string version;
  if (!writeSave(changes, values_, lockHeld_, &merged, &version)) {
    unsaved_ = true;
    return false;
  }
  seenVersion_ = version;
  keepOwnOver(merged);
  values_ = std::move(merged);
  changed_.clear();
  cleared_ = false;
  unsaved_ = false;
  saved(changes);
  return true;
}

bool FilePreferences::handOver() {
  takeWritten();
  if (changed_.empty() && !cleared_) {
    // Nothing new, but a save that failed is tried again, as a flush on the caller's thread would.
    if (writer_->failing()) writer_->retry();
    if (lockHeld_) writer_->settle();
    return !writer_->failing();
  }
  PrefsWriter::Job job{pendingChanges(), values_, ++generation_, lockHeld_};
  for (const auto& key : changed_) handed_[key] = generation_;
  if (cleared_) {
    handed_.clear();
    handedReset_ = generation_;
  }
  changed_.clear();
  cleared_ = false;
  writer_->post(std::move(job));
  // Within update() the caller holds the lock the writer would wait for: it waits for the write.
  if (lockHeld_) {
    writer_->settle();
    takeWritten();
    return writer_->written() >= generation_;
  }
  return !writer_->failing();
}

void FilePreferences::takeWritten() {
  if (!writer_) return;
  const long long written = writer_->written();
  for (auto it = handed_.begin(); it != handed_.end();) it = it->second <= written ? handed_.erase(it) : std::next(it);
  if (handedReset_ != 0 && handedReset_ <= written) handedReset_ = 0;
}

void FilePreferences::waitForSaves() {
  if (!writer_) return;
  writer_->settle();
  takeWritten();
}

void FilePreferences::refresh() {
  takeWritten();
  const std::string version = fileVersion();
  if (version.empty() || version == seenVersion_) return;
  const auto text = readTextFile(filePath(), kPrefsFileCap);
  std::string why;
  // A damaged file is left to the next save or start, which keep it aside and say so.
  auto onDisk = text ? parsePreferencesText(*text, why) : std::nullopt;
  if (!onDisk) return;
  seenVersion_ = version;
  Values taken = withChangesOn(std::move(*onDisk));
  keepOwnOver(taken);
  values_ = std::move(taken);
}

void FilePreferences::keepOwnOver(Values& taken) const {
  for (const auto& key : own_)
    if (auto mine = values_.find(key); mine != values_.end()) taken[key] = mine->second;
}

bool FilePreferences::update(const std::function<bool(Preferences&)>& change) {
  if (dir_.empty()) return change(*this) ? flush() : true;
  // A save being written would wait for the lock taken here.
  if (writer_) writer_->settle();
  // Waits as a save does; past the wait it goes on without the lock rather than not start.
  FolderLock lock(dir_ + "/" + kLockName, kLockWaitMs);
  refresh();
  if (!change(*this)) return true;
  lockHeld_ = true;
  const bool saved = flush();
  lockHeld_ = false;
  return saved;
}

std::string FilePreferences::unsavedFolder() const {
  if (!(writer_ ? writer_->failing() : unsaved_)) return "";
  return dir_.empty() ? "$HOME" : dir_;
}

bool FilePreferences::hasKey(const std::string& key) const { return values_.count(key) != 0; }

std::int32_t FilePreferences::getInt(const std::string& key, std::int32_t def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return def;
}

float FilePreferences::getFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string FilePreferences::getString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

void FilePreferences::setInt(const std::string& key, std::int32_t value) {
  values_[key] = value;
  changed_.insert(key);
}
void FilePreferences::setFloat(const std::string& key, float value) {
  values_[key] = value;
  changed_.insert(key);
}
void FilePreferences::setString(const std::string& key, const std::string& value) {
  values_[key] = value;
  changed_.insert(key);
}
void FilePreferences::deleteKey(const std::string& key) {
  values_.erase(key);
  changed_.insert(key);
}
void FilePreferences::deleteAll() {
  values_.clear();
  changed_.clear();
  cleared_ = true;
}

std::vector<std::pair<std::string, PrefValue>> FilePreferences::all() const { return {values_.begin(), values_.end()}; }

}  // namespace plat
