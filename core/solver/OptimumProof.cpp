#include "core/solver/OptimumProof.h"

void OptimumProof::start(const LevelData& level, const std::vector<TileFlags>& flagsById, const SolverLimits& limits) {
  cancel();
  search_ = std::make_unique<SolveSearch>(level, flagsById, limits, &level.Solution);
  // The search's memory goes back in the job's own steps, so no frame pays for freeing it.
  job_.start([search = search_.get()](std::size_t n) {
    return search->advance(n) && search->shed(solver::SteppedJob::kShedBytes);
  });
}

void OptimumProof::cancel() {
  job_.stop();
  search_.reset();
}

std::optional<SolveResult> OptimumProof::take() {
  if (!job_.poll()) return std::nullopt;
  SolveResult result = std::move(search_->result());
  search_.reset();
  return result;
}
