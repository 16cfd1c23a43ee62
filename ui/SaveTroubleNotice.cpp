#include "ui/SaveTroubleNotice.h"

#include "engine/World.h"
#include "localization/LanguageManager.h"
#include "localization/TranslatedText.h"

namespace {
// What a run without the string table says (bare test boots); the tables say it in every language.
constexpr const char* kUntranslated =
    "Your progress cannot be saved in {folder}. Play on: nothing will be kept until that folder can be written again.";
}  // namespace

void SaveTroubleNotice::awake() {
  if (Instance != nullptr && Instance != this) {
    eng::destroy(&gameObject());
    return;
  }
  Instance = this;
  gameObject().dontDestroyOnLoad();
}

void SaveTroubleNotice::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SaveTroubleNotice::update() {
  if (told_ || !eng::World::exists()) return;
  const plat::Preferences* store = eng::World::current().platform().prefs;
  if (!store) return;
  const std::string folder = store->unsavedFolder();
  if (!folder.empty()) tell(folder);
}

void SaveTroubleNotice::tell(const std::string& folder) {
  told_ = true;
  std::string text = kUntranslated;
  if (Localization::LanguageManager::Instance) {
    try {
      text = Localization::LanguageManager::Get(bodyKey);
      body->fontFamily = Localization::LanguageManager::GetFont();
    } catch (const std::exception&) {
      // A table without the key: the English text rather than no word at all.
    }
  }
  if (const auto at = text.find(kFolderMark); at != std::string::npos) text.replace(at, std::string(kFolderMark).size(), folder);
  if (body) Localization::TranslatedText::Show(*body, text);
  if (panel) panel->setActive(true);
}

void SaveTroubleNotice::Close() {
  if (panel) panel->setActive(false);
}
