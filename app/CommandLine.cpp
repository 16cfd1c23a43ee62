/*
 * Runs CLI11 over a program's arguments and turns the outcome into an optional exit status. The
 * argc/argv overload copies its input into strings for the vector one, which leaves the parsing to
 * the quiet reader and does the printing itself. The two validator makers build checks that run
 * inside app.parse, so a refused value comes back through the same ParseError path as an unknown
 * option.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <iostream>

bool readCommandLineQuietly(CLI::App& app, const std::vector<std::string>& args, std::string& error, bool& helpAsked) {
  helpAsked = false;
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
    return true;
  } catch (const CLI::Success&) {
    // CLI11 reports a help request by throwing, and Success derives from ParseError, so it has to
    // be caught ahead of it.
    helpAsked = true;
    return true;
  } catch (const CLI::ParseError& e) {
    // CLI11's messages name the option; a message of more than one line keeps its first.
    error = e.what();
    if (auto nl = error.find('\n'); nl != std::string::npos) error.resize(nl);
    return false;
  }
}

std::optional<int> readCommandLine(CLI::App& app, const std::vector<std::string>& args) {
  std::string error;
  bool help = false;
  if (!readCommandLineQuietly(app, args, error, help)) {
    std::cerr << app.get_name() << ": " << error << " (--help lists the options)\n";
    return 2;
  }
  if (help) {
    std::cout << app.help();
    return 0;
  }
  return std::nullopt;
}

std::optional<int> readCommandLine(CLI::App& app, int argc, const char* const* argv) {
  return readCommandLine(app, std::vector<std::string>(argv, argv + argc));
}

CLI::Validator finiteAtLeast(double min) {
  return CLI::Validator(
      [min](std::string& text) -> std::string {
        double v = 0;
        if (!CLI::detail::lexical_cast(text, v) || !std::isfinite(v)) return "wants a number, not \"" + text + "\"";
        if (v < min)
          return "wants a number of at least " + std::to_string(static_cast<long long>(min)) + ", not " + text;
        return {};
      },
      "");
}

CLI::Validator pairedBy(char separator, const std::string& shape, bool emptyRightOk) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const auto at = text.find(separator);
        // Only the first separator counts. With ':' the text "a:" gives at 1 and size 2, so it
        // passes only when emptyRightOk is set; ":b" is refused either way.
        if (at == std::string::npos || at == 0 || (!emptyRightOk && at + 1 == text.size()))
          return "wants " + shape + ", not \"" + text + "\"";
        return {};
      },
      "");
}
