/*
 * Runs one puzzle generation at a time on a worker thread. Pressed starts it, update polls it each
 * frame, then stores, selects and opens the finished level. A joinable thread is itself the busy
 * state, so joining is what frees the card for another press.
 */
#include "app/scenes/DailyCard.h"

#include <cmath>

#include "core/model/CoreManager.h"
#include "core/model/GeneratedLevels.h"
#include "core/rules/Calendar.h"
#include "core/solver/DailyPuzzle.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "ui/transitions/SlideMaster.h"

DailyCard::~DailyCard() { join(); }

void DailyCard::join() {
  if (worker_.joinable()) worker_.join();
}

void DailyCard::Pressed() {
  if (Making() || !CoreManager::Instance) return;
  day_ = todayOnThisDevice();
  done_.store(false);
  made_.reset();
  if (spinner) spinner->setActive(true);
  // The flags and the day are copied in, so the worker touches just made_ and done_ on the card.
  worker_ = std::thread([this, flags = CoreManager::Instance->CatalogueFlags(), day = day_] {
    made_ = generateDaily(dateFromDays(day), flags);
    done_.store(true, std::memory_order_release);
  });
}

void DailyCard::update() {
  if (!Making()) return;
  eng::World::current().keepAwake();
  if (spinner) {
    spun_ += eng::Time::unscaledDeltaTime();
    spinner->rotateZ(-360 * eng::Time::unscaledDeltaTime());
    // Swings between 0.70 and 1.00 of full size.
    const float breath = 0.85f + 0.15f * std::sin(spun_ * 6.0f);
    spinner->setLocalScale({breath, breath, 1});
  }
  // Acquire pairs with the worker's release, so made_ is complete once done_ reads true.
  if (!done_.load(std::memory_order_acquire)) return;
  join();
  if (spinner) spinner->setActive(false);
  if (!made_) return;
  generated::put(generated::kDailyPack, static_cast<int>(day_), made_->level);
  eng::Prefs::setString("SelectedDifficulty", generated::kDailyPack);
  eng::Prefs::setInt("SelectedLevel", static_cast<int>(day_));
  if (SlideMaster::instance) {
    SlideMaster::instance->SlideFromRight("main");
  } else {
    eng::SceneManager::loadScene("main");
  }
}

// The generator ends in well under a second; the scene waits for it rather than leave a thread
// writing into a destroyed card.
void DailyCard::onDestroy() { join(); }
