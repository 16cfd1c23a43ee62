// The house rules every program's command line keeps (the game, tools/ and bench/ all read theirs
// with CLI11): --help or -h prints the usage on stdout and exits 0; an unknown option, a missing
// or malformed value prints one line naming it on stderr and exits 2.
#pragma once
#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

// Reads args (args[0] is the program). nullopt: carry on with the options read; otherwise the
// status to exit with, the usage or the mistake already printed.
std::optional<int> readCommandLine(CLI::App& app, const std::vector<std::string>& args);
std::optional<int> readCommandLine(CLI::App& app, int argc, const char* const* argv);

// The same reading without printing: false with the one-line reason in error (help is no error:
// helpAsked is set instead).
bool readCommandLineQuietly(CLI::App& app, const std::vector<std::string>& args, std::string& error, bool& helpAsked);

// Checks CLI11 has no ready validator for: a finite number of at least min (CLI11's own range
// lets "nan" through), and text of the form A<separator>B with A non-empty (and B unless
// emptyRightOk). shape names the form in the message.
CLI::Validator finiteAtLeast(double min);
CLI::Validator pairedBy(char separator, const std::string& shape, bool emptyRightOk = false);
