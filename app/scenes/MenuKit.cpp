// Shared pieces of the menu scenes. Every label that shows words goes through a translated text
// in the language's font; numbers are plain labels.
#include "app/scenes/MenuKit.h"

#include <algorithm>

#include "audio/ButtonSoundExtenstion.h"
#include "engine/Event.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "localization/CultureDate.h"
#include "localization/LanguageManager.h"
#include "localization/TranslatedText.h"
#include "platform/Device.h"
#include "ui/GoToScene.h"
#include "ui/KeyPressAction.h"
#include "ui/KeyPressHandler.h"
#include "ui/LogoChanger.h"

namespace menu {

namespace {
// Listener keys of the bindings made here; each object carries at most one of each.
constexpr std::size_t kClickBinding = 0x6d656e75;  // "menu"
// Line height over font size of the tallest menu font (the Arabic one, with its marks above and
// below), with some room.
constexpr float kTallestLine = 2.0f;
}  // namespace

eng::SpriteAsset sprite(const std::string& name) { return eng::Resources::loadSprite("Sprites/ui/" + name); }

bool rightToLeft() {
  return Localization::LanguageManager::Instance && Localization::LanguageManager::Instance->languageTag == "_ar";
}

float mirroredX(float x) { return rightToLeft() ? -x : x; }

eng::Vec2 mirroredAnchor(eng::Vec2 anchor) { return rightToLeft() ? eng::Vec2{1.0f - anchor.x, anchor.y} : anchor; }

eng::GameObject* makeScreen(const std::string& name, int sortingOrder) {
  auto* root = eng::createObject(name);
  root->addComponentConfigured<eng::Canvas>([&](eng::Canvas& c) { c.sortingOrder = sortingOrder; });
  root->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });
  auto* backdrop = eng::createObject("Backdrop", root);
  backdrop->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) {
    r.stretch = true;
    r.bleed = true;
  });
  backdrop->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
    i.sprite = sprite("background");
    i.raycastTarget = false;
  });
  return root;
}

eng::GameObject* makeRect(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec3 position,
                          eng::Vec2 size) {
  auto* o = eng::createObject(name, parent);
  o->addComponentConfigured<eng::UiRect>([&](eng::UiRect& r) {
    r.anchor = anchor;
    r.pivot = {0.5f, 0.5f};
    r.size = size;
  });
  o->setLocalPosition(position);
  return o;
}

eng::GameObject* makeImage(eng::GameObject* parent, const std::string& name, const eng::SpriteAsset& image,
                           eng::Vec2 anchor, eng::Vec3 position, eng::Vec2 size, bool raycastTarget) {
  auto* o = makeRect(parent, name, anchor, position, size);
  o->addComponentConfigured<eng::UiImage>([&](eng::UiImage& i) {
    i.sprite = image;
    i.raycastTarget = raycastTarget;
    i.preserveAspect = true;
  });
  return o;
}

eng::GameObject* makeLabel(eng::GameObject* parent, const std::string& name, const std::string& key, eng::Vec2 anchor,
                           eng::Vec3 position, eng::Vec2 size, const LabelStyle& style,
                           const std::string& untranslated) {
  // A one-line label only shrinks to fit its width: fonts for Arabic and CJK have a far taller line
  // than the Latin one, and fitting that line into a rect sized for Latin drew them a size smaller.
  // The text is centred in the rect, so the extra height moves nothing.
  if (!style.wrap) size.y = std::max(size.y, style.fontSize * kTallestLine);
  auto* o = makeRect(parent, name, anchor, position, size);
  o->addComponentConfigured<eng::UiText>([&](eng::UiText& t) {
    t.fontSize = style.fontSize;
    t.color = style.color;
    t.align = style.align;
    t.wrap = style.wrap;
    t.shrinkToFit = true;
  });
  if (!Localization::LanguageManager::Instance) {
    o->getComponent<eng::UiText>()->setText(untranslated);
    return o;
  }
  o->addComponentConfigured<Localization::TranslatedText>([&](Localization::TranslatedText& t) {
    t.key = key;
    t.format = style.format;
    t.useTextFont = false;
  });
  return o;
}

eng::GameObject* makeNumberLabel(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec3 position,
                                 eng::Vec2 size, float fontSize) {
  auto* o = makeRect(parent, name, anchor, position, size);
  o->addComponentConfigured<eng::UiText>([&](eng::UiText& t) {
    t.fontSize = fontSize;
    t.color = kWhite;
  });
  return o;
}

void showMonthDay(eng::UiText& label, int year, int month, int day) {
  const bool table = Localization::LanguageManager::Instance != nullptr;
  std::string culture = table ? eng::Application::cultureName() : "en-US";
  // A device without a culture of its own (the C locale) is read in the table's language: the
  // culture-free calendar writes the month as a number ("M01 2").
  if (culture.empty()) culture = plat::cultureOfLanguage(Localization::LanguageManager::Instance->language);
  if (culture.empty()) culture = "en-US";
  const std::string text = Localization::FormatMonthDay(year, month, day, culture);
  if (table) label.fontFamily = Localization::LanguageManager::GetFont();
  // The culture's own digits and words, which for Arabic the label joins and orders.
  Localization::TranslatedText::Show(label, text);
}

void onClick(eng::GameObject* button, std::function<void()> action) {
  if (!action) return;
  if (auto* b = button->getComponent<eng::UiButton>()) b->onClick.add(button, kClickBinding, std::move(action));
}

eng::GameObject* makeButton(eng::GameObject* parent, const std::string& name, const eng::SpriteAsset& face,
                            eng::Vec2 anchor, eng::Vec3 position, eng::Vec2 size, std::function<void()> action) {
  auto* o = makeImage(parent, name, face, anchor, position, size, true);
  o->addComponent<eng::UiButton>();
  o->addComponent<ButtonSoundExtenstion>();
  onClick(o, std::move(action));
  return o;
}

KeyPressHandler* makeBackKeyHandler() { return eng::createObject("BackKey")->addComponent<KeyPressHandler>(); }

void addBackAction(eng::GameObject* element, KeyPressHandler* handler, std::function<void()> action,
                   BackLeavesGame leaves) {
  element->addComponentConfigured<KeyPressAction>([&](KeyPressAction& a) {
    a.handler = handler;
    a.leavesGame = leaves == BackLeavesGame::Yes;
    a.onBack.push_back(std::move(action));
  });
}

eng::GameObject* makeBackButton(eng::GameObject* screen, KeyPressHandler* handler, const std::string& target) {
  // Top left, clear of the title (top right, pointing right, for right-to-left readers); the same
  // slide back as the phone's back key.
  auto* button = makeButton(screen, "Back", sprite(rightToLeft() ? "back_rtl" : "back"), mirroredAnchor(kTopLeft),
                            {mirroredX(120), -130, 0}, {150, 150}, nullptr);
  auto* go = button->addComponentConfigured<GoToScene>([&](GoToScene& g) { g.SceneName = target; });
  onClick(button, [go, target] { go->Go(target); });
  addBackAction(screen, handler, [go, target] { go->Go(target); });
  return button;
}

namespace {
// Canvas units the header reaches above the safe area: more than any cut-out or status bar.
constexpr float kHeaderRise = 1000;
}  // namespace

eng::GameObject* makeHeader(eng::GameObject* screen, float heightUnits) {
  auto* header = eng::createObject("Header", screen);
  header->addComponentConfigured<eng::UiRect>([&](eng::UiRect& r) {
    r.anchor = {0.5f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    // Wider than any screen: the band runs from edge to edge. It also runs on up past the safe
    // area's top, so the list scrolled under it never shows in a phone's cut-out band above it.
    r.size = {8000, heightUnits + kHeaderRise};
  });
  header->setLocalPosition({0, kHeaderRise, 0});
  header->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
    i.color = kHeader;
    i.raycastTarget = true;  // presses on the bar do not reach the list scrolled under it
  });
  auto* edge = eng::createObject("Edge", header);
  edge->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) {
    r.anchor = {0.5f, 0.0f};
    r.pivot = {0.5f, 1.0f};
    r.size = {8000, 6};
  });
  edge->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
    i.color = kHeaderEdge;
    i.raycastTarget = false;
  });
  return header;
}

eng::GameObject* makeTemplate(const std::string& name) {
  eng::GameObject* holder = eng::findObject("Templates");
  if (!holder) holder = eng::createObject("Templates");
  auto* t = eng::createTemplate(name);
  t->setParent(holder);
  return t;
}

void placeLogo(eng::GameObject* screen) {
  constexpr eng::Vec3 kLogoPosition{0, -420, 0};
  constexpr eng::Vec2 kLogoSize{900, 375};  // the sprite's 960 x 400, a little smaller
  auto logoTemplate = [&](const std::string& name, const std::string& image) {
    auto* t = makeTemplate(name);
    t->addComponentConfigured<eng::UiRect>([&](eng::UiRect& r) {
      r.anchor = kTop;
      r.size = kLogoSize;
    });
    t->addComponentConfigured<eng::UiImage>([&](eng::UiImage& i) {
      i.sprite = sprite(image);
      i.raycastTarget = false;
      i.preserveAspect = true;
    });
    return t;
  };
  auto* placeholder = makeRect(screen, "LogoPlaceholder", kTop, kLogoPosition, kLogoSize);
  auto* ltr = logoTemplate("Logo", "logo");
  // Right-to-left readers see the ball start on the right.
  auto* rtl = logoTemplate("LogoRtl", "logo_rtl");
  screen->addComponentConfigured<LogoChanger>([&](LogoChanger& l) {
    l.placeholder = placeholder;
    l.defaultIndex = 0;
    l.pairs = {{"en", ltr}, {"ar", rtl}};
  });
  makeLabel(screen, "Title", "title", kTop, {0, -720, 0}, {1000, 150}, {.fontSize = 108, .color = kCream});
}

eng::GameObject* makeStarRow(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec3 position,
                             float starSize, float gap, eng::GameObject* stars[3]) {
  auto* row = makeRect(parent, name, anchor, position, {3 * starSize + 2 * gap, starSize});
  const auto empty = sprite("star_empty");
  for (int i = 0; i < 3; ++i) {
    // The middle star sits a little higher, as on the win screen.
    // Stars fill from the reading side.
    const float x = mirroredX((i - 1) * (starSize + gap)), y = i == 1 ? starSize * 0.12f : 0.0f;
    stars[i] = makeImage(row, "Star" + std::to_string(i + 1), empty, kCentre, {x, y, 0}, {starSize, starSize});
  }
  return row;
}

}  // namespace menu
