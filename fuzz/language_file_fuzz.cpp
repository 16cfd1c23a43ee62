// A language file's key=value text: parsing stops at a duplicate key with a clear error and keeps
// the pairs before it; every value unescapes without running past its end.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_check.h"
#include "localization/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> table;
  try {
    Localization::ParseLanguageFile(text, table);
  } catch (const std::invalid_argument&) {
    // A duplicate key is the file's fault and is reported; the table keeps what came before.
  }
  for (const auto& [key, value] : table) {
    FUZZ_CHECK(key.find('\n') == std::string::npos);
    const std::string shown = Localization::UnescapeValue(value);
    FUZZ_CHECK(shown.size() <= value.size());
  }
  return 0;
}
