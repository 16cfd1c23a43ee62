// The tile catalogue's text: whatever it reads, the path walk over a board of its ids stays on the
// board and ends.
#include <cstdint>
#include <string>
#include <vector>

#include "core/rules/TileCatalogueFlags.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto catalogue = tileCatalogueFromJson(text);
  if (!catalogue) return 0;
  FUZZ_CHECK(catalogue->flags.size() == catalogue->names.size());
  for (std::size_t i = 0; i < catalogue->names.size(); ++i) {
    const int id = catalogue->idOf(catalogue->names[i]);
    FUZZ_CHECK(id >= 0 && static_cast<std::size_t>(id) <= i);
  }
  if (catalogue->flags.size() < 2) return 0;
  // A 4x4 board of the catalogue's ids, chosen by the input's first bytes.
  constexpr int n = 4;
  std::vector<int> grid(n * n, 0);
  for (std::size_t k = 0; k < grid.size(); ++k)
    grid[k] = size > k ? data[k] % static_cast<int>(catalogue->flags.size()) : 0;
  for (int start = 0; start < n * n; ++start) {
    const TracedPath path = tracePath(grid, n, start, catalogue->flags);
    FUZZ_CHECK(path.cells.size() <= static_cast<std::size_t>(n * n));
    for (int c : path.cells) FUZZ_CHECK(c >= 0 && c < n * n);
  }
  return 0;
}
