/*
 * Turns manifest text into checked pack orders and back, and computes the identity by which those
 * orders list a level. Parsing stops at the first broken rule and gives a whole manifest or
 * nothing, so one that came from it has rising versions and no identity twice in a pack. The
 * writer checks nothing: orders that break those rules are written as they stand and refused on
 * the next read.
 */
#include "core/rules/PackManifest.h"

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

// Hashes decimal text rather than raw ints, so the width and byte order of int play no part. The
// separators keep neighbouring numbers apart: without them the cells 1, 12 and 11, 2 would feed in
// the same bytes.
std::string levelIdentity(const LevelData& level) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](const std::string& text) {
    for (unsigned char c : text) {
      h ^= c;
      h *= 0x100000001b3ull;
    }
  };
  mix(std::to_string(level.LevelGrid) + ":");
  for (int id : level.GridPos) mix(std::to_string(id) + ",");
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

// The pointer reaches into `packs`, so it must not outlive this order or the pack's entry.
const std::vector<std::string>* PackOrder::levelsOf(const std::string& pack) const {
  const auto it = packs.find(pack);
  return it == packs.end() ? nullptr : &it->second;
}

const PackOrder* PackManifest::find(int version) const {
  for (const PackOrder& o : orders)
    if (o.version == version) return &o;
  return nullptr;
}

std::optional<PackManifest> parsePackManifest(const std::string& text, std::string* why) {
  auto fail = [why](const std::string& problem) -> std::optional<PackManifest> {
    if (why) *why = problem;
    return std::nullopt;
  };
  // With exceptions turned off, broken text comes back as a discarded value and is refused through
  // `fail`.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  const auto orders = doc.find("orders");
  if (orders == doc.end() || !orders->is_array()) return fail("no \"orders\" list");
  if (orders->size() > kMaxPackOrders) return fail("more than " + std::to_string(kMaxPackOrders) + " orders");
  PackManifest manifest;
  for (const auto& o : *orders) {
    if (!o.is_object() || !o.contains("version") || !o["version"].is_number_integer() || !o.contains("packs") ||
        !o["packs"].is_object())
      return fail("an order without a whole-number \"version\" and a \"packs\" object");
    // Read as 64 bits and range-checked before the narrowing to int, so 4294967297 is refused
    // instead of wrapping to 1.
    const auto version = o["version"].get<std::int64_t>();
    if (version < 1 || version > 1'000'000) return fail("version " + std::to_string(version) + " out of range");
    if (!manifest.orders.empty() && version <= manifest.orders.back().version) return fail("versions do not rise");
    if (o["packs"].size() > kMaxPacksPerOrder) return fail("too many packs in version " + std::to_string(version));
    PackOrder order;
    order.version = static_cast<int>(version);
    for (auto it = o["packs"].begin(); it != o["packs"].end(); ++it) {
      const std::string where = "version " + std::to_string(version) + ", pack " + it.key();
      if (!it.value().is_array() || it.value().size() > kMaxLevelsPerPack)
        return fail(where + ": not a list of identities");
      std::vector<std::string> ids;
      // The set only spots repeats; `ids` keeps the listed order, which is the level numbering.
      std::set<std::string> seen;
      for (const auto& id : it.value()) {
        if (!id.is_string() || id.get<std::string>().empty() || id.get<std::string>().size() > 64)
          return fail(where + ": an identity that is not a short string");
        if (!seen.insert(id.get<std::string>()).second)
          return fail(where + ": identity " + id.get<std::string>() + " twice");
        ids.push_back(id.get<std::string>());
      }
      order.packs[it.key()] = std::move(ids);
    }
    manifest.orders.push_back(std::move(order));
  }
  return manifest;
}

std::string writePackManifest(const PackManifest& manifest) {
  std::string out = "{\n  \"orders\": [";
  for (std::size_t k = 0; k < manifest.orders.size(); ++k) {
    const PackOrder& o = manifest.orders[k];
    out += std::string(k ? "," : "") + "\n    {\n      \"version\": " + std::to_string(o.version) +
           ",\n      \"packs\": {";
    std::size_t p = 0;
    for (const auto& [pack, ids] : o.packs) {
      // The dump adds the quotes and escapes, and throws on a name that is not valid UTF-8.
      out += std::string(p++ ? "," : "") + "\n        " + nlohmann::json(pack).dump() + ": [";
      for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? ", " : "") + nlohmann::json(ids[i]).dump();
      out += "]";
    }
    out += "\n      }\n    }";
  }
  out += "\n  ]\n}\n";
  return out;
}
