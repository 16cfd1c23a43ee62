// User-interface widgets on screen-space canvases.
//
// Layout: a UI object's UiRect places it relative to its parent's rectangle (the screen for a
// Canvas): the anchor is a point of the parent rect (0..1 each way, (0,0) lower left), the object's
// local position is an offset from it in canvas units, pivot is the point of the object's own rect
// that sits there. Canvas units are pixels of a 1080 × 1920 reference screen scaled by
// min(screenW / 1080, screenH / 1920), so a layout holds from tall phones to tablets.
// Drawing: canvases draw after the world, by Canvas::sortingOrder, each depth first in child order.
// Input: a press on a raycast target (images, texts with raycastTarget) is taken by the UI, and
// Input::pointerOverUi() answers true for that press's frames.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "platform/Types.h"

namespace eng {

inline constexpr float kCanvasReferenceWidth = 1080;
inline constexpr float kCanvasReferenceHeight = 1920;

class Canvas : public Cloneable<Canvas> {
 public:
  int sortingOrder = 0;
  // Canvas units per screen pixel inverse: screen pixels per canvas unit for the current screen.
  static float scaleFactor();
};

class UiRect : public Cloneable<UiRect> {
 public:
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};  // canvas units
  // When set, the rect stretches to its parent's rect (minus inset on each side) and anchor/size
  // are ignored.
  bool stretch = false;
  float inset = 0;
  // With stretch: the whole screen, under a phone's cut-out and home bar too, where every other
  // rect keeps to the safe area (backdrops, dim layers and fades, which leave no band uncovered).
  bool bleed = false;

  // Screen rectangle in pixels, origin lower left (x, y = lower left corner).
  plat::RectF screenRect() const;
  bool containsScreenPoint(const Vec3& pixels) const;
};

// Multiplies the alpha of everything below it; interactable false makes its buttons inert;
// blocksRaycasts false lets presses through.
class CanvasGroup : public Cloneable<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class UiImage : public Cloneable<UiImage> {
 public:
  SpriteAsset sprite;  // none: a plain rectangle of color
  Color color = Color::white();
  bool raycastTarget = true;
  bool preserveAspect = false;
};

enum class TextAlign { Left, Center, Right };

// One run of text already in display order for its direction (see localization's bidi split).
struct TextRun {
  std::string text;
  plat::TextDirection direction = plat::TextDirection::LeftToRight;
  std::string script;  // ISO 15924 tag for shaping, empty for the default
};

class UiText : public Cloneable<UiText> {
 public:
  std::string fontFamily = "DejaVu Sans:bold";  // fontconfig pattern
  float fontSize = 48;                          // canvas units
  Color color = Color::white();
  TextAlign align = TextAlign::Center;
  bool wrap = false;        // wrap at the rect's width (words; any character for CJK)
  bool shrinkToFit = true;  // lower the size until the text fits the rect
  bool raycastTarget = false;

  void setText(const std::string& utf8);  // one left-to-right run
  void setRuns(std::vector<TextRun> runs);
  // Turns one line of logical text into its runs in display order: a right-to-left language's
  // shaping and bidi step, handed in by the layer that knows the language.
  using LineOrderer = std::vector<TextRun> (*)(const std::string& logicalLine);
  // Logical text for a label whose lines are put into display order one at a time: the lines are
  // broken in reading order first and each is then ordered on its own, so a wrapped Arabic label
  // reads top to bottom. Reordering the whole text before wrapping would fill the first line with
  // the words that end the sentence.
  void setLogicalText(const std::string& utf8, LineOrderer order);
  const std::string& text() const { return text_; }
  const std::vector<TextRun>& runs() const { return runs_; }
  // The runs drawn for the text unwrapped, each of its lines in display order: runs() itself, or
  // for logical text each line through its orderer (the lines joined by '\n').
  std::vector<TextRun> displayRuns() const;

  // What the last draw laid out, in the unscaled pixels of the rect it was fitted into: each line's
  // text and width, the size the font settled on (below basePixels when it shrank to fit). Empty
  // before the first draw.
  struct Shown {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;
    int height = 0;
    int pixels = 0, basePixels = 0;
    int rectWidth = 0, rectHeight = 0;
  };
  Shown shown() const;

  // Laid-out lines of the last draw (engine-internal cache, rebuilt when the text, font or rect change).
  struct Layout;

 private:
  std::string text_;
  std::vector<TextRun> runs_;
  LineOrderer order_ = nullptr;  // set: runs_ is one run of logical text
  std::uint64_t revision_ = 0;   // bumped by setText/setRuns/setLogicalText
  mutable std::shared_ptr<const Layout> layout_;
  friend struct UiTextLayouter;
};

class UiButton : public Cloneable<UiButton> {
 public:
  struct ColorBlock {
    Color normal = Color::white();
    Color highlighted = Color::hex(0xf2f2f2);
    Color pressed = Color::hex(0xc8c8c8);
    Color disabled = Color::hex(0xc8c8c8, 0.5f);
    bool operator==(const ColorBlock&) const = default;
  };
  bool interactable = true;  // the usable flag
  ColorBlock colors;
  Event<> onClick;  // a click: press and release inside the button, while usable

  // The image tinted by the state colours (this object's UiImage when null).
  UiImage* targetGraphic = nullptr;
  // Is it usable now: interactable and every CanvasGroup above it interactable.
  bool isInteractable() const;
  // Fires onClick as a click would (for scripts and bindings).
  void click();

  UiButton() = default;
  // A copy has no listeners and tints its own image: both would point into the original's tree.
  UiButton(const UiButton& o)
      : Cloneable<UiButton>(o), interactable(o.interactable), colors(o.colors), targetGraphic(nullptr) {}
};

}  // namespace eng
