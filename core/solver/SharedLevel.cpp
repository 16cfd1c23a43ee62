#include "core/solver/SharedLevel.h"

SolverLimits sharedLevelLimits() {
  SolverLimits limits;
  limits.maxStates = 4'000'000;
  limits.maxMemoryBytes = std::size_t{256} << 20;
  limits.maxSeconds = 20.0;
  return limits;
}

SharedLevelOpen openSharedLevel(std::string_view text, std::span<const TileFlags> flagsById,
                                const SolverLimits& limits) {
  LevelCodeRead read = decodeLevelCode(text, flagsById);
  if (!read.level) return {std::nullopt, std::move(read.problem), read.fault, read.letter, false};
  LevelData level = std::move(*read.level);
  const LevelCheck check = checkLevel(level, flagsById, limits);
  if (check.ok) return {std::move(level), {}, LevelCodeFault::None, 0, false};
  if (check.result.status != SolveStatus::Solved) {
    const bool limit = check.result.status == SolveStatus::LimitExceeded;
    return {std::nullopt, limit ? "This level is too large to prove on this device." : "This level cannot be solved.",
            limit ? LevelCodeFault::BeyondProof : LevelCodeFault::Unsolvable, 0, false};
  }
  level.optimumMoves = check.result.optimum;
  level.Solution = check.result.solution;
  return {std::move(level), {}, LevelCodeFault::None, 0, true};
}
