// A level code as a player pastes it: read whole or refused whole with a reason, and anything read
// writes back to a code that reads as the same level.
#include <cstdint>
#include <string>

#include "core/rules/LevelCode.h"
#include "core/rules/TileCatalogueFlags.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TileCatalogueFlags catalogue =
      loadTileCatalogue(std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json").value_or(TileCatalogueFlags{});
  FUZZ_CHECK(!catalogue.flags.empty());
  const std::string text(reinterpret_cast<const char*>(data), size);
  const LevelCodeRead read = decodeLevelCode(text, catalogue.flags);
  FUZZ_CHECK(read.level.has_value() == read.problem.empty());
  FUZZ_CHECK(read.level.has_value() == (read.fault == LevelCodeFault::None));
  if (!read.level) return 0;
  const LevelData& level = *read.level;
  FUZZ_CHECK(level.LevelGrid >= kMinLevelSide && level.LevelGrid <= kMaxLevelSide);
  const auto code = encodeLevelCode(level);
  FUZZ_CHECK(code.has_value() && code->size() <= kMaxLevelCodeChars);
  const LevelCodeRead again = decodeLevelCode(*code, catalogue.flags);
  FUZZ_CHECK(again.level && again.level->GridPos == level.GridPos && again.level->Solution == level.Solution &&
             again.level->optimumMoves == level.optimumMoves);
  return 0;
}
