#include "core/solver/OptimumProof.h"

#include "core/solver/Worker.h"

OptimumProof::~OptimumProof() { cancel(); }

void OptimumProof::start(LevelData level, std::vector<TileFlags> flagsById, SolverLimits limits) {
  cancel();
  cancel_.store(false);
  done_.store(false);
  limits.cancel = &cancel_;
  auto job = [this, level = std::move(level), flags = std::move(flagsById), limits] {
    result_ = solveLevel(level, flags, limits, &level.Solution);
    done_.store(true, std::memory_order_release);
  };
  ranHere_ = solver::startOrRunHere(worker_, job);
}

void OptimumProof::cancel() {
  ranHere_ = false;
  if (!worker_.joinable()) return;
  cancel_.store(true);
  worker_.join();
}

std::optional<SolveResult> OptimumProof::take() {
  if (ranHere_) {
    ranHere_ = false;
    return std::move(result_);
  }
  if (!worker_.joinable() || !done_.load(std::memory_order_acquire)) return std::nullopt;
  worker_.join();
  return std::move(result_);
}
