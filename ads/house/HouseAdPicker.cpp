// Picking: relevant cards when personalised, all cards otherwise, in turn either way so the same
// card does not come up twice running.
#include "ads/house/HouseAdPicker.h"

#include "core/model/Constants.h"
#include "core/model/ProgressKeys.h"
#include "engine/Prefs.h"
#include "core/model/StoredRanges.h"

int PlayerProgress::levelsWon() const {
  int n = 0;
  for (int w : highestWonPerPack) n += w > 0 ? w : 0;
  return n;
}

PlayerProgress PlayerProgress::FromPrefs() {
  PlayerProgress p;
  for (const auto& pack : Constants::Difficulty)
    p.highestWonPerPack.push_back(eng::Prefs::getIntIn(progress::highestWonKey(pack), 0, 0, stored::kLastLevelNumber));
  p.hintsLeft = eng::Prefs::getIntIn("HintsCount", 3, -stored::kMostCount, stored::kMostCount);
  return p;
}

namespace {

// The first pack after the first one with nothing won yet: the one the player has not opened.
std::string unopenedPack(const PlayerProgress& progress) {
  const auto& packs = Constants::Difficulty;
  for (std::size_t i = 1; i < packs.size(); ++i)
    if (i >= progress.highestWonPerPack.size() || progress.highestWonPerPack[i] <= 0) return packs[i];
  return {};
}

bool relevant(const HouseAdCard& card, const PlayerProgress& progress) {
  switch (card.topic) {
    case HouseAdCard::Topic::Pack:
      return !unopenedPack(progress).empty();
    case HouseAdCard::Topic::Editor:
      return progress.levelsWon() >= HouseAdPicker::kEditorAfterWins;
    case HouseAdCard::Topic::DailyHints:
      return progress.hintsLeft <= HouseAdPicker::kHintsLow;
  }
  return false;
}

}  // namespace

HouseAdFill HouseAdPicker::Pick(const std::vector<HouseAdCard>& cards, bool personalized,
                                const PlayerProgress& progress, int& turn) {
  const int n = static_cast<int>(cards.size());
  if (turn < 0) turn = 0;
  for (int k = 0; k < n; ++k) {
    const int at = turn + k;
    const auto i = static_cast<std::size_t>(at % n);
    if (personalized && !relevant(cards[i], progress)) continue;
    HouseAdFill fill{static_cast<int>(i), {}};
    if (cards[i].topic == HouseAdCard::Topic::Pack) {
      // Without personalising, each round of cards names the next pack after the first.
      const auto& packs = Constants::Difficulty;
      fill.pack =
          personalized ? unopenedPack(progress) : packs[1 + static_cast<std::size_t>(at / n) % (packs.size() - 1)];
    }
    turn = at + 1;
    return fill;
  }
  return {};
}
