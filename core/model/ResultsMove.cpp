#include "core/model/ResultsMove.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

#include "core/model/Constants.h"
#include "core/model/ProgressKeys.h"

namespace progress {

namespace {

int gShippedOrder = 0;

void put(plat::Preferences& prefs, const std::string& key, const plat::PrefValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value))
    prefs.setInt(key, *i);
  else if (const auto* f = std::get_if<float>(&value))
    prefs.setFloat(key, *f);
  else
    prefs.setString(key, std::get<std::string>(value));
}

bool isSet(const plat::PrefValue* value) {
  const auto* i = value ? std::get_if<std::int32_t>(value) : nullptr;
  return i && *i != 0;
}

// A stored integer in 1..count, else 0.
int levelNumberIn(const plat::PrefValue* value, int count) {
  const auto* i = value ? std::get_if<std::int32_t>(value) : nullptr;
  return i && *i >= 1 && *i <= count ? *i : 0;
}

}  // namespace

ResultsMove moveResultsToShippedOrder(plat::Preferences& prefs, const PackManifest& manifest,
                                      const std::vector<std::string>& packs) {
  ResultsMove move;
  const PackOrder* shipped = manifest.current();
  if (!shipped) return move;
  move.to = shipped->version;
  const PackOrder* stored = nullptr;
  if (!prefs.hasKey(kPackOrderKey)) {
    stored = &manifest.orders.front();
  } else {
    // A text or a float under the key reads as INT_MIN, which no version is.
    stored = manifest.find(prefs.getInt(kPackOrderKey, INT_MIN));
    if (!stored) return move;
  }
  move.from = stored->version;
  if (stored != shipped) {
    // Every read below is of the store as it was, so a key written for one level is never read
    // again as another's.
    std::map<std::string, plat::PrefValue> before;
    for (auto& [key, value] : prefs.all()) before.emplace(key, std::move(value));
    auto storedValue = [&before](const std::string& key) -> const plat::PrefValue* {
      const auto it = before.find(key);
      return it == before.end() ? nullptr : &it->second;
    };
    for (const std::string& pack : packs) {
      const std::vector<std::string>* oldIds = stored->levelsOf(pack);
      const std::vector<std::string>* newIds = shipped->levelsOf(pack);
      if (!oldIds || !newIds || *oldIds == *newIds) continue;
      std::unordered_map<std::string, int> newNumber;
      for (std::size_t k = 0; k < newIds->size(); ++k) newNumber[(*newIds)[k]] = static_cast<int>(k) + 1;
      const int oldCount = static_cast<int>(oldIds->size());
      const int newCount = static_cast<int>(newIds->size());
      // Old number -> new number; 0 for a level the shipped packs no longer have.
      std::vector<int> to(static_cast<std::size_t>(oldCount) + 1, 0);
      for (int n = 1; n <= oldCount; ++n) {
        const auto it = newNumber.find((*oldIds)[static_cast<std::size_t>(n - 1)]);
        to[static_cast<std::size_t>(n)] = it == newNumber.end() ? 0 : it->second;
      }
      const int index = packIndex(pack);
      const std::vector<std::function<std::string(int)>> families = {
          [&](int n) { return starKey(pack, n); },
          [&](int n) { return unlockKey(pack, n); },
          [&](int n) { return completedKey(pack, n); },
          [&](int n) { return indexCompletedKey(index, n); },
      };
      // All old numbers' keys go first, then the moved ones are written, so a level moving onto a
      // number another level left takes that number whole.
      std::vector<std::pair<std::string, plat::PrefValue>> moved;
      std::set<int> won;
      for (int n = 1; n <= oldCount; ++n) {
        const int m = to[static_cast<std::size_t>(n)];
        for (std::size_t f = 0; f < families.size(); ++f) {
          const plat::PrefValue* value = storedValue(families[f](n));
          if (!value) continue;
          prefs.deleteKey(families[f](n));
          move.changed = true;
          if (m == 0) continue;
          moved.emplace_back(families[f](m), *value);
          if (f >= 2 && isSet(value)) won.insert(m);
        }
      }
      for (const auto& [key, value] : moved) put(prefs, key, value);
      move.keysMoved += static_cast<int>(moved.size());
      // A level won opens the next one, as a win in the new order would have.
      for (int m : won)
        if (m + 1 <= newCount && !prefs.hasKey(unlockKey(pack, m + 1))) prefs.setInt(unlockKey(pack, m + 1), 1);
      const std::string highest = highestWonKey(pack);
      if (!won.empty()) {
        prefs.setInt(highest, *won.rbegin());
      } else if (const int n = levelNumberIn(storedValue(highest), oldCount); n > 0) {
        if (const int m = to[static_cast<std::size_t>(n)])
          prefs.setInt(highest, m);
        else
          prefs.deleteKey(highest);
      }
      if (prefs.getString(progress::kSelectedPackKey, "") == pack) {
        if (const int n = levelNumberIn(storedValue(progress::kSelectedLevelKey), oldCount); n > 0)
          prefs.setInt(progress::kSelectedLevelKey, std::max(1, to[static_cast<std::size_t>(n)]));
      }
    }
  }
  prefs.setInt(kPackOrderKey, shipped->version);
  return move;
}

ResultsMove bringResultsToShippedOrder(plat::Platform& platform) {
  if (!platform.prefs || !platform.resources) return {};
  const std::optional<std::string> text = platform.resources->readText("Levels/packs");
  if (!text) return {};
  std::string why;
  const std::optional<PackManifest> manifest = parsePackManifest(*text, &why);
  if (!manifest) {
    plat::EngineLog::write("Progress: the pack manifest Levels/packs.json is unreadable (" + why +
                           "); results stay where they are");
    return {};
  }
  gShippedOrder = manifest->current() ? manifest->current()->version : 0;
  // Every start after the first finds the shipped version: nothing to move, and no lock to wait for.
  if (gShippedOrder > 0 && platform.prefs->hasKey(kPackOrderKey) &&
      platform.prefs->getInt(kPackOrderKey, 0) == gShippedOrder)
    return ResultsMove{gShippedOrder, gShippedOrder, 0, false};
  // Read, moved and written under the store's lock: another copy starting on the same old file
  // moves it first, and this one then finds the shipped version and what that copy won since, where
  // moving its own earlier read would put the old results back over them.
  ResultsMove move;
  platform.prefs->update([&](plat::Preferences& prefs) {
    move = moveResultsToShippedOrder(prefs, *manifest, Constants::Difficulty);
    return move.changed;
  });
  if (move.changed)
    plat::EngineLog::write("Progress: results moved from pack order " + std::to_string(move.from) + " to " +
                           std::to_string(move.to) + " (" + std::to_string(move.keysMoved) + " keys)");
  return move;
}

int shippedPackOrder() { return gShippedOrder; }

}  // namespace progress
