// Moves a player's stored results (stars, unlocks, wins, the highest level won, the chosen level)
// from the level numbers of the pack order they were written under to the numbers the same levels
// have in the shipped order, once, before anything reads them. The keys keep their names; only the
// numbers in them change. The store records the order its results follow under kPackOrderKey; a
// store without it was written by the first release, before orders were recorded, whose order is the
// manifest's first.
#pragma once
#include <string>
#include <vector>

#include "core/rules/PackManifest.h"
#include "platform/Platform.h"

namespace progress {

// The version of the pack order the stored results follow.
inline constexpr const char* kPackOrderKey = "PackOrderVersion";

struct ResultsMove {
  int from = 0;  // the version the results were under; 0 when unknown (nothing was moved)
  int to = 0;    // the shipped version
  int keysMoved = 0;
  // Whether anything but the version key changed, so the store is worth writing now.
  bool changed = false;
};

// Rewrites the keys of `packs` in `prefs` in memory and sets the version key; the caller saves.
// Only the manifest's own lists bound the work, never a stored value: a stored version the manifest
// does not know (a newer game's, or an edited one) moves nothing and is left as it is.
ResultsMove moveResultsToShippedOrder(plat::Preferences& prefs, const PackManifest& manifest,
                                      const std::vector<std::string>& packs);

// The start-up step: reads the shipped manifest through the platform's resources, moves the results
// of the shipped packs, and writes the store once when anything moved (the moved keys and the new
// version together, so a kill leaves either the old results under the old version or the new ones
// under the new), all under the store's lock, so copies starting at once move the results once.
// Without a manifest nothing moves.
ResultsMove bringResultsToShippedOrder(plat::Platform& platform);

// The shipped version, as the last start-up step read it (0 before it ran or without a manifest):
// a reset of the progress writes it again, so results won after the reset are not taken for the
// first release's.
int shippedPackOrder();

}  // namespace progress
