/*
 * Tries level requests in order, one bounded step at a time, until one yields a level or the list
 * ends. start() gives the job a heap-held run; take() collects its result and clears it.
 */
#include "core/solver/LevelMaking.h"

// The requests in turn, each made by its own generation until one gives a level.
struct LevelMaking::Run {
  PackSettings pack;
  std::vector<LevelRequest> requests;
  std::vector<TileFlags> flags;
  std::size_t at = 0;
  std::optional<LevelGeneration> making;
  std::optional<GeneratedLevel> made;

  bool step(std::size_t maxExpansions) {
    if (at >= requests.size()) return true;
    if (!making) making.emplace(pack, requests[at], flags);
    if (!making->advance(maxExpansions)) return false;
    if (making->result()) {
      made = std::move(making->result());
      return true;
    }
    making.reset();
    // If the last of three requests fails, at becomes 3 and the run ends with made empty.
    return ++at >= requests.size();
  }
};

LevelMaking::LevelMaking() = default;
LevelMaking::LevelMaking(const LevelMaking&) {}
LevelMaking::~LevelMaking() { job_.stop(); }

bool LevelMaking::start(const PackSettings& pack, std::vector<LevelRequest> requests,
                        const std::vector<TileFlags>& flagsById) {
  if (pending()) return false;
  run_ = std::make_unique<Run>();
  run_->pack = pack;
  run_->requests = std::move(requests);
  run_->flags = flagsById;
  // The job borrows a raw pointer, so run_ must stay in place until the job ends.
  job_.start([run = run_.get()](std::size_t n) { return run->step(n); });
  return true;
}

std::optional<std::optional<GeneratedLevel>> LevelMaking::take() {
  if (!run_ || !job_.poll()) return std::nullopt;
  madeFrom_ = run_->at;
  std::optional<GeneratedLevel> made = std::move(run_->made);
  run_.reset();
  return made;
}
