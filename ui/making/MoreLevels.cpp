#include "ui/making/MoreLevels.h"

#include "ui/making/GeneratedPlay.h"
#include "core/model/CoreManager.h"
#include "core/model/GeneratedLevels.h"
#include "core/model/LevelManager.h"
#include "core/model/ProgressKeys.h"
#include "core/solver/EndlessLevels.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/transitions/SlideMaster.h"
#include "core/model/StoredRanges.h"

namespace {
// A seed the generator cannot satisfy is passed over; a few in a row is already beyond anything
// the shipped bands have shown.
constexpr int kSeedsTried = 6;
// The count of levels made names the next one, so it is kept inside the level numbers' range (a
// chosen level past it reads as the last), not only the counts': an edited count of a billion would
// make level 1000000001 and then play and keep it as the last level number, never closing it.
int madeSoFar(const std::string& pack) {
  return eng::Prefs::getIntIn(progress::endlessMadeKey(pack), 0, 0, stored::kLastLevelNumber - kSeedsTried);
}
}  // namespace

void MoreLevels::start() {
  if (!grid) return;
  // Only once the pack's last level is won; then after the grid's cells, made at its start.
  const int levels = LevelManager::Instance ? LevelManager::Instance->LevelsOf(pack) : 0;
  const bool lastWon =
      levels > 0 && eng::Prefs::getInt(progress::indexCompletedKey(progress::packIndex(pack), levels), 0) == 1;
  if (!lastWon) {
    gameObject().setActive(false);
    return;
  }
  gameObject().setParent(grid);
}

void MoreLevels::Pressed(const std::string& fromPack) {
  const PackSettings* settings = findPack(fromPack);
  if (Making() || !settings || !CoreManager::Instance) return;
  making_pack_ = fromPack;
  // A level handed out and left unsolved stays the pack's next one until it is won: made again
  // from its own seed index (the n-th from n - 1), or taken as the run still holds it.
  reopened_ = eng::Prefs::getInt(progress::endlessOpenKey(fromPack), 0);
  if (reopened_ < 1 || reopened_ > madeSoFar(fromPack)) reopened_ = 0;
  if (reopened_ > 0) {
    if (auto held = generated::find(generated::endlessPack(fromPack), reopened_)) {
      playGenerated(generated::endlessPack(fromPack), reopened_, *held);
      return;
    }
    making_.start(*settings, {endlessRequest(*settings, reopened_ - 1)}, CoreManager::Instance->CatalogueFlags());
  } else {
    firstIndex_ = madeSoFar(fromPack);
    std::vector<LevelRequest> requests;
    for (int index = firstIndex_; index < firstIndex_ + kSeedsTried; ++index)
      requests.push_back(endlessRequest(*settings, index));
    making_.start(*settings, std::move(requests), CoreManager::Instance->CatalogueFlags());
  }
  if (spinner) spinner->setActive(true);
}

void MoreLevels::update() {
  if (!Making()) return;
  auto made = takeWhileBreathing(making_, spinner, spun_);
  if (!made) return;
  if (!*made) {
    // Nothing could be made: back to the packs, as at a pack's end.
    if (SlideMaster::instance) SlideMaster::instance->SlideFromLeft("level_packs");
    return;
  }
  int number = reopened_;
  if (number == 0) {
    number = firstIndex_ + static_cast<int>(making_.madeFrom()) + 1;
    eng::Prefs::setInt(progress::endlessMadeKey(making_pack_), number);
    eng::Prefs::setInt(progress::endlessOpenKey(making_pack_), number);
    eng::Prefs::save();
  }
  playGenerated(generated::endlessPack(making_pack_), number, (*made)->level);
}

void goOnPastPacksThroughMoreLevels() {
  generated::goOnPastPack = [](const std::string& pack) {
    if (MoreLevels* more = eng::findObjectOfType<MoreLevels>()) more->Pressed(pack);
  };
}
