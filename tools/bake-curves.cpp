// Bakes every tile's ball curve into the catalogue file with the same SplineBaker the designer
// uses: a straight, cap or bent curve, turned with the holder's translate to the tile's openings.
// Everything else in the file is kept as it is; rerunning writes the same bytes.
//
//   pellway-bake-curves [--check] [catalogue.json]     (default: the source tree's assets/tiles.json)
//   --check  compares instead of writing; exit status 1 when the file is not what the tool bakes.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/CommandLine.h"
#include "core/rules/TileFlagsJson.h"
#include "engine/World.h"
#include "motion/SplineBaker.h"
#include "motion/SplineDataHolder.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/TextFile.h"

namespace {

using Json = nlohmann::ordered_json;

// Points per section of the baker; the game's crossing speed follows from it (150 points for a
// straight, 90 for a cap, 180 for a bend).
constexpr int kPrecision = 60;

int openings(const TileFlags& f) { return int(f.top) + int(f.left) + int(f.right) + int(f.bottom); }

struct Bake {
  std::string shape;  // "point", "cap", "line", "bend"
  int degrees = 0;
  bool reverse = false;
  SplinePoints points;
};

// The curve of one catalogue entry: its shape follows from its openings, its turn from which ones.
Bake bakeEntry(const Json& entry, eng::GameObject& bench) {
  // The file keeps its member order, so it is read as ordered JSON; the flags are read as the game
  // reads them.
  const TileFlags o = tileFlagsFromJson(nlohmann::json::parse(entry.dump()));
  Bake out;
  out.reverse = o.isStart;

  auto* baker = bench.getComponent<SplineBaker>();
  auto* holder = bench.getComponent<SplineDataHolder>();
  baker->precision = kPrecision;

  if (openings(o) == 1) {
    // The cap runs from the bottom edge toward the centre; 90 degrees turns bottom to right.
    out.shape = "cap";
    out.degrees = o.bottom ? 0 : o.right ? 90 : o.top ? 180 : 270;
    baker->BakeCap();
  } else if (openings(o) == 2 && ((o.top && o.bottom) || (o.left && o.right))) {
    out.shape = "line";
    out.degrees = o.top ? 0 : 90;
    baker->BakeLine();
  } else if (openings(o) == 2) {
    // The bend opens bottom and right: up the middle a third of the way, a quarter turn about the
    // centre, then out to the right. Equal thirds keep the ball's step nearly even along the curve;
    // the end lies one step beyond the edge so that the last point, which Simulate stops short of
    // `end`, lands on the edge midpoint itself.
    out.shape = "bend";
    out.degrees = (o.bottom && o.right) ? 0 : (o.right && o.top) ? 90 : (o.top && o.left) ? 180 : 270;
    const float third = 1.0f / 3.0f;
    baker->start = {0.5f, 0, 0};
    baker->A = {0.5f, third, 0};
    baker->B = {0.5f, 0.5f, 0};
    baker->C = {1 - third, 0.5f, 0};
    const eng::Vec3 edge{1, 0.5f, 0};
    baker->end = baker->C + (edge - baker->C) * (float(kPrecision) / float(kPrecision - 1));
    baker->Simulate();
    baker->Bake();
    baker->sim = false;
  } else {
    // No pipe (the empty piece, stone, crate): the ball never enters; one point at the centre.
    out.shape = "point";
    holder->push({{0.5f, 0.5f, 0}});
  }
  holder->degrees = float(out.degrees);
  if (out.degrees != 0) holder->translate();
  out.points = *holder->SplineData;
  return out;
}

// --- a pretty printer that keeps one point per line (the file stays readable and diffable) ---

void number(const Json& v, std::string& out) {
  if (v.is_number_float()) {
    float f = v.get<float>();
    if (f == 0) f = 0;  // no "-0"
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    out.append(buf, res.ptr);
  } else {
    out += v.dump();
  }
}

bool flatArray(const Json& v) {
  for (const auto& e : v)
    if (!e.is_primitive()) return false;
  return true;
}

void write(const Json& v, int indent, std::string& out) {
  const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
  if (v.is_object()) {
    if (v.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (!first) out += ",\n";
      first = false;
      out += pad + Json(it.key()).dump() + ": ";
      write(it.value(), indent + 2, out);
    }
    out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "}";
  } else if (v.is_array()) {
    if (v.empty()) {
      out += "[]";
      return;
    }
    if (flatArray(v)) {
      out += "[";
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ", ";
        write(v[i], indent, out);
      }
      out += "]";
      return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) out += ",\n";
      out += pad;
      write(v[i], indent + 2, out);
    }
    out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "]";
  } else if (v.is_number()) {
    number(v, out);
  } else {
    out += v.dump();
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::string path = std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json";
  CLI::App app("Bakes every tile's ball curve into the tile catalogue file; rerunning writes the same bytes.",
               "pellway-bake-curves");
  app.add_flag("--check", check, "compare instead of writing; exit status 1 when the file is not what the tool bakes");
  app.add_option("catalogue", path, "tile catalogue (default the source tree's tiles.json)")->type_name("FILE");
  if (auto status = readCommandLine(app, argc, argv)) return *status;

  const std::string text = plat::readTextFile(path).value_or("");
  Json catalogue = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!catalogue.is_array()) {
    std::cerr << "pellway-bake-curves: " << path << " is not a JSON array of tiles\n";
    return 2;
  }

  plat::BackendConfig config;
  auto backend = plat::makeHeadlessBackend(config);
  eng::World world(backend->platform());
  eng::GameObject* bench = eng::createTemplate("CurveBench");
  bench->addComponent<SplineBaker>();
  bench->addComponent<SplineDataHolder>();

  for (auto& entry : catalogue) {
    if (!entry.is_object()) continue;
    Bake bake = bakeEntry(entry, *bench);
    Json points = Json::array();
    for (const eng::Vec3& p : bake.points) points.push_back(Json::array({p.x, p.y, p.z}));
    Json curve = Json::object();
    curve["shape"] = bake.shape;
    curve["degrees"] = bake.degrees;
    curve["reverse"] = bake.reverse;
    curve["points"] = std::move(points);
    entry["curve"] = std::move(curve);
  }

  std::string out;
  write(catalogue, 0, out);
  out += "\n";

  if (check) {
    if (out == text) return 0;
    std::cerr << "pellway-bake-curves: " << path << " differs from the baked curves; rerun without --check\n";
    return 1;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << out;
  if (!file) {
    std::cerr << "pellway-bake-curves: cannot write " << path << "\n";
    return 2;
  }
  std::cout << "baked " << catalogue.size() << " curves into " << path << "\n";
  return 0;
}
