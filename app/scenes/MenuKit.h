// Building blocks the menu scenes share: canvases, the navy backdrop, translated labels, buttons
// that click, back buttons with their back-key action, star rows. Positions and sizes are canvas
// units of the 1080 x 1920 reference screen; the anchor says which edge an element follows, so a
// layout holds from tall phones to tablets and wide desktop windows.
#pragma once
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "localization/TextFormatting.h"

class KeyPressHandler;

namespace menu {

// Palette of the menus (see the art direction).
inline constexpr eng::Color kWhite = eng::Color::hex(0xFFFFFF);
inline constexpr eng::Color kCream = eng::Color::hex(0xF3E9D2);
inline constexpr eng::Color kMutedCream = eng::Color::hex(0xB9C4CF);
inline constexpr eng::Color kGold = eng::Color::hex(0xF9C74F);
inline constexpr eng::Color kHeader = eng::Color::hex(0x22364A);
inline constexpr eng::Color kHeaderEdge = eng::Color::hex(0x182634);

// Anchors: which point of the parent an element hangs from.
inline constexpr eng::Vec2 kTop{0.5f, 1.0f};
inline constexpr eng::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr eng::Vec2 kCentre{0.5f, 0.5f};
inline constexpr eng::Vec2 kBottom{0.5f, 0.0f};
inline constexpr eng::Vec2 kLeft{0.0f, 0.5f};
inline constexpr eng::Vec2 kRight{1.0f, 0.5f};

eng::SpriteAsset sprite(const std::string& name);  // "Sprites/ui/" + name

// Whether the language of the run reads right to left (Arabic): menus then mirror their rows, the
// back button and the alignment of titles, so the eye starts where the reader starts.
bool rightToLeft();
// x as laid out for a left-to-right reader, mirrored about the centre for a right-to-left one.
float mirroredX(float x);
// An anchor on the left or right edge, swapped for right-to-left readers.
eng::Vec2 mirroredAnchor(eng::Vec2 anchor);

// A scene's root canvas stretched over the screen, with the backdrop gradient as its first child.
eng::GameObject* makeScreen(const std::string& name, int sortingOrder = 0);
// A UI object with a rect placed at an anchor of its parent.
eng::GameObject* makeRect(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec3 position,
                          eng::Vec2 size);
eng::GameObject* makeImage(eng::GameObject* parent, const std::string& name, const eng::SpriteAsset& image,
                           eng::Vec2 anchor, eng::Vec3 position, eng::Vec2 size, bool raycastTarget = false);

struct LabelStyle {
  float fontSize = 56;
  eng::Color color = kWhite;
  eng::TextAlign align = eng::TextAlign::Center;
  Localization::TextFormatting format = Localization::TextFormatting::Unchanged;
  bool wrap = false;
};
// A label whose text comes from the string table by key, in the language's font. A scene built
// without the run's string table (a bare test boot) shows `untranslated` instead.
eng::GameObject* makeLabel(eng::GameObject* parent, const std::string& name, const std::string& key, eng::Vec2 anchor,
                           eng::Vec3 position, eng::Vec2 size, const LabelStyle& style,
                           const std::string& untranslated = "");
// A plain label for text that needs no translation (numbers).
eng::GameObject* makeNumberLabel(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec3 position,
                                 eng::Vec2 size, float fontSize);

// Sets a label to a day as the run's culture writes it short ("Jan 2", "1月2日"), in the
// language's font, shaped for Arabic; the English form without a string table.
void showMonthDay(eng::UiText& label, int year, int month, int day);

// A button with the click sound; onClick may be empty (an inert button).
eng::GameObject* makeButton(eng::GameObject* parent, const std::string& name, const eng::SpriteAsset& face,
                            eng::Vec2 anchor, eng::Vec3 position, eng::Vec2 size, std::function<void()> onClick);
// Binds a click listener under a key of its own.
void onClick(eng::GameObject* button, std::function<void()> action);

// The scene's back-key stack, on its own object so it updates before anything else of the scene.
KeyPressHandler* makeBackKeyHandler();
// The "Back" button at the top left (top right for right-to-left readers) that slides back to target, and the screen's back-key action
// doing the same.
eng::GameObject* makeBackButton(eng::GameObject* screen, KeyPressHandler* handler, const std::string& target);
// The back-key action of a screen element (pushed while it is shown).
enum class BackLeavesGame { No, Yes };
void addBackAction(eng::GameObject* element, KeyPressHandler* handler, std::function<void()> action,
                   BackLeavesGame leaves = BackLeavesGame::No);

// The title bar: a band the colour of the backdrop's top, drawn over lists that scroll under it.
eng::GameObject* makeHeader(eng::GameObject* screen, float heightUnits);

// A template that dies with the current scene: kept under a plain "Templates" object of the scene,
// outside every canvas, so it is neither drawn nor left over after the scene.
eng::GameObject* makeTemplate(const std::string& name);

// The game's logo for the current language (through LogoChanger) and the title under it, at the
// place the start screen and the main menu share.
void placeLogo(eng::GameObject* screen);

// Three star images in a row, empty; returns the row.
eng::GameObject* makeStarRow(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec3 position,
                             float starSize, float gap, eng::GameObject* stars[3]);

}  // namespace menu
