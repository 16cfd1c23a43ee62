// What the start-up scene needs that takes no window: read on a thread while the window opens
// (mostly a wait on the display server). The tile catalogue, the largest file the start-up scene
// reads, is parsed there and handed over; the device culture's date data is loaded there for the
// hint counter's dates.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Starts the thread; replaces a read-ahead nobody took.
void readStartupAhead(const std::string& assetsRoot, const std::string& culture);
// The catalogue read ahead from that same folder, waiting for the thread if it is still reading;
// nothing when none was read ahead from it or the file could not be read. Taken once.
std::optional<nlohmann::json> takeTileCatalogueAhead(const std::string& assetsRoot);
