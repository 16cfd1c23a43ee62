// The report's event counts come from listeners on GameManager's static events, paired with their
// removal in the destructor so a report never outlives its subscriptions.
#include "app/RunReport.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "engine/World.h"
#include "platform/Log.h"

namespace {

// Each event with its name; the operation key tells the report's listeners apart.
template <class F>
void forEachGameEvent(F&& f) {
  f("OnLevelWin", GameManager::OnLevelWin, 1);
  f("OnPackFinish", GameManager::OnPackFinish, 2);
  f("OnLevelChange", GameManager::OnLevelChange, 3);
  f("OnDragStart", GameManager::OnDragStart, 4);
  f("OnLevelLoaded", GameManager::OnLevelLoaded, 5);
  f("OnBallFinish", GameManager::OnBallFinish, 6);
  f("OnTileMove", GameManager::OnTileMove, 7);
  f("OnBallRolling", GameManager::OnBallRolling, 8);
  f("OnBallAccelero", GameManager::OnBallAccelero, 9);
  f("TilePop", GameManager::TilePop, 10);
  f("OnBallOnAcceleroTile", GameManager::OnBallOnAcceleroTile, 11);
  f("OnHintUsed", GameManager::OnHintUsed, 12);
}

}  // namespace

RunReport::RunReport() {
  forEachGameEvent([this](const char* name, auto& event, std::size_t key) {
    using E = std::decay_t<decltype(event)>;
    if constexpr (std::is_same_v<E, GameManager::LevelEvent>)
      event.add(this, key, [this, name](int, const std::string&) { ++counts_[name]; });
    else
      event.add(this, key, [this, name] { ++counts_[name]; });
  });
}

RunReport::~RunReport() {
  forEachGameEvent([this](const char*, auto& event, std::size_t key) { event.remove(this, key); });
}

std::string RunReport::toJson(eng::World& world) const {
  nlohmann::json report = nlohmann::json::object();
  report["scene"] = world.activeSceneName();
  report["frames"] = world.frameCount();
  nlohmann::json prefs = nlohmann::json::object();
  if (auto* store = world.platform().prefs)
    for (const auto& [key, value] : store->all()) std::visit([&](const auto& v) { prefs[key] = v; }, value);
  report["prefs"] = prefs;
  nlohmann::json events = nlohmann::json::object();
  for (const auto& [name, count] : counts_) events[name] = count;
  report["events"] = events;
  report["log"] = plat::EngineLog::lines();
  return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool RunReport::write(const std::string& file, eng::World& world) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << toJson(world);
  return static_cast<bool>(out);
}
