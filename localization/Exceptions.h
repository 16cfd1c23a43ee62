// The three failures of the string table. They carry no message: the type is the diagnosis, and
// nothing in the game catches them (the engine abandons the step and logs the type).
#pragma once
#include <exception>

namespace Localization::Exceptions {

// Get or GetFont was called while no LanguageManager is alive.
class NoInstance : public std::exception {
 public:
  const char* what() const noexcept override { return "NoInstance"; }
};

// The loaded table has no entry for the asked key.
class NoKeyFound : public std::exception {
 public:
  const char* what() const noexcept override { return "NoKeyFound"; }
};

// No text resource exists for the current language tag.
class LanguageFileMissing : public std::exception {
 public:
  const char* what() const noexcept override { return "LanguageFileMissing"; }
};

}  // namespace Localization::Exceptions
