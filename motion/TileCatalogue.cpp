// Tile templates from the catalogue file. Sprites come from "Sprites/<name>"; the pipe drawing is
// a light-grey image tinted teal here, so the solution overlay can retint it red.
#include "motion/TileCatalogue.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "core/model/Tile.h"
#include "core/rules/TileFlagsJson.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "motion/SplineDataHolder.h"

namespace {

using nlohmann::json;

constexpr eng::Color kPipeTint = eng::Color::hex(0x2A9D8F);

bool flagOf(const json& entry, const char* key, bool fallback) {
  auto it = entry.find(key);
  return (it != entry.end() && it->is_boolean()) ? it->get<bool>() : fallback;
}

std::string textOf(const json& entry, const char* key) {
  auto it = entry.find(key);
  return (it != entry.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

eng::SpriteAsset spriteOf(const std::string& name) {
  return name.empty() ? eng::SpriteAsset{} : eng::Resources::loadSprite("Sprites/" + name);
}

eng::GameObject* spriteChild(eng::GameObject* parent, const char* name, const std::string& sprite, eng::Color tint,
                             int order) {
  eng::GameObject* child = eng::World::current().createObject(name, parent, true);
  child->addComponentConfigured<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
    r.sprite = spriteOf(sprite);
    r.color = tint;
    r.sortingOrder = order;
  });
  return child;
}

// The page's copy of the catalogue (scripts/web/tiles.py) holds a curve's points as one string,
// eight hexadecimal digits of float bits a number, x y z a point: one JSON value per curve instead
// of four per point. Anything else in the string leaves the curve empty.
SplinePoints pointsOfBits(const std::string& text, std::size_t index) {
  SplinePoints points;
  constexpr std::size_t kPoint = 24;
  if (text.size() % kPoint != 0) {
    eng::engineLog("tiles: entry " + std::to_string(index) + " has a cut point string");
    return points;
  }
  points.reserve(text.size() / kPoint);
  float v[3] = {};
  for (std::size_t at = 0; at < text.size(); at += kPoint) {
    for (int k = 0; k < 3; ++k) {
      std::uint32_t bits = 0;
      const char* from = text.data() + at + 8 * k;
      const auto [end, ec] = std::from_chars(from, from + 8, bits, 16);
      if (ec != std::errc() || end != from + 8) {
        eng::engineLog("tiles: entry " + std::to_string(index) + " has a point string that is not hexadecimal");
        return {};
      }
      std::memcpy(&v[k], &bits, sizeof bits);
    }
    points.push_back({v[0], v[1], v[2]});
  }
  return points;
}

SplinePoints pointsOf(const json& curve, std::size_t index) {
  SplinePoints points;
  auto it = curve.find("points");
  if (it != curve.end() && it->is_string()) return pointsOfBits(it->get_ref<const std::string&>(), index);
  if (it == curve.end() || !it->is_array()) return points;
  for (const json& p : *it) {
    if (!p.is_array() || p.size() < 2) continue;
    const float z = p.size() > 2 && p[2].is_number() ? p[2].get<float>() : 0.0f;
    if (p[0].is_number() && p[1].is_number()) points.push_back({p[0].get<float>(), p[1].get<float>(), z});
  }
  return points;
}

eng::GameObject* makeTemplate(const json& entry, std::size_t index) {
  const bool valid = entry.is_object();
  const json empty = json::object();
  const json& e = valid ? entry : empty;
  std::string name = textOf(e, "name");
  // A damaged entry still takes its place, so every later tile keeps its id.
  if (name.empty()) name = "Missing" + std::to_string(index);
  if (!valid) eng::engineLog("tiles: entry " + std::to_string(index) + " is not an object");

  eng::GameObject* tmpl = eng::createTemplate(name);
  tmpl->addComponentConfigured<Tile>([&](Tile& t) { t.setFlags(tileFlagsFromJson(e)); });
  tmpl->addComponent<eng::BoxCollider2D>();
  tmpl->addComponentConfigured<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
    r.sprite = spriteOf(textOf(e, "sprite"));
    r.sortingOrder = kTileBaseOrder;
  });
  const std::string pipe = textOf(e, "pipeSprite");
  eng::GameObject* pipeChild = spriteChild(tmpl, "Pipe", pipe, kPipeTint, kTilePipeOrder);
  // A sprite renderer without an image draws a plain rectangle; blank tiles keep the child (the
  // overlay rules expect one) but hidden.
  if (pipe.empty()) pipeChild->setActive(false);
  const std::string booster = textOf(e, "boosterSprite");
  if (!booster.empty()) spriteChild(tmpl, "Booster", booster, eng::Color::white(), kTileMarkOrder);

  const json curve = e.contains("curve") && e["curve"].is_object() ? e["curve"] : json::object();
  tmpl->addComponentConfigured<SplineDataHolder>([&](SplineDataHolder& h) {
    h.degrees = curve.contains("degrees") && curve["degrees"].is_number() ? curve["degrees"].get<float>() : 0.0f;
    h.reverse = flagOf(curve, "reverse", false);
    SplinePoints points = pointsOf(curve, index);
    // Every curve holds at least one point; a tile without one rests the ball at its centre.
    if (points.empty()) points.push_back({0.5f, 0.5f, 0});
    h.push(points);
  });
  return tmpl;
}

}  // namespace

std::vector<eng::GameObject*> loadTileTemplates(const std::string& text) {
  return loadTileTemplatesFromJson(json::parse(text, nullptr, /*allow_exceptions=*/false));
}

std::vector<eng::GameObject*> loadTileTemplatesFromJson(const json& j) {
  std::vector<eng::GameObject*> templates;
  if (!j.is_array()) {
    eng::engineLog("tiles: the catalogue is not a JSON array");
    return templates;
  }
  templates.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) templates.push_back(makeTemplate(j[i], i));
  return templates;
}

std::vector<eng::GameObject*> loadTileTemplatesFromResources() {
  std::optional<std::string> text = eng::Resources::loadText("tiles");
  if (!text) {
    eng::engineLog("tiles: assets/tiles.json is missing");
    return {};
  }
  return loadTileTemplates(*text);
}
