#include "core/solver/SharedLevel.h"

SolverLimits sharedLevelLimits() {
  SolverLimits limits;
  limits.maxStates = 4'000'000;
  limits.maxMemoryBytes = std::size_t{256} << 20;
  limits.maxSeconds = 20.0;
  // The same optimum, and whether the sender's path is an optimal one, from far fewer layouts.
  limits.lowerBound = true;
  return limits;
}

SharedLevelOpen sharedLevelProved(LevelData level, const SolveResult& proof) {
  if (proof.status != SolveStatus::Solved) {
    const bool limit = proof.status == SolveStatus::LimitExceeded;
    return {std::nullopt, limit ? "This level is too large to prove on this device." : "This level cannot be solved.",
            limit ? LevelCodeFault::BeyondProof : LevelCodeFault::Unsolvable, 0, false};
  }
  // As the level files' check has it: the claimed optimum is the proved one, and the path is that
  // of an optimal solved layout.
  if (proof.optimum == level.optimumMoves && proof.solutionMatched)
    return {std::move(level), {}, LevelCodeFault::None, 0, false};
  level.optimumMoves = proof.optimum;
  level.Solution = proof.solution;
  return {std::move(level), {}, LevelCodeFault::None, 0, true};
}

SharedLevelOpen openSharedLevel(std::string_view text, std::span<const TileFlags> flagsById,
                                const SolverLimits& limits) {
  LevelCodeRead read = decodeLevelCode(text, flagsById);
  if (!read.level) return {std::nullopt, std::move(read.problem), read.fault, read.letter, false};
  const SolveResult proof = solveLevel(*read.level, flagsById, limits, &read.level->Solution);
  return sharedLevelProved(std::move(*read.level), proof);
}
