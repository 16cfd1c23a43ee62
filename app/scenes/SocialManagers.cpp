// The social subsystem's run-long objects: its string table (assets/Fenwright/SocialSystem), the
// automatic rate prompt and its panel, the second rate panel that the main menu's Rate opens, and
// the share chooser. The store page, the developer page and the feedback address are settings of
// the build (BuildSettings.h).
#include <functional>
#include <string>

#include "BuildSettings.h"
#include "app/scenes/LanguageFonts.h"
#include "app/scenes/MenuKit.h"
#include "app/scenes/PopUpKit.h"
#include "app/scenes/Scenes.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "social/LanguageManagerSocial.h"
#include "social/MoreApps.h"
#include "social/RatePlugin.h"
#include "social/RatePopUpManager.h"
#include "social/ShareChooser.h"
#include "social/ShareSystem.h"
#include "social/SocialSystem.h"
#include "social/StarScript.h"
#include "social/TranslatedTextSocial.h"
#include "ui/PointerOverTrigger.h"
#include "ui/PopUpBackKey.h"

namespace {

using FenwrightSocial::LanguageManagerSocial;
using FenwrightSocial::TranslatedTextSocial;

// In canvas units, without the More games button; ratePanel() adds 150 to the height when that
// button is present.
constexpr eng::Vec2 kRateCard{900, 1300};
constexpr int kStarCount = 5;
// Star centres lie 120 + 22 = 142 apart, and five stars with four gaps make a row 688 wide, inside
// the 900 wide card.
constexpr float kStarSize = 120, kStarGap = 22;
// Unlit stars are the gold sprite dimmed; under the pointer they light up.
constexpr eng::Color kStarNormal = eng::Color::hex(0x7A8794);
constexpr eng::Color kStarLit = eng::Color::hex(0xFFFFFF);
// How long "Copied" stays on screen; real seconds.
constexpr float kCopiedSeconds = 2.0f;
// Prompt cadence: the tenth finished level, then every twentieth.
constexpr int kFirstPrompt = 10, kLaterPrompts = 20;

// Ties the shared label builder to TranslatedTextSocial, so the key must be one of the social
// string table.
eng::GameObject* socialLabel(eng::GameObject* parent, const std::string& name, const std::string& key,
                             eng::Vec3 position, eng::Vec2 size, float fontSize, eng::Color color, bool wrap) {
  return popup::translatedLabel<TranslatedTextSocial>(parent, name, key, position, size, fontSize, color, wrap);
}

// The same tie for buttons. The callback is taken by value and moved on, so each button keeps its
// own copy and the caller's may go away.
eng::GameObject* socialButton(eng::GameObject* parent, const std::string& name, const char* face,
                              const std::string& key, eng::Vec3 position, eng::Vec2 size, float fontSize,
                              std::function<void()> onClick) {
  return popup::translatedButton<TranslatedTextSocial>(parent, name, face, key, position, size, fontSize,
                                                       std::move(onClick));
}

// A plain label in the Latin face, for what is not a translation (the game's name, a link).
eng::UiText* plainLabel(eng::GameObject* parent, const std::string& name, eng::Vec3 position, eng::Vec2 size,
                        float fontSize, eng::Color color, bool wrap) {
  auto* o = menu::makeRect(parent, name, menu::kCentre, position, size);
  // Hands back the text component rather than its object, and sets no text: the share chooser
  // keeps these pointers as its title and message.
  return o->addComponentConfigured<eng::UiText>([&](eng::UiText& t) {
    t.fontFamily = fonts::kDefault;
    t.fontSize = fontSize;
    t.color = color;
    t.wrap = wrap;
    t.shrinkToFit = true;
  });
}

// Both callers fill this by position, so a change in the order of the fields would silently bind
// answers to the wrong buttons.
struct RateAnswers {
  std::function<void()> like, normal, bad, close, moreGames;  // moreGames may be empty
};

// Five stars that light while the pointer is over them.
void starRow(eng::GameObject* card, eng::Vec3 position) {
  // The row's rectangle spans the stars and the gaps between them exactly: 5 * 120 + 4 * 22 = 688.
  auto* row = menu::makeRect(card, "Stars", menu::kCentre, position,
                             {kStarCount * kStarSize + (kStarCount - 1) * kStarGap, kStarSize});
  auto* script = row->addComponentConfigured<Fenwright_Rate::StarScript>([](Fenwright_Rate::StarScript& s) {
    s.normalColor = kStarNormal;
    s.pressedColor = kStarLit;
  });
  const auto star = menu::sprite("star");
  for (int i = 0; i < kStarCount; ++i) {
    // Centres the row on its parent: star 0 lands at -2 * 142 = -284, star 2 at 0 and star 4 at
    // 284. With half a star added, the outer edges are at 344, half of 688.
    const float x = (i - (kStarCount - 1) / 2.0f) * (kStarSize + kStarGap);
    auto* s =
        menu::makeImage(row, "Star" + std::to_string(i + 1), star, menu::kCentre, {x, 0, 0}, {kStarSize, kStarSize});
    auto* image = s->getComponent<eng::UiImage>();
    // Starts each star in the same colour the script has as its normal one, so the row looks unlit
    // before the first pointer event.
    image->color = kStarNormal;
    script->stars.push_back(image);
  }
  // The trigger sits on the row, not on single stars, so one enter and one exit handler serve all
  // five.
  auto* hover = row->addComponent<PointerOverTrigger>();
  hover->onEnter.add(script, 1, [script] { script->OnMouseOverStart(); });
  hover->onExit.add(script, 1, [script] { script->OnMouseOverEnd(); });
}

// The rate panel both controllers show: a question, stars, three answers, and a way out.
eng::GameObject* ratePanel(eng::GameObject* root, const RateAnswers& a) {
  // makeShell() fills this in. The contents hang under the card, while the shell it returns is
  // what gets shown and hidden.
  eng::GameObject* card = nullptr;
  const float extra = a.moreGames ? 150.0f : 0.0f;
  auto* shell = popup::makeShell(root, "RatePanel", {kRateCard.x, kRateCard.y + extra}, card);
  // Positions count from the card's centre, so a taller card needs its rows moved up by half the
  // growth. With extra = 150 the title sits at 75 + 520 = 595 under an edge at 725; without it, at
  // 520 under an edge at 650. The distance is 130 both ways.
  const float top = extra / 2;
  socialLabel(card, "Title", "rate_title", {0, top + 520, 0}, {800, 130}, 70, menu::kCream, false);
  socialLabel(card, "Body", "rate_body", {0, top + 350, 0}, {800, 200}, 44, menu::kWhite, true);
  starRow(card, {0, top + 170, 0});
  socialButton(card, "RateLike", "button_wide", "rate_like", {0, top - 20, 0}, {720, 170}, 58, a.like);
  socialButton(card, "RateNormal", "button_wide_secondary", "rate_normal", {0, top - 200, 0}, {720, 140}, 50, a.normal);
  socialButton(card, "RateBad", "button_wide_secondary", "rate_bad", {0, top - 360, 0}, {720, 140}, 50, a.bad);
  // The next free row. With More games it goes at 75 - 510 = -435 and Close at -585; without it
  // Close takes -510. Close stays 140 above the card's lower edge in both cases.
  float y = top - 510;
  if (a.moreGames) {
    socialButton(card, "MoreGames", "button_wide_secondary", "more_games", {0, y, 0}, {560, 120}, 44, a.moreGames);
    y -= 150;
  }
  socialButton(card, "RateClose", "button_wide_secondary", "rate_close", {0, y, 0}, {460, 110}, 42, a.close);
  // The back key gets a copy of the Close button's callback, so both ways out do the same and
  // neither depends on the answers struct, which is gone once the panel is built.
  shell->addComponentConfigured<PopUpBackKey>([&](PopUpBackKey& b) { b.onBack = a.close; });
  // Built hidden; the controller that receives the shell decides when it shows.
  shell->setActive(false);
  return shell;
}

void createSocialTable() {
  eng::createObject("LanguageManagerSocial")
      ->addComponentConfigured<LanguageManagerSocial>([](LanguageManagerSocial& m) {
        m.useDeviceLanguage = true;
        m.defaultFont = fonts::kDefault;
        // Each font is listed with the language names that use it. Traditional Chinese takes two
        // names, so plain "Chinese" gets that face and not the simplified one.
        m.specialFonts = {
            {fonts::kSimplifiedChinese, {"ChineseSimplified"}},
            {fonts::kTraditionalChinese, {"ChineseTraditional", "Chinese"}},
            {fonts::kJapanese, {"Japanese"}},
            {fonts::kKorean, {"Korean"}},
            {fonts::kArabic, {"Arabic"}},
        };
      });
}

void createPromptedRatePanel() {
  auto* root = popup::makeOverlay("SocialSystem");
  // The controller is made before its panel because the button callbacks capture its pointer; the
  // finished panel is then handed back to it.
  auto* social = root->addComponentConfigured<FenwrightSocial::SocialSystem>([](FenwrightSocial::SocialSystem& s) {
    s.shareLinkAndroid = build::storePagePrefix;
    // The fields named for Android carry this build's own store settings: here the AppStream id,
    // and above it the store page prefix.
    s.androidPackageName = build::appStreamId;
    s.email = build::feedbackEmail;
    s.gamePage = build::gamePage;
    s.shareStoreLine = build::shareStoreLine;
  });
  // The null last entry leaves moreGames empty, so this panel has no More games button and keeps
  // the 1300 height.
  social->rateCanvasAndroid =
      ratePanel(root, {[social] { social->LikeButtonClick(); }, [social] { social->NormalButtonClick(); },
                       [social] { social->BadButtonClick(); }, [social] { social->CloseRatePanel(); }, nullptr});
  eng::createObject("RatePopUpManager")
      ->addComponentConfigured<FenwrightSocial::RatePopUpManager>([](FenwrightSocial::RatePopUpManager& r) {
        r.firstPopupTarget = kFirstPrompt;
        r.secondPopupTarget = kLaterPrompts;
      });
}

void createMenuRatePanel() {
  auto* root = popup::makeOverlay("RatePlugin");
  auto* plugin = root->addComponentConfigured<Fenwright_Rate::RatePlugin>([](Fenwright_Rate::RatePlugin& r) {
    r.shareLinkAndroid = build::storePagePrefix;
    r.androidPackageName = build::appStreamId;
    r.email = build::feedbackEmail;
  });
  // Shares the overlay with the plugin but is a separate component; only the More games button
  // reaches it, and pressing that does not close the panel here.
  auto* more = root->addComponentConfigured<Fenwright_Rate::MoreApps>(
      [](Fenwright_Rate::MoreApps& m) { m.developerPage = build::developerPage; });
  // The answers leave the panel open by themselves; here every answer also puts it away.
  auto answerThenClose = [plugin](void (Fenwright_Rate::RatePlugin::*answer)()) {
    // Captures by value: the returned callback runs on a press, long after answerThenClose and its
    // argument are gone.
    return [plugin, answer] {
      (plugin->*answer)();
      plugin->CloseRatePanel();
    };
  };
  // Close is passed unwrapped, since wrapping it would close the panel twice. The fifth callback
  // makes this the taller card, 1300 + 150 = 1450.
  plugin->rateCanvas = ratePanel(root, {answerThenClose(&Fenwright_Rate::RatePlugin::LikeButtonClick),
                                        answerThenClose(&Fenwright_Rate::RatePlugin::NormalButtonClick),
                                        answerThenClose(&Fenwright_Rate::RatePlugin::BadButtonClick),
                                        [plugin] { plugin->CloseRatePanel(); }, [more] { more->OnClick(); }});
}

void createShareChooser() {
  auto* root = popup::makeOverlay("ShareChooser");
  auto* chooser = root->addComponentConfigured<FenwrightSocial::ShareChooser>(
      [](FenwrightSocial::ShareChooser& c) { c.confirmationSeconds = kCopiedSeconds; });
  eng::GameObject* card = nullptr;
  auto* shell = popup::makeShell(root, "SharePanel", {860, 820}, card);
  // Title and message use the plain label because their text is not a key of the string table.
  chooser->title = plainLabel(card, "Title", {0, 300, 0}, {760, 120}, 68, menu::kCream, false);
  chooser->message = plainLabel(card, "Message", {0, 170, 0}, {760, 90}, 30, menu::kMutedCream, true);
  socialButton(card, "ShareCopy", "button_wide", "share_copy", {0, 20, 0}, {620, 160}, 54,
               [chooser] { chooser->Copy(); });
  socialButton(card, "ShareEmail", "button_wide", "share_email", {0, -160, 0}, {620, 160}, 54,
               [chooser] { chooser->Email(); });
  socialButton(card, "ShareClose", "button_wide_secondary", "share_close", {0, -320, 0}, {460, 110}, 42,
               [chooser] { chooser->Close(); });
  // The chooser needs the panel, the two texts and the confirmation band; they are assigned here,
  // once the component exists, because the buttons between them capture its pointer.
  chooser->panel = shell;
  shell->addComponentConfigured<PopUpBackKey>(
      [chooser](PopUpBackKey& b) { b.onBack = [chooser] { chooser->Close(); }; });
  shell->setActive(false);

  // The confirmation: a band near the bottom that lets presses through to the screen under it.
  auto* toast = menu::makeRect(root, "ShareCopied", menu::kBottom, {0, 620, 0}, {900, 130});
  toast->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
    i.color = eng::Color::hex(0x0B131B, 0.85f);
    i.raycastTarget = false;
  });
  socialLabel(toast, "Label", "share_copied", {0, 0, 0}, {840, 110}, 44, menu::kWhite, false);
  chooser->confirmation = toast;
  toast->setActive(false);
}

}  // namespace

void createSocialManagers() {
  // One check stands for the whole group, as the four steps below are made together. A manager
  // added here is skipped along with them on a second start-up.
  if (FenwrightSocial::SocialSystem::Instance) return;
  // The string table comes first, ahead of the panels whose labels and buttons carry its keys.
  createSocialTable();
  createPromptedRatePanel();
  createMenuRatePanel();
  createShareChooser();
}

eng::GameObject* makeShareButton(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec3 position,
                                 float size, float captionSize) {
  // No callback yet: the press goes to a ShareSystem on the button itself, which can be added only
  // once the button exists.
  auto* b = menu::makeButton(parent, name, menu::sprite("share"), anchor, position, {size, size}, nullptr);
  auto* share = b->addComponent<FenwrightSocial::ShareSystem>();
  menu::onClick(b, [share] { share->ShareGame(); });
  if (captionSize > 0) {
    // The caption is a sibling of the button with the same anchor, so hiding or moving the button
    // later leaves it behind. Its upper edge meets the button's lower one: with size 200 and
    // captionSize 40 its centre is 100 + 40 = 140 below the button's, and its height is 80.
    auto* caption =
        menu::makeRect(parent, name + "Caption", anchor, {position.x, position.y - size * 0.5f - captionSize, 0},
                       {size + 100, captionSize * 2});
    caption->addComponentConfigured<eng::UiText>([&](eng::UiText& t) {
      t.fontSize = captionSize;
      t.color = menu::kCream;
    });
    caption->addComponentConfigured<TranslatedTextSocial>([](TranslatedTextSocial& t) { t.key = "share"; });
  }
  // Only the button is returned; the caption can be told apart by its name, the button's with
  // "Caption" added.
  return b;
}
