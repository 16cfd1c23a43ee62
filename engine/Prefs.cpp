// The preferences facade: reads and writes go straight to the platform store; save() flushes it.
#include "engine/Prefs.h"

#include "engine/World.h"
#include <algorithm>

namespace eng {

namespace {
// Looked up anew on each call, so no pointer to a store outlives its world here. Null without a
// world or when the platform has no prefs; then reads return the caller's default and writes do
// nothing.
plat::Preferences* store() { return World::exists() ? World::current().platform().prefs : nullptr; }
}  // namespace

std::int32_t Prefs::getInt(const std::string& key, std::int32_t def) {
  return store() ? store()->getInt(key, def) : def;
}
// The clamp covers def too: with def 0 and a range of 1..5, an absent key gives 1. lowest must not
// exceed highest, or std::clamp is undefined.
std::int32_t Prefs::getIntIn(const std::string& key, std::int32_t def, std::int32_t lowest, std::int32_t highest) {
  return std::clamp(getInt(key, def), lowest, highest);
}
float Prefs::getFloat(const std::string& key, float def) { return store() ? store()->getFloat(key, def) : def; }
std::string Prefs::getString(const std::string& key, const std::string& def) {
  return store() ? store()->getString(key, def) : def;
}
void Prefs::setInt(const std::string& key, std::int32_t value) {
  if (store()) store()->setInt(key, value);
}
void Prefs::setFloat(const std::string& key, float value) {
  if (store()) store()->setFloat(key, value);
}
void Prefs::setString(const std::string& key, const std::string& value) {
  if (store()) store()->setString(key, value);
}
bool Prefs::hasKey(const std::string& key) { return store() && store()->hasKey(key); }
void Prefs::keepOwn(const std::string& key) {
  if (store()) store()->keepOwn(key);
}
void Prefs::deleteKey(const std::string& key) {
  if (store()) store()->deleteKey(key);
}
void Prefs::deleteAll() {
  if (store()) store()->deleteAll();
}
// The store() test has to come first: it stops World::current() from being reached when no world
// exists. A true gatherPrefsSave() skips the flush in this call.
void Prefs::save() {
  if (!store() || World::current().gatherPrefsSave()) return;
  store()->flush();
}

}  // namespace eng
