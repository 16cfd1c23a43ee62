// The pack screen's "Daily" card: today's stars and the run of days solved, and a press that makes
// today's puzzle on a worker thread (a ring breathes on the card meanwhile) and opens it once made.
#pragma once
#include <atomic>
#include <optional>
#include <thread>

#include "core/solver/Generator.h"
#include "engine/Object.h"

class DailyCard : public eng::Cloneable<DailyCard> {
 public:
  eng::GameObject* spinner = nullptr;  // scene data; may be null
  DailyCard() = default;
  // A copy starts idle: the making belongs to one card.
  DailyCard(const DailyCard& other) : eng::Cloneable<DailyCard>(other), spinner(other.spinner) {}
  DailyCard& operator=(const DailyCard&) = delete;
  ~DailyCard() override;

  // Bound to the card.
  void Pressed();
  bool Making() const { return worker_.joinable(); }

 protected:
  void update() override;
  void onDestroy() override;

 private:
  void join();

  std::thread worker_;
  std::atomic<bool> done_{false};
  long long day_ = 0;
  // Written by the worker before done_ is set.
  std::optional<GeneratedLevel> made_;
  float spun_ = 0;
};
