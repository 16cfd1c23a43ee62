// Writing the user's files: whole-file replacement and keeping damaged files aside, shared by the
// preferences file and the data folder (editor levels), so a crash at any moment leaves either the
// old file or the new one and a file the game could not read is never written over. Every write is
// checked through the final close, and files are created exclusively, never through a link.
#pragma once
#include <string>

namespace plat {

// Writes text to a temporary file (mode 0600) in path's folder that is created exclusively (a stale or foreign
// file of that name is never reused), syncs it, renames it over path and syncs the folder. On
// failure the temporary file is removed, path is untouched, and why tells the reason.
bool replaceFileAtomically(const std::string& path, const std::string& text, std::string& why);

// Creates dir (and its missing parents) with the new folder private to the user (mode 0700).
bool makePrivateFolder(const std::string& dir, std::string* why = nullptr);

// Writes text to a file that must not exist yet (mode 0600), synced to disk before it returns.
// A name already taken by a stale file or a planted link is removed once (unlink never follows a
// link) and created afresh; the write never lands on what a link points at.
bool writeNewFile(const std::string& path, const std::string& text, std::string* why = nullptr);

// Writes text to path, creating or truncating it (a file the user named on the command line).
// Checked through the final close, so a full disk is a failure and not a short file.
bool writeWholeFile(const std::string& path, const std::string& text, std::string* why = nullptr);

// fsync of a folder, so a rename inside it survives a power cut.
bool syncFolder(const std::string& dir);

// Moves path to "<path>.damaged-<n>" with the first n not yet taken, never replacing a file; the
// new file name (without folder) or "" when it could not be moved.
std::string keepFileAside(const std::string& path);

}  // namespace plat
