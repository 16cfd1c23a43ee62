/*
 * Turns a press into a background making, polled each frame until it ends; presses in between are
 * ignored.
 */
#include "ui/making/DailyCard.h"

#include "ui/making/GeneratedPlay.h"
#include "core/model/CoreManager.h"
#include "core/model/GeneratedLevels.h"
#include "core/model/Today.h"
#include "core/rules/Calendar.h"
#include "core/solver/DailyPuzzle.h"

void DailyCard::Pressed() {
  if (Making() || !CoreManager::Instance) return;
  // Kept until the making ends, so a puzzle begun just before midnight is still filed under its
  // own day.
  day_ = todayOnGameClock();
  const DailyPlan plan = dailyPlan(dateFromDays(day_));
  if (!plan.pack) return;
  if (making_.start(*plan.pack, {plan.request}, CoreManager::Instance->CatalogueFlags()) && spinner)
    spinner->setActive(true);
}

void DailyCard::update() {
  if (!Making()) return;
  auto made = takeWhileBreathing(making_, spinner, spun_);
  if (!made) return;
  // With no level made, the card simply stays.
  if (*made) playGenerated(generated::kDailyPack, static_cast<int>(day_), (*made)->level);
}
