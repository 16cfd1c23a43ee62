// An input script: every text parses to commands or to an error naming the line it stopped at.
#include <cstdint>
#include <string>

#include "app/InputScript.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto commands = parseInputScript(text, error);
  if (!commands) {
    FUZZ_CHECK(error.rfind("line ", 0) == 0);
    return 0;
  }
  int lastLine = 0;
  for (const ScriptCommand& c : *commands) {
    FUZZ_CHECK(c.line > lastLine);
    lastLine = c.line;
    if (c.kind == ScriptCommand::Kind::Wait) FUZZ_CHECK(c.frames >= 0);
    if (c.kind == ScriptCommand::Kind::Click || c.kind == ScriptCommand::Kind::Screenshot) FUZZ_CHECK(!c.text.empty());
  }
  return 0;
}
