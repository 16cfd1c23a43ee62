#include "core/solver/LevelMaking.h"

#include "core/solver/Worker.h"

bool LevelMaking::start(std::function<std::optional<GeneratedLevel>()> make) {
  if (pending()) return false;
  done_.store(false);
  made_.reset();
  auto job = [this, make = std::move(make)] {
    made_ = make();
    done_.store(true, std::memory_order_release);
  };
  ranHere_ = solver::startOrRunHere(worker_, job);
  return true;
}

std::optional<std::optional<GeneratedLevel>> LevelMaking::take() {
  if (ranHere_) {
    ranHere_ = false;
    return std::move(made_);
  }
  if (!worker_.joinable() || !done_.load(std::memory_order_acquire)) return std::nullopt;
  worker_.join();
  return std::move(made_);
}
