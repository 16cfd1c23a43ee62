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
  if (!read.level) return {std::nullopt, std::move(read.problem), read.fault, false};
  LevelData level = std::move(*read.level);
  const LevelCheck check = checkLevel(level, flagsById, limits);
  if (check.ok) return {std::move(level), {}, LevelCodeFault::None, false};
  if (check.result.status != SolveStatus::Solved) {
    const std::string why = check.result.status == SolveStatus::LimitExceeded
                                ? "This level is too large to prove on this device."
                                : "This level cannot be solved.";
    return {std::nullopt, why, LevelCodeFault::NotALevel, false};
  }
  level.optimumMoves = check.result.optimum;
  level.Solution = check.result.solution;
  return {std::move(level), {}, LevelCodeFault::None, true};
}
