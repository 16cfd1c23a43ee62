// An out-of-range defaultIndex (or no pairs) leaves the placeholder standing and creates no logo,
// with a log line, rather than reading past the list.
#include "ui/LogoChanger.h"

#include "engine/Log.h"
#include "localization/LanguageManager.h"

void LogoChanger::start() {
  std::string code = "en";
  if (auto* manager = Localization::LanguageManager::Instance; manager && !manager->languageTag.empty())
    code = manager->languageTag.substr(1);
  DDebug::LogWarning(code);

  const LogoPairs* chosen = nullptr;
  for (const auto& p : pairs)
    if (p.tag == code) {
      chosen = &p;
      break;
    }
  if (!chosen) {
    if (defaultIndex < 0 || defaultIndex >= static_cast<int>(pairs.size())) {
      DDebug::LogError("LogoChanger: default logo index out of range");
      return;
    }
    chosen = &pairs[static_cast<std::size_t>(defaultIndex)];
  }
  if (!chosen->logo || !placeholder) return;
  eng::instantiate(*chosen->logo, placeholder->worldPosition(), placeholder->parent());
  eng::destroy(placeholder);
}
