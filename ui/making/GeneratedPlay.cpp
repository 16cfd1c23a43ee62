/*
 * Shared steps for levels made on the device: polling a making while its ring moves, filing and
 * opening the result, and working out how to make a chosen level again. The pack name and number
 * are the key throughout: playGenerated files a level under them, and chosenLevelNeeds looks there
 * first, then rebuilds the request from them.
 */
#include "ui/making/GeneratedPlay.h"

#include <cmath>

#include "core/model/LevelChoice.h"
#include "core/model/CoreManager.h"
#include "core/model/GeneratedLevels.h"
#include "core/rules/Calendar.h"
#include "core/solver/DailyPuzzle.h"
#include "core/solver/EndlessLevels.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/transitions/SlideMaster.h"
#include "core/model/StoredRanges.h"

namespace {

void breathe(eng::GameObject* ring, float& clock) {
  // Comes before the null check, so a making without a ring also keeps the window awake.
  eng::World::current().keepAwake();
  if (!ring) return;
  const float dt = eng::Time::unscaledDeltaTime();
  clock += dt;
  ring->rotateZ(-360 * dt);
  // Swings between 0.7 and 1.0 of full size, about once a second (2 * pi / 6 = 1.05 s).
  const float breath = 0.85f + 0.15f * std::sin(clock * 6.0f);
  ring->setLocalScale({breath, breath, 1});
}

}  // namespace

std::optional<std::optional<GeneratedLevel>> takeWhileBreathing(LevelMaking& making, eng::GameObject* ring,
                                                                float& clock) {
  breathe(ring, clock);
  auto made = making.take();
  if (made && ring) ring->setActive(false);
  return made;
}

void playGenerated(const std::string& pack, int number, LevelData level) {
  generated::put(pack, number, std::move(level));
  LevelChoice::selectPack(pack);
  LevelChoice::selectNumber(number);
  SlideMaster::GoOnTo("main");
}

ChosenLevel chosenLevelNeeds(ChosenLevelMaking& making) {
  const std::string pack = LevelChoice::selectedPack();
  const int number = LevelChoice::selectedNumber();
  const bool daily = pack == generated::kDailyPack;
  const std::string base = generated::endlessBase(pack);
  // Neither the daily pack nor a continuation of another pack, so there is nothing to make.
  if (!daily && base.empty()) return ChosenLevel::Held;
  if (generated::find(pack, number)) return ChosenLevel::Held;
  if (!CoreManager::Instance || number < 1) return ChosenLevel::CannotBeMade;
  if (daily) {
    // A daily level's number is its day count, as DailyCard files it.
    const DailyPlan plan = dailyPlan(dateFromDays(number));
    making.pack = plan.pack;
    making.request = plan.request;
  } else if (const PackSettings* settings = findPack(base)) {
    // The n-th level past the pack's end was made from seed index n - 1.
    making.pack = settings;
    making.request = endlessRequest(*settings, number - 1);
  }
  // Stays null when the day's plan has no pack or findPack does not know the base.
  return making.pack ? ChosenLevel::ToMake : ChosenLevel::CannotBeMade;
}
