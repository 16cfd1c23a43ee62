// The persistent key-value store: 32-bit integers, floats and texts by key.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace plat {

using PrefValue = std::variant<std::int32_t, float, std::string>;

class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual bool hasKey(const std::string& key) const = 0;
  // A key stored with another type reads as the default.
  virtual std::int32_t getInt(const std::string& key, std::int32_t def = 0) const = 0;
  virtual float getFloat(const std::string& key, float def = 0) const = 0;
  virtual std::string getString(const std::string& key, const std::string& def = "") const = 0;
  virtual void setInt(const std::string& key, std::int32_t value) = 0;
  virtual void setFloat(const std::string& key, float value) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual void deleteKey(const std::string& key) = 0;
  virtual void deleteAll() = 0;
  // Writes to disk; false (with an engine log line) when the disk refused.
  virtual bool flush() = 0;
  // Takes in what other copies of the game saved since this one last read the store, for every key
  // this run has not changed since its last save. A store nobody else writes does nothing.
  virtual void refresh() {}
  // A key that belongs to this copy of the game, not to the progress the copies share (which level
  // this window is on): neither a refresh nor a save takes another copy's value for it while this
  // run holds one. It is still saved, so the next start reopens it.
  virtual void keepOwn(const std::string& key) { (void)key; }
  // A read-change-write no other copy's save can come between: takes in what is stored now, lets
  // change alter it, and saves when change answers true (true here when nothing needed saving).
  // For a change computed from the whole store, as moving results to new level numbers is, where a
  // plain save would put values read before another copy's save back over it.
  virtual bool update(const std::function<bool(Preferences&)>& change) {
    refresh();
    return change(*this) ? flush() : true;
  }
  // Holds the caller until every save asked for so far has been written (or has failed), where
  // a store saves on a thread of its own: before the game ends, or a page is hidden.
  virtual void waitForSaves() {}
  // Where saving fails: empty while saves reach disk (or there was nothing to save yet), else the
  // folder the last save could not write, as the player would look for it.
  virtual std::string unsavedFolder() const { return ""; }
  // Every key with its value, sorted by key (for reports and tests).
  virtual std::vector<std::pair<std::string, PrefValue>> all() const = 0;
};

}  // namespace plat
