// The tile catalogue is the largest file the start-up scene reads. It is read and parsed on a
// thread while the window opens (mostly a wait on the display server), and the start-up scene
// builds its templates from the result instead of reading the file again.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Starts reading "tiles" from the assets folder; replaces a read-ahead nobody took.
void readTileCatalogueAhead(const std::string& assetsRoot);
// The catalogue read ahead from that same folder, waiting for the thread if it is still reading;
// nothing when none was read ahead from it or the file could not be read. Taken once.
std::optional<nlohmann::json> takeTileCatalogueAhead(const std::string& assetsRoot);
