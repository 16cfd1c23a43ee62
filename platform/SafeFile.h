// Whole-file replacement and keeping damaged files aside, shared by the preferences file and the
// data folder (editor levels), so a crash at any moment leaves either the old file or the new one
// and a file the game could not read is never written over.
#pragma once
#include <string>

namespace plat {

// Writes text to a temporary file in path's folder that is created exclusively (a stale or foreign
// file of that name is never reused), syncs it, renames it over path and syncs the folder. On
// failure the temporary file is removed, path is untouched, and why tells the reason.
bool replaceFileAtomically(const std::string& path, const std::string& text, std::string& why);

// Moves path to "<path>.damaged-<n>" with the first n not yet taken, never replacing a file; the
// new file name (without folder) or "" when it could not be moved.
std::string keepFileAside(const std::string& path);

}  // namespace plat
