// Which card a load fills with. Personalised picking reads the player's progress on this device
// (nothing leaves it): a pack not opened yet, the editor once a few levels are won, the daily
// hints when few are left. Otherwise the cards simply take turns. That is all the choice changes.
#pragma once
#include <string>
#include <vector>

#include "ads/house/HouseAdCard.h"

struct PlayerProgress {
  std::vector<int> highestWonPerPack;  // by pack index, 0 when none won
  int hintsLeft = 0;
  int levelsWon() const;
  static PlayerProgress FromPrefs();  // the highest level won per pack, "HintsCount"
};

class HouseAdPicker {
 public:
  // Levels won before the editor card speaks to the player.
  static constexpr int kEditorAfterWins = 3;
  // Hints left at or below which the daily-hints card speaks to the player.
  static constexpr int kHintsLow = 1;

  // A card for the next ad, or card -1 when none fits (a no-fill). turn counts the cards offered
  // so far and moves on past the one picked.
  static HouseAdFill Pick(const std::vector<HouseAdCard>& cards, bool personalized, const PlayerProgress& progress,
                          int& turn);
};
