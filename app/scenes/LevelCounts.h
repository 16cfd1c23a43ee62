// Level counts of the shipped packs, written by pellway-level-table from assets/Levels.
// Regenerate it after changing a pack instead of editing it.
#pragma once

inline constexpr int kEasyLevels = 40;
inline constexpr int kMediumLevels = 40;
inline constexpr int kHardLevels = 40;
inline constexpr int kExtraLevels = 40;
inline constexpr int kExtra2Levels = 40;
inline constexpr int kExtra3Levels = 40;
