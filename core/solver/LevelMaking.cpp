#include "core/solver/LevelMaking.h"

bool LevelMaking::start(std::function<std::optional<GeneratedLevel>()> make) {
  if (pending()) return false;
  done_.store(false);
  made_.reset();
  worker_ = std::thread([this, make = std::move(make)] {
    made_ = make();
    done_.store(true, std::memory_order_release);
  });
  return true;
}

std::optional<std::optional<GeneratedLevel>> LevelMaking::take() {
  if (!worker_.joinable() || !done_.load(std::memory_order_acquire)) return std::nullopt;
  worker_.join();
  return std::move(made_);
}
