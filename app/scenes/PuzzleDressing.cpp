// What the puzzle scene adds to make a level read and feel right, on top of the board's rules: the
// caption that says once which pieces move, the finish tile's answer when the ball comes home, a
// fly-off that stays clear of the button bars, and a fast-forward button that shows it is on.
// Built after the scene's own objects, which the scene's builder hands over; the behaviour is in
// ui/puzzle/.
#include <string>
#include <vector>

#include "app/scenes/MenuKit.h"
#include "app/scenes/Scenes.h"
#include "core/GameManager.h"
#include "core/model/LevelChoice.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "localization/LanguageManager.h"
#include "localization/TranslatedText.h"
#include "ui/puzzle/ArrivalEffect.h"
#include "ui/puzzle/BoosterLessonMark.h"
#include "ui/puzzle/FastForwardLight.h"
#include "ui/puzzle/FlightStage.h"
#include "ui/puzzle/PackCompleteMoment.h"
#include "ui/puzzle/WinSummary.h"

namespace {

// ---------------------------------------------------------------- tunables

// The first level played without the hand holds every kind of piece: movable ones, bolted ones and
// stones. That is where the difference is said, once, in the hint slot under the top bar.
constexpr const char* kLegendPack = "easy";
constexpr int kLegendLevel = 2;

// The fast-forward light: a gold ring round the button that breathes while the ball is hurried.
constexpr eng::Color kLightColour = eng::Color::hex(0xF9C74F);

// The win summary's rows, in the panel's units, between the star row and the Next button.
constexpr float kSummaryRowY = -502, kBestRowY = -598;
constexpr float kSummaryLabelFont = 40, kSummaryNumberFont = 62, kBestStarSize = 58;
constexpr eng::Color kMetTarget = eng::Color::hex(0xF9C74F);
constexpr eng::Color kSummaryLabel = eng::Color::hex(0xB9C4CF);

// The pack-complete banner's sparks.
constexpr int kPackSparks = 10;

// ---------------------------------------------------------------- helpers

eng::SpriteAsset sprite(const std::string& name) { return eng::Resources::loadSprite("Sprites/" + name); }

// A translated label that holds its text at once, even under a panel that is hidden now and shown
// later (the win screen), so it never opens on an empty line.
eng::GameObject* label(eng::GameObject* parent, const std::string& name, const std::string& key, eng::Vec2 anchor,
                       eng::Vec3 position, eng::Vec2 size, const menu::LabelStyle& style) {
  eng::GameObject* o = menu::makeLabel(parent, name, key, anchor, position, size, style);
  if (Localization::LanguageManager::Instance)
    if (auto* t = o->getComponent<Localization::TranslatedText>()) t->UpdateText();
  return o;
}

// ---------------------------------------------------------------- building

void addTileLegend(eng::GameObject* captions) {
  if (LevelChoice::selectedPack() != kLegendPack) return;
  if (LevelChoice::selectedNumber() != kLegendLevel) return;
  label(captions, "Label_tutorial_tiles", "tutorial_tiles", menu::kTop, {0, -422, 0}, {940, 160},
        {.fontSize = 48, .color = menu::kCream, .wrap = true});
}

void addFastForwardLight(GameManager& gm) {
  if (!gm.fastButton) return;
  eng::GameObject* button = &gm.fastButton->gameObject();
  eng::GameObject* light = eng::createObject("FastForwardLight", button);
  light->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });
  light->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
    i.sprite = sprite("fx_ring");
    i.color = kLightColour;
    i.raycastTarget = false;
    i.preserveAspect = true;
  });
  button->addComponentConfigured<FastForwardLight>([&](FastForwardLight& f) { f.light = light; });
}

eng::UiText* numberLabel(eng::GameObject* parent, const std::string& name, eng::Vec3 at, float width,
                         eng::TextAlign align) {
  eng::GameObject* o = menu::makeNumberLabel(parent, name, menu::kTop, at, {width, 100}, kSummaryNumberFont);
  auto* t = o->getComponent<eng::UiText>();
  t->align = align;
  return t;
}

void addWinSummary(GameManager* gm, eng::GameObject* win, eng::GameObject* panel) {
  if (!win || !panel) return;
  const bool rtl = menu::rightToLeft();
  const eng::TextAlign toNumber = rtl ? eng::TextAlign::Left : eng::TextAlign::Right;
  const eng::TextAlign fromLabel = rtl ? eng::TextAlign::Right : eng::TextAlign::Left;
  // "Moves 5   Target 3": each word closes up to its number, reading from the reader's side.
  auto pair = [&](const std::string& key, float centre) {
    label(panel, "Summary_" + key, key, menu::kTop, {menu::mirroredX(centre - 50), kSummaryRowY, 0}, {270, 70},
          {.fontSize = kSummaryLabelFont, .color = kSummaryLabel, .align = toNumber});
    return numberLabel(panel, "Summary_" + key + "_count", {menu::mirroredX(centre + 140), kSummaryRowY, 0}, 100,
                       fromLabel);
  };
  eng::UiText* moves = pair("moves", -210);
  eng::UiText* target = pair("target", 210);
  label(panel, "Summary_best", "best", menu::kTop, {menu::mirroredX(-95), kBestRowY, 0}, {300, 64},
        {.fontSize = kSummaryLabelFont, .color = kSummaryLabel, .align = toNumber});
  eng::GameObject* stars[3] = {};
  menu::makeStarRow(panel, "Summary_best_stars", menu::kTop, {menu::mirroredX(150), kBestRowY, 0}, kBestStarSize, 8,
                    stars);
  win->addComponentConfigured<WinSummary>([&](WinSummary& w) {
    w.game = gm;
    w.metTargetColour = kMetTarget;
    w.moves = moves;
    w.target = target;
    for (int i = 0; i < 3; ++i) w.best[i] = stars[i]->getComponent<eng::UiImage>();
    w.fullStar = menu::sprite("star");
  });
}

void addPackCompleteMoment(eng::GameObject* host, eng::GameObject* panel, eng::GameObject* title) {
  if (!panel) return;
  eng::GameObject* banner = menu::makeRect(panel, "PackComplete", menu::kTop, {0, -135, 0}, {820, 150});
  banner->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
    i.sprite = sprite("fx_glow");
    i.color = eng::Color::hex(0xF9C74F, 0.55f);
    i.raycastTarget = false;
  });
  std::vector<eng::GameObject*> sparks;
  for (int i = 0; i < kPackSparks; ++i) {
    eng::GameObject* spark = menu::makeImage(banner, "PackSpark", sprite("fx_spark"), menu::kCentre, {}, {64, 64});
    spark->getComponent<eng::UiImage>()->color = eng::Color::hex(0xFFF1C1);
    sparks.push_back(spark);
  }
  label(banner, "Label_pack_complete", "pack_complete", menu::kCentre, {}, {820, 130},
        {.fontSize = 72, .color = kMetTarget});
  banner->setActive(false);
  host->addComponentConfigured<PackCompleteMoment>([&](PackCompleteMoment& m) {
    m.banner = banner;
    m.title = title;
    m.sparks = std::move(sparks);
  });
}

}  // namespace

void dressPuzzleScene(const MainSceneParts& parts) {
  if (eng::GameObject* at = parts.captions ? parts.captions : parts.canvas) addTileLegend(at);
  eng::GameObject* host = parts.board ? parts.board : eng::createObject("PuzzleDressing");
  host->addComponentConfigured<ArrivalEffect>([&](ArrivalEffect& a) {
    a.game = parts.gameManager;
    a.clip = eng::Resources::loadClip("Sounds/arrive");
    a.bottomBar = parts.bottomBar;
  });
  host->addComponentConfigured<FlightStage>([&](FlightStage& f) {
    f.game = parts.gameManager;
    f.topBar = parts.topBar;
    f.bottomBar = parts.bottomBar;
  });
  if (parts.gameManager) addFastForwardLight(*parts.gameManager);
  addWinSummary(parts.gameManager, parts.winScreen, parts.winPanel);
  if (parts.boosterLesson)
    host->addComponentConfigured<BoosterLessonMark>([&](BoosterLessonMark& m) {
      m.game = parts.gameManager;
      m.lesson = parts.boosterLesson;
    });
  addPackCompleteMoment(host, parts.winPanel, parts.winTitle);
}
