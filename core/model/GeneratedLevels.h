// Levels made on the device rather than shipped: the day's puzzle is made when its card is
// pressed and handed to the puzzle scene here, under a pack name no shipped pack uses.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/rules/LevelData.h"

namespace generated {

// The daily puzzle's pack; its level number is the day (days since 1970), so the puzzle scene,
// its win and its replay all know which day they are about.
inline constexpr const char* kDailyPack = "daily";

// The pack name a pack's levels past its last one are played under ("endless_easy"), numbered
// from 1, and the shipped pack such a name goes on from ("" for any other name).
std::string endlessPack(const std::string& pack);
std::string endlessBase(const std::string& playedPack);
// A level a friend sent as a code, played under "friend_" and its content id (levelContentId), as
// number 1; friendId gives the id back ("" for any other name).
std::string friendPack(const std::string& contentId);
std::string friendId(const std::string& playedPack);

// Set by the layer that can make levels: goes on from a generated level past a pack's end to the
// next one of that (shipped) pack. Unset, the puzzle goes back to the packs as at a pack's end.
inline std::function<void(const std::string& pack)> goOnPastPack;

// Holds level as `number` of `pack` for the rest of the run, replacing what was held before.
void put(const std::string& pack, int number, LevelData level);
// The held level, if it is that pack's and number's.
std::optional<LevelData> find(const std::string& pack, int number);

}  // namespace generated
