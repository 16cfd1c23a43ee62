// The preferences store as the game reads it (a static facade over the platform store).
#pragma once
#include <cstdint>
#include <string>

namespace eng {

struct Prefs {
  static std::int32_t getInt(const std::string& key, std::int32_t def = 0);
  // The stored integer clamped to lowest..highest (def when absent or not an integer): for every
  // number arithmetic goes on to use, as a file on disk can hold any value.
  static std::int32_t getIntIn(const std::string& key, std::int32_t def, std::int32_t lowest, std::int32_t highest);
  static float getFloat(const std::string& key, float def = 0);
  static std::string getString(const std::string& key, const std::string& def = "");
  static void setInt(const std::string& key, std::int32_t value);
  static void setFloat(const std::string& key, float value);
  static void setString(const std::string& key, const std::string& value);
  static bool hasKey(const std::string& key);
  static void deleteKey(const std::string& key);
  // See plat::Preferences::keepOwn: a key of this window's, which other copies' saves never change.
  static void keepOwn(const std::string& key);
  static void deleteAll();
  static void save();
};

}  // namespace eng
