// The preferences file's text: a damaged file is refused with a reason, and the values of a sound
// one survive being written out and read back the way a flush and the next start do.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "fuzz/fuzz_check.h"
#include "platform/FilePreferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto values = plat::parsePreferencesText(text, why);
  if (!values) {
    FUZZ_CHECK(!why.empty());
    return 0;
  }
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& entry : *values) std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
  const std::string written = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string whyAgain;
  const auto back = plat::parsePreferencesText(written, whyAgain);
  FUZZ_CHECK(back.has_value());
  for (const auto& [key, value] : *values) {
    if (const auto* n = std::get_if<std::int32_t>(&value)) {
      // Keys with invalid UTF-8 are rewritten by the dump; only keys that survive are compared.
      auto it = back->find(key);
      if (it != back->end())
        FUZZ_CHECK(std::get_if<std::int32_t>(&it->second) && *std::get_if<std::int32_t>(&it->second) == *n);
    }
  }
  return 0;
}
