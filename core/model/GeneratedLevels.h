// Levels made on the device rather than shipped: the day's puzzle is made when its card is
// pressed and handed to the puzzle scene here, under a pack name no shipped pack uses.
#pragma once
#include <optional>
#include <string>

#include "core/rules/LevelData.h"

namespace generated {

// The daily puzzle's pack; its level number is the day (days since 1970), so the puzzle scene,
// its win and its replay all know which day they are about.
inline constexpr const char* kDailyPack = "daily";

// Holds level as `number` of `pack` for the rest of the run, replacing what was held before.
void put(const std::string& pack, int number, LevelData level);
// The held level, if it is that pack's and number's.
std::optional<LevelData> find(const std::string& pack, int number);

}  // namespace generated
