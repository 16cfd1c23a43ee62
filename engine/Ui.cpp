// Canvas layout, drawing, the UI's share of pointer input, and text layout. Layout follows the
// rules at the top of Ui.h; text is laid out at the element's unscaled size and the quads are
// scaled afterwards, so a scale animation does not re-render its labels every frame.
#include "engine/Ui.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/LineBreak.h"
#include "engine/World.h"
#include "engine/WorldState.h"

namespace eng {

namespace {

// Where a UI element sits on screen (pixels, origin lower left) and what it inherits.
struct UiFrame {
  // Layout never turns this rect: rotation travels beside it and reaches drawQuad as an angle.
  plat::RectF rect;
  // Kept apart from rect because text layout divides it out again to recover the unscaled size.
  float sx = 1, sy = 1;  // accumulated scale of the ancestors and itself
  float alpha = 1;       // product of the CanvasGroup alphas
  bool interactable = true;
  bool blocks = true;
  float rotation = 0;  // accumulated degrees, counter-clockwise
};

// Call this after the parent's values are in f. The flags are and-ed, so a group deeper in the
// tree cannot switch back on what one above switched off. A disabled group changes nothing.
void applyGroup(const GameObject& o, UiFrame& f) {
  if (auto* g = o.getComponent<CanvasGroup>(); g && g->enabled()) {
    f.alpha *= g->alpha;
    f.interactable = f.interactable && g->interactable;
    f.blocks = f.blocks && g->blocksRaycasts;
  }
}

// The screen less what a phone keeps for itself; never less than a pixel either way.
plat::RectF safeRect() {
  // The insets are clamped first, so an oversized one cannot push the corner off the screen. A
  // 1080 × 2400 screen with 100 kept at the top and 60 at the bottom gives {0, 60, 1080, 2240}.
  const plat::SafeInsets in = Screen::safeInsets();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float l = std::clamp(in.left, 0.0f, w), b = std::clamp(in.bottom, 0.0f, h);
  return {l, b, std::max(1.0f, w - l - std::clamp(in.right, 0.0f, w)),
          std::max(1.0f, h - b - std::clamp(in.top, 0.0f, h))};
}

plat::RectF wholeScreen() { return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

// bleed counts only together with stretch; on a fixed-size rect it is ignored.
bool bleeds(const UiRect* r) { return r && r->stretch && r->bleed; }

// A root fills the screen or its safe part whatever its own anchor, size, position or scale say.
// Of its components, the stretch and bleed flags and a CanvasGroup matter here.
UiFrame rootFrame(const GameObject& o) {
  UiFrame f;
  f.rect = bleeds(o.getComponent<UiRect>()) ? wholeScreen() : safeRect();
  applyGroup(o, f);
  return f;
}

// Starts from a copy of the parent's frame, so alpha and flags are inherited before applyGroup
// adds this object's own group. unit is screen pixels per canvas unit.
UiFrame childFrame(const GameObject& o, const UiFrame& p, float unit) {
  UiFrame f = p;
  Vec3 lp = o.localPosition(), ls = o.localScale();
  // The absolute value keeps widths and heights from going negative, so a negative scale sizes the
  // object like the positive one.
  f.sx = p.sx * std::fabs(ls.x);
  f.sy = p.sy * std::fabs(ls.y);
  // The offset uses the parent's scale and not the object's own, so animating an object's scale
  // does not move it.
  float ox = lp.x * unit * p.sx, oy = lp.y * unit * p.sy;
  const UiRect* r = o.getComponent<UiRect>();
  if (!r) {
    // Without a UiRect the object acts as a shifted copy of its parent's rect. Its own scale does
    // not resize that rect but still reaches its children through sx and sy.
    f.rect = {p.rect.x + ox, p.rect.y + oy, p.rect.w, p.rect.h};
  } else if (r->stretch) {
    // bleed swaps the parent's rect for the whole screen, however deep the object sits.
    const plat::RectF base = r->bleed ? wholeScreen() : p.rect;
    float ix = r->inset * unit * p.sx, iy = r->inset * unit * p.sy;
    float bw = std::max(0.0f, base.w - 2 * ix), bh = std::max(0.0f, base.h - 2 * iy);
    // The pivot point is fixed before the object's scale is applied, so the rect shrinks or grows
    // about it. With base 1000 wide at x 0, a scaled inset of 50, pivot 0.5 and scale 0.5: bw is
    // 900, pivotX 500, w 450, and the left edge lands at 275.
    float pivotX = base.x + ix + r->pivot.x * bw, pivotY = base.y + iy + r->pivot.y * bh;
    float w = bw * std::fabs(ls.x), h = bh * std::fabs(ls.y);
    f.rect = {pivotX - r->pivot.x * w + ox, pivotY - r->pivot.y * h + oy, w, h};
  } else {
    // Anchor point plus offset, then the pivot is laid on it. A parent 1080 wide at x 0, anchor
    // 0.5, size 100, unit and scale 1, pivot 0.5 and no offset give a left edge of 540 - 50 = 490.
    float ax = p.rect.x + r->anchor.x * p.rect.w + ox, ay = p.rect.y + r->anchor.y * p.rect.h + oy;
    float w = r->size.x * unit * f.sx, h = r->size.y * unit * f.sy;
    f.rect = {ax - r->pivot.x * w, ay - r->pivot.y * h, w, h};
  }
  f.rotation = p.rotation + o.localRotationZ();
  applyGroup(o, f);
  return f;
}

// The search starts at the parent, so a canvas does not count itself. A disabled canvas above
// still counts.
bool hasCanvasAbove(const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return true;
  return false;
}

// Climbs to the topmost canvas, or to an object without a parent, and applies childFrame on the
// way back down. These are the steps walk takes from above, so keep the two in agreement or
// screenRect will differ from what is drawn.
UiFrame frameOf(const GameObject& o, float unit) {
  const GameObject* p = o.parent();
  if (!p || (o.getComponent<Canvas>() && !hasCanvasAbove(o))) return rootFrame(o);
  return childFrame(o, frameOf(*p, unit), unit);
}

// All four edges are inclusive, so a point on an edge shared by two rects lies in both; hitTest
// then keeps the one drawn later.
bool contains(const plat::RectF& r, float x, float y) {
  return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
}

template <class F>
void walk(GameObject& o, const UiFrame& f, float unit, F& visit) {
  // The parent is visited before its children, which puts children on top when drawing and lets
  // them win in hitTest.
  visit(o, f);
  // No game code runs while a canvas is walked (drawing and hit tests only), so the children
  // cannot change under the loop and need no copy.
  for (auto* k : o.children())
    if (k->activeSelf() && World::State::alive(*k)) walk(*k, childFrame(*k, f, unit), unit, visit);
}

// Root canvases in drawing order (sortingOrder, ties in creation order), into the world's scratch
// list. An insertion sort is stable like std::stable_sort without its temporary buffer, and a
// screen has only a handful of canvases.
const std::vector<Canvas*>& rootCanvases(World::State& s) {
  // The returned list is shared scratch: the next call clears it, so a caller must finish its loop
  // before anything calls this again.
  std::vector<Canvas*>& out = s.rootCanvasScratch;
  out.clear();
  for (auto* c : s.canvases)
    if (c->isActiveAndEnabled() && !hasCanvasAbove(c->gameObject())) out.push_back(c);
  // The strict comparison leaves equal orders where they were. Orders 5, 0, 5 become 0, 5, 5 with
  // the two fives in their former sequence.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    std::size_t j = i;
    for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
  return out;
}

Color mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The topmost raycast target under the point, or null.
GameObject* hitTest(World::State& s, float x, float y) {
  float unit = Canvas::scaleFactor();
  GameObject* hit = nullptr;
  // Objects come in drawing order and each match overwrites the last, so the final one is topmost.
  // Alpha is not looked at: a fully faded image still takes presses unless a group clears
  // blocksRaycasts.
  auto visit = [&](GameObject& o, const UiFrame& f) {
    if (!f.blocks || !contains(f.rect, x, y)) return;
    auto* img = o.getComponent<UiImage>();
    auto* txt = o.getComponent<UiText>();
    if ((img && img->enabled() && img->raycastTarget) || (txt && txt->enabled() && txt->raycastTarget)) hit = &o;
  };
  for (auto* c : rootCanvases(s)) {
    GameObject& root = c->gameObject();
    walk(root, rootFrame(root), unit, visit);
  }
  return hit;
}

// A press on a label or icon inside a button climbs to the nearest enabled button. One that is not
// interactable ends the climb too, so the press does not pass to a button further up.
UiButton* buttonFor(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent())
    if (auto* b = o->getComponent<UiButton>(); b && b->enabled()) return b;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- widgets

float Canvas::scaleFactor() {
  // Measured on the safe area, not the whole screen. A safe area of 1080 × 2240 gives min(1, 1.17)
  // = 1; one of 540 × 1200 gives min(0.5, 0.625) = 0.5.
  const plat::RectF safe = safeRect();
  float w = safe.w, h = safe.h;
  float s = std::min(w / kCanvasReferenceWidth, h / kCanvasReferenceHeight);
  return s > 0 ? s : 1;
}

// Worked out afresh from the ancestors on every call, so it follows moves and screen changes at
// once.
plat::RectF UiRect::screenRect() const { return frameOf(gameObject(), Canvas::scaleFactor()).rect; }

bool UiRect::containsScreenPoint(const Vec3& pixels) const { return contains(screenRect(), pixels.x, pixels.y); }

void UiText::setText(const std::string& utf8) {
  text_ = utf8;
  runs_ = {TextRun{utf8, plat::TextDirection::LeftToRight, ""}};
  // Back to plain text: an orderer left from setLogicalText would otherwise reorder the new text.
  order_ = nullptr;
  // The cached layout compares this number; without the bump the label would keep its old lines.
  ++revision_;
}

// The runs arrive in display order, so text_ becomes their joined display text. An empty list
// makes a label that draws nothing.
void UiText::setRuns(std::vector<TextRun> runs) {
  runs_ = std::move(runs);
  text_.clear();
  for (auto& r : runs_) text_ += r.text;
  order_ = nullptr;
  ++revision_;
}

std::vector<TextRun> UiText::displayRuns() const {
  if (!order_) return runs_;
  std::vector<TextRun> out;
  // The <= lets empty text, or the empty line after a final '\n', still go through the orderer
  // once.
  for (std::size_t start = 0; start <= text_.size();) {
    const std::size_t nl = text_.find('\n', start);
    // The break is added to the last run of the lines before it. If the orderer gave no runs so
    // far, an empty run is made to carry it. For "ab\ncd" the '\n' follows the runs of "ab",
    // before those of "cd".
    if (start > 0) {
      if (out.empty()) out.push_back({});
      out.back().text += '\n';
    }
    for (TextRun& r : order_(text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start)))
      out.push_back(std::move(r));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

void UiText::setLogicalText(const std::string& utf8, LineOrderer order) {
  // Must come before order_ is set, since setText clears it. Its revision bump covers the new
  // orderer as well.
  setText(utf8);
  order_ = order;
}

bool UiButton::isInteractable() const {
  if (!interactable) return false;
  // A button not attached to an object has no groups above it, so its own flag decides.
  if (!attached()) return true;
  // Begins at the button's own object, so a CanvasGroup beside the button counts too.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* g = o->getComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

void UiButton::click() {
  if (!isInteractable() || !isActiveAndEnabled()) return;
  guarded(&gameObject(), "onClick", [&] { onClick.invoke(); });
}

// ---------------------------------------------------------------- pointer

UiButton* World::State::buttonAt(float x, float y) { return buttonFor(hitTest(*this, x, y)); }

// A click spans frames: the press remembers a button, later frames show it pressed while the
// pointer is over it, and the release fires it. Press and release are tested separately and in
// this order, so both arriving in one frame still make a click.
void World::State::handlePointer() {
  // Done before the new press is read, so a press starting in this very frame can set the flag
  // again.
  if (clearUiPressNextFrame) {
    pressTakenByUi = false;
    clearUiPressNextFrame = false;
  }
  // Decided anew each frame, so sliding off the button drops the pressed tint and sliding back
  // restores it.
  pressedVisual = nullptr;
  float x = input.pointerX, y = input.pointerY;
  if (input.pressed[0]) {
    GameObject* hit = hitTest(*this, x, y);
    // Any raycast target takes the press, button or not, so a plain panel also keeps it from the
    // game.
    pressTakenByUi = hit != nullptr;
    // Forgets the former press first; a press beside any usable button must leave nothing for the
    // release to fire.
    pressedButton = nullptr;
    if (auto* b = buttonFor(hit); b && b->isInteractable() && b->isActiveAndEnabled()) pressedButton = b;
  }
  if (input.released[0]) {
    if (UiButton* pressed = pressedButton.get()) {
      // Cleared before the listeners run, so a handler finds no press pending.
      pressedButton = nullptr;
      UiButton* under = buttonFor(hitTest(*this, x, y));
      // The release must land on the same button, and the button is checked again because it may
      // have become unusable while held.
      if (under == pressed && pressed->isInteractable() && pressed->isActiveAndEnabled())
        guarded(&pressed->gameObject(), "onClick", [&] { pressed->onClick.invoke(); });
    }
    // The flag stays up through the release frame, so game code still sees that release as the
    // UI's, and falls at the start of the next call.
    if (pressTakenByUi) clearUiPressNextFrame = true;
  } else if (UiButton* pressed = pressedButton.get(); pressed && input.held[0]) {
    if (buttonFor(hitTest(*this, x, y)) == pressed) pressedVisual = pressed;
  }
}

// ---------------------------------------------------------------- text layout

struct UiText::Layout {
  // What it was built from.
  std::uint64_t revision = 0;
  std::string family;
  int basePx = 0;
  bool wrap = false, shrink = false;
  // The rect with its scale divided out, so scaling the label leaves these, and with them the
  // cached layout, as they were.
  int rectW = 0, rectH = 0;
  // The result, in unscaled pixels.
  struct Segment {
    // One run's share of a line; it is measured and drawn as a single texture.
    std::string text;
    plat::TextDirection dir = plat::TextDirection::LeftToRight;
    std::string script;
    int w = 0, h = 0;
  };
  struct Line {
    std::vector<Segment> segments;
    int w = 0, h = 0;
  };
  // 0 when no font could be had; draw then stops after layout.
  plat::FontId font = 0;
  int px = 0;
  std::vector<Line> lines;
  int totalH = 0;
};

// draw asks layout for the lines. layout reuses the label's cached result or splits the text once
// with tokens, then has lay build lines at one or more sizes until fits accepts one.
struct UiTextLayouter {
  using Layout = UiText::Layout;

  struct Token {
    std::string text;
    // Index into runs_, from which direction and script are looked up when measuring and joining.
    std::size_t run = 0;
    bool newline = false;  // a line break before this token
  };

  // Turns the runs into pieces a line may break between, or whole paragraphs when not wrapping.
  // The end of a run starts no new line; a '\n' does.
  static std::vector<Token> tokens(const UiText& t, bool wrap) {
    std::vector<Token> out;
    for (std::size_t r = 0; r < t.runs_.size(); ++r) {
      const std::string& text = t.runs_[r].text;
      bool rtl = t.runs_[r].direction == plat::TextDirection::RightToLeft;
      std::size_t start = 0;
      bool first = true;
      // The <= gives text that ends in '\n' its last, empty paragraph. "a\n\nb" yields "a", an
      // empty token with newline set, and "b" with newline set: three lines.
      while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::vector<Token> words;
        if (!wrap) {
          if (!para.empty()) words.push_back({para, r, false});
        } else {
          for (auto& piece : lineBreakPieces(para, t.runs_[r].script)) words.push_back({piece, r, false});
          // A right-to-left run comes in display order; lines fill in reading order.
          if (rtl) std::reverse(words.begin(), words.end());
        }
        // After the reversal, so the break sits on the word read first. An empty paragraph gets an
        // empty token, or its blank line would vanish.
        if (!first) {
          if (words.empty())
            words.push_back({"", r, true});
          else
            words.front().newline = true;
        }
        for (auto& w : words) out.push_back(std::move(w));
        first = false;
        if (nl == std::string::npos) break;
        start = nl + 1;
      }
    }
    return out;
  }

  // Trims just the outer ends of the line; blanks between segments stay. Blanks left at the ends
  // would count in the width and push centred or right-aligned text aside.
  static void trimLine(std::vector<Layout::Segment>& segs) {
    if (segs.empty()) return;
    auto& last = segs.back().text;
    while (!last.empty() && last.back() == ' ') last.pop_back();
    auto& firstText = segs.front().text;
    std::size_t lead = firstText.find_first_not_of(' ');
    firstText.erase(0, lead == std::string::npos ? firstText.size() : lead);
  }

  // Builds the lines for one font size: opens tokens that are too wide, fills lines up to maxW,
  // joins each line's tokens into segments and measures those.
  static std::vector<Layout::Line> lay(World::State& s, const UiText& t, plat::FontId font, int px,
                                       const std::vector<Token>& toks, bool wrap, int maxW) {
    auto* fonts = s.platform.fonts;
    // Empty text, a missing font service and a failed measurement all give width 0 and height px,
    // so an empty line still takes up room.
    auto measure = [&](const std::string& text, plat::TextDirection dir, const std::string& script, int& w, int& h) {
      w = 0;
      h = px;
      if (text.empty() || !fonts) return;
      if (!fonts->measureText(font, text, dir, script, w, h)) {
        w = 0;
        h = px;
      }
    };
    // A label of logical text is measured as it will be drawn: a word shaped and ordered alone
    // is as wide as in its line, since joining stops at the blank it breaks at.
    auto measureToken = [&](const Token& tok, int& w, int& h) {
      if (!t.order_) return measure(tok.text, t.runs_[tok.run].direction, t.runs_[tok.run].script, w, h);
      w = 0;
      h = px;
      for (const TextRun& r : t.order_(tok.text)) {
        int rw = 0, rh = 0;
        measure(r.text, r.direction, r.script, rw, rh);
        w += rw;
        h = std::max(h, rh);
      }
    };
    // A Japanese phrase wider than the whole line is opened up at its inner breaks, so it wraps
    // there rather than shrinking the label.
    std::vector<Token> opened;
    if (wrap) {
      for (const Token& tok : toks) {
        int w = 0, h = 0;
        measureToken(tok, w, h);
        std::vector<std::string> inner;
        if (w > maxW) inner = lineBreakPieces(tok.text, t.runs_[tok.run].script, LineBreakMode::Characters);
        // A token that cannot be opened stays whole. It then overflows its line, fits refuses the
        // result, and a shrinking label tries a smaller size.
        if (inner.size() < 2) {
          opened.push_back(tok);
          continue;
        }
        // The first piece alone inherits the line break; otherwise each piece would start a line.
        for (std::size_t i = 0; i < inner.size(); ++i) opened.push_back({inner[i], tok.run, i == 0 && tok.newline});
      }
    }
    // The lines below hold pointers into this vector, so it must not change from here on.
    const std::vector<Token>& laid = wrap ? opened : toks;
    // Tokens grouped into lines.
    std::vector<std::vector<const Token*>> lines(1);
    int lineW = 0;
    for (auto& tok : laid) {
      if (tok.newline) {
        lines.emplace_back();
        lineW = 0;
      }
      // An empty token has done its work by starting a line.
      if (tok.text.empty()) continue;
      int w = 0, h = 0;
      if (wrap) measureToken(tok, w, h);
      // A line takes at least one token however wide, so an oversized one leaves no empty line
      // before it. With maxW 100 and widths 60, 30 and 40, the first two share a line at 90 and
      // the third would make 130, so it starts the next.
      if (wrap && !lines.back().empty() && lineW + w > maxW) {
        // The space the token ends on does not count at the end of a line.
        lines.emplace_back();
        lineW = 0;
      }
      lines.back().push_back(&tok);
      lineW += w;
    }
    std::vector<Layout::Line> out;
    for (auto& toksOfLine : lines) {
      Layout::Line line;
      if (t.order_) {
        // The line's words in reading order, without the blanks at its ends, then put into
        // display order as a whole.
        std::string logical;
        for (const Token* tok : toksOfLine) logical += tok->text;
        const std::size_t first = logical.find_first_not_of(' ');
        // The blanks go before ordering, while start and end still mean reading order. For " ab "
        // first is 1 and the last letter is at 2, so two characters are kept.
        logical = first == std::string::npos ? "" : logical.substr(first, logical.find_last_not_of(' ') + 1 - first);
        if (!logical.empty())
          for (TextRun& r : t.order_(logical))
            line.segments.push_back({std::move(r.text), r.direction, std::move(r.script)});
      }
      // Neighbouring tokens of one run are joined into a segment, so they are shaped together.
      // Ordered labels skip this loop; their segments were made above.
      for (std::size_t i = 0; i < toksOfLine.size() && !t.order_;) {
        std::size_t j = i;
        while (j < toksOfLine.size() && toksOfLine[j]->run == toksOfLine[i]->run) ++j;
        const TextRun& r = t.runs_[toksOfLine[i]->run];
        Layout::Segment seg;
        seg.dir = r.direction;
        seg.script = r.script;
        // tokens put the words of a wrapped right-to-left run in reading order; joining them
        // backwards restores display order. A run "C B A" is read A, B, C; a line holding "A" and
        // "B " becomes "B A".
        if (r.direction == plat::TextDirection::RightToLeft && wrap)
          for (std::size_t k = j; k > i; --k) seg.text += toksOfLine[k - 1]->text;
        else
          for (std::size_t k = i; k < j; ++k) seg.text += toksOfLine[k]->text;
        line.segments.push_back(std::move(seg));
        i = j;
      }
      // Before measuring, so the widths leave out the trimmed blanks.
      if (wrap && !t.order_) trimLine(line.segments);
      int h = 0;
      for (auto& seg : line.segments) {
        measure(seg.text, seg.dir, seg.script, seg.w, seg.h);
        line.w += seg.w;
        h = std::max(h, seg.h);
      }
      line.h = h > 0 ? h : px;
      out.push_back(std::move(line));
    }
    return out;
  }

  // An exact fit passes. One line that is too wide refuses the whole layout, as does a total
  // height above maxH.
  static bool fits(const std::vector<Layout::Line>& lines, int maxW, int maxH) {
    int total = 0;
    for (auto& l : lines) {
      if (l.w > maxW) return false;
      total += l.h;
    }
    return total <= maxH;
  }

  static std::shared_ptr<const Layout> layout(World::State& s, const UiText& t, int basePx, int rectW, int rectH) {
    auto& cached = t.layout_;
    // Everything that shapes the lines is compared here. Colour and alignment are absent because
    // draw applies them afterwards. A new property that affects line breaks or size must join this
    // test and the fields stored below.
    if (cached && cached->revision == t.revision_ && cached->family == t.fontFamily && cached->basePx == basePx &&
        cached->wrap == t.wrap && cached->shrink == t.shrinkToFit && cached->rectW == rectW && cached->rectH == rectH)
      return cached;
    auto out = std::make_shared<Layout>();
    out->revision = t.revision_;
    out->family = t.fontFamily;
    out->basePx = basePx;
    out->wrap = t.wrap;
    out->shrink = t.shrinkToFit;
    out->rectW = rectW;
    out->rectH = rectH;
    // The split does not depend on the font size, so the trials below share it.
    auto toks = tokens(t, t.wrap);
    // Each call overwrites the font, size and lines of the one before.
    auto build = [&](int px) {
      out->px = px;
      out->font = s.font(t.fontFamily, px);
      out->lines = lay(s, t, out->font, px, toks, t.wrap, rectW);
    };
    build(basePx);
    if (t.shrinkToFit && !fits(out->lines, rectW, rectH) && basePx > 1) {
      // The largest size that fits, found by halving; 1 pixel when nothing fits.
      int lo = 1, hi = basePx - 1, best = 1;
      // Relies on smaller sizes fitting whenever a larger one does. From base 48 with 30 the
      // largest fit, the trials are 24 (fits), 36, 30 (fits), 33 and 31, leaving best at 30.
      while (lo <= hi) {
        int mid = (lo + hi) / 2;
        build(mid);
        if (fits(out->lines, rectW, rectH)) {
          best = mid;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
      // The last trial is often not the best one, as with 31 above, so the chosen size is laid out
      // again.
      build(best);
    }
    out->totalH = 0;
    for (auto& l : out->lines) out->totalH += l.h;
    cached = out;
    return out;
  }

  static void draw(World::State& s, const UiText& t, const UiFrame& f, float unit) {
    // Also keeps zero scales away from the divisions below.
    if (t.runs_.empty() || f.sx <= 0 || f.sy <= 0 || !s.platform.fonts) return;
    Color colour = t.color;
    colour.a *= f.alpha;
    if (colour.a <= 0) return;
    int basePx = std::max(1, static_cast<int>(std::lround(t.fontSize * unit)));
    // Takes the scale out again: a rect 300 pixels wide at sx 1.5 is laid out as 200.
    int rectW = static_cast<int>(std::lround(f.rect.w / f.sx)), rectH = static_cast<int>(std::lround(f.rect.h / f.sy));
    auto lay = layout(s, t, basePx, rectW, rectH);
    if (!lay->font) return;
    // Unscaled layout placed in the rect, then scaled about the rect's lower left.
    float top = (rectH + lay->totalH) * 0.5f;
    for (auto& line : lay->lines) {
      // y grows upward, so each line steps down from the top of the vertically centred block. With
      // rectH 100, totalH 60 and two lines of 30, top starts at 80 and the lines sit at 50 and 20.
      top -= line.h;
      float x = 0;
      if (t.align == TextAlign::Center)
        x = (rectW - line.w) * 0.5f;
      else if (t.align == TextAlign::Right)
        x = static_cast<float>(rectW - line.w);
      for (auto& seg : line.segments) {
        if (seg.text.empty()) continue;
        TextTexture* tex = s.textTexture(lay->font, seg.text, seg.dir, seg.script);
        if (tex && tex->id) {
          // Centres the texture in the line's height, which may come from a taller segment.
          float y = top + (line.h - tex->h) * 0.5f;
          plat::RectF r{f.rect.x + x * f.sx, f.rect.y + y * f.sy, tex->w * f.sx, tex->h * f.sy};
          s.drawQuad(tex->id, r, f.rotation, colour);
        }
        // Advances by the measured width even when no texture was made, so later segments keep
        // their places.
        x += seg.w;
      }
    }
  }
};

// Reads the layout kept by the last draw, so text set since then does not show here yet.
UiText::Shown UiText::shown() const {
  Shown out;
  if (!layout_) return out;
  out.pixels = layout_->px;
  out.basePixels = layout_->basePx;
  out.rectWidth = layout_->rectW;
  out.rectHeight = layout_->rectH;
  for (const auto& line : layout_->lines) {
    std::string text;
    for (const auto& seg : line.segments) text += seg.text;
    out.lines.push_back(std::move(text));
    out.lineWidths.push_back(line.w);
    out.height += line.h;
  }
  return out;
}

plat::FontId World::State::font(const std::string& family, int sizePixels) {
  auto key = std::make_pair(family, sizePixels);
  if (auto it = fontCache.find(key); it != fontCache.end()) return it->second;
  plat::FontId id = platform.fonts ? platform.fonts->openFont(family, sizePixels) : 0;
  // A failed open is stored as 0 too, so it is not tried again on every draw. Each size has an
  // entry of its own.
  fontCache[key] = id;
  return id;
}

TextTexture* World::State::textTexture(plat::FontId font, const std::string& text, plat::TextDirection dir,
                                       const std::string& script) {
  // Built in a kept buffer: the lookup runs for every label every frame and mostly hits.
  std::string& key = textKeyScratch;
  char fontDigits[24];
  const auto [end, ec] = std::to_chars(fontDigits, fontDigits + sizeof fontDigits, font);
  // The key is font digits, separator, direction letter and script, separator, text. Font 3, left
  // to right, script "Latn" and "Hi" give 3, \x1f, LLatn, \x1f, Hi. The separator after the digits
  // keeps font 1 apart from font 11.
  key.assign(fontDigits, ec == std::errc() ? end : fontDigits);
  key += '\x1f';
  key += dir == plat::TextDirection::RightToLeft ? 'R' : 'L';
  key += script;
  key += '\x1f';
  key += text;
  auto it = textCache.find(key);
  if (it == textCache.end()) {
    TextTexture t;
    // Rendered white and tinted when drawn, so colour and alpha changes reuse the texture.
    if (platform.fonts) t.id = platform.fonts->renderText(font, text, plat::Color8{}, dir, script, t.w, t.h);
    // A failed rendering is stored as well, with id 0, so it is not repeated on each draw while
    // the entry stays in use.
    it = textCache.emplace(key, t).first;
  }
  // evictTextCache goes by this stamp; without it, textures in use would be destroyed.
  it->second.lastUsedFrame = frameCount;
  return &it->second;
}

void World::State::evictTextCache() {
  // Labels that change (move counters, timers) leave old textures behind; two seconds unused at
  // 60 Hz frees them without re-rendering a label that blinks.
  constexpr std::uint64_t kUnusedFrames = 120;
  // Sweeps on every 60th frame, so an entry goes 121 to 180 frames after its last use. Last used
  // at frame 10, it survives the sweep at 120 and goes at 180.
  if (frameCount % 60 != 0) return;
  for (auto it = textCache.begin(); it != textCache.end();) {
    if (frameCount - it->second.lastUsedFrame > kUnusedFrames) {
      // The cache owns the textures, so the texture is destroyed before the entry holding its id
      // is erased.
      if (it->second.id && platform.renderer) platform.renderer->destroyTexture(it->second.id);
      it = textCache.erase(it);
    } else {
      ++it;
    }
  }
}

// ---------------------------------------------------------------- drawing

void World::State::drawCanvases() {
  if (!platform.renderer) return;
  float unit = Canvas::scaleFactor();
  auto& tints = tintScratch;
  tints.clear();
  // Tints are gathered before the walk because a button may colour an image anywhere, including
  // one drawn before the button itself is reached.
  for (auto* b : buttons) {
    if (!b->isActiveAndEnabled()) continue;
    const UiImage* target = b->targetGraphic ? b->targetGraphic : b->gameObject().getComponent<UiImage>();
    if (!target) continue;
    // Disabled wins over pressed, so a button made unusable while held shows as disabled.
    tints.emplace_back(target, !b->isInteractable() ? b->colors.disabled
                                                    : (pressedVisual == b ? b->colors.pressed : b->colors.normal));
  }
  // Two buttons on one image: the later one's tint holds, hence the search from the back.
  auto tintOf = [&](const UiImage* img) -> const Color* {
    for (auto it = tints.rbegin(); it != tints.rend(); ++it)
      if (it->first == img) return &it->second;
    return nullptr;
  };
  auto visit = [&](GameObject& o, const UiFrame& f) {
    // Alpha is a product down the tree, so everything below is skipped by the same test.
    if (f.alpha <= 0) return;
    if (auto* img = o.getComponent<UiImage>(); img && img->enabled()) {
      Color c = img->color;
      if (const Color* tint = tintOf(img)) c = mul(c, *tint);
      c.a *= f.alpha;
      plat::RectF r = f.rect;
      if (img->preserveAspect && img->sprite.valid() && img->sprite.pixelWidth > 0 && img->sprite.pixelHeight > 0) {
        // The largest rect of the sprite's shape that fits, centred. A 200 × 100 sprite in a 300 ×
        // 300 rect has aspect 2, so w is 300, h 150, and it sits 75 above the lower edge.
        float aspect = static_cast<float>(img->sprite.pixelWidth) / static_cast<float>(img->sprite.pixelHeight);
        float w = std::min(r.w, r.h * aspect), h = w / aspect;
        r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
      }
      drawQuad(img->sprite.texture, r, f.rotation, c);
    }
    // Text comes after the image, so a label on the same object lies on top of it.
    if (auto* txt = o.getComponent<UiText>(); txt && txt->enabled()) UiTextLayouter::draw(*this, *txt, f, unit);
  };
  for (auto* c : rootCanvases(*this)) {
    GameObject& root = c->gameObject();
    walk(root, rootFrame(root), unit, visit);
  }
}

}  // namespace eng
