// Where a user's preferences and editor files live when no --user-dir is given.
#pragma once
#include <string>

namespace plat {

// $XDG_DATA_HOME/pellway-tubes, or ~/.local/share/pellway-tubes when XDG_DATA_HOME is unset, empty
// or relative (the XDG rules say a relative value is to be ignored). HOME falls back to the
// password database; with no home at all the answer is empty and nothing is stored (never a
// shared folder such as /tmp). No trailing slash.
std::string defaultUserFolder();

}  // namespace plat
