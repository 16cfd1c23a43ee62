// The consent table's failures. Unlike the game's table they carry a message, because the pop-up
// ships on its own and its log line is all a build without the game's table has to go on.
#pragma once
#include <stdexcept>
#include <string>

namespace GDPR::Localization::Exceptions {

// Get or GetFont was called while no GDPRLocalization is alive.
class NoInstance : public std::runtime_error {
 public:
  NoInstance() : std::runtime_error("") {}
};

// "Missing key: " + the key.
class NoKeyFound : public std::runtime_error {
 public:
  explicit NoKeyFound(const std::string& key) : std::runtime_error("Missing key: " + key) {}
};

// "Missing language: " + what the raiser names (a language outside the tag table, or a tag
// whose file does not exist).
class LanguageFileMissing : public std::runtime_error {
 public:
  explicit LanguageFileMissing(const std::string& detail) : std::runtime_error("Missing language: " + detail) {}
};

}  // namespace GDPR::Localization::Exceptions
