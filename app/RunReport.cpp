// The report's event counts come from listeners on GameManager's static events, paired with their
// removal in the destructor so a report never outlives its subscriptions.
#include "app/RunReport.h"

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "engine/World.h"
#include "platform/SafeFile.h"
#include "platform/Log.h"

namespace {

// Each event with its name; the operation key tells the report's listeners apart.
template <class F>
void forEachGameEvent(F&& f) {
  // The constructor and the destructor both walk this list, so a new event needs just one line
  // here. Its key must differ from the others and be the same on both walks, since removal looks
  // for the key that was used to add.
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
    // Level events pass a number and a string to their listeners, the others pass nothing. The
    // choice has to be made at compile time, because a listener of the wrong shape wouldn't
    // compile. An event gets its entry in counts_ when it is first raised, so one that never
    // happened is absent rather than 0.
    if constexpr (std::is_same_v<E, GameManager::LevelEvent>)
      event.add(this, key, [this, name](int, const std::string&) { ++counts_[name]; });
    else
      event.add(this, key, [this, name] { ++counts_[name]; });
  });
}

// audioSeen_ is how far into the device's growing list the report has read. With 5 seen and 8
// given, calls 5, 6 and 7 are copied with this frame's number. If the next list has only 3, the
// index goes back to 0 and all 3 are taken.
void RunReport::noteAudio(long long frame, const std::vector<plat::AudioCall>& calls) {
  // A device that dropped its record starts over.
  if (calls.size() < audioSeen_) audioSeen_ = 0;
  for (; audioSeen_ < calls.size(); ++audioSeen_) audio_.push_back({frame, calls[audioSeen_]});
}

RunReport::~RunReport() {
  // The listeners hold this, so they must be gone before the object is.
  forEachGameEvent([this](const char*, auto& event, std::size_t key) { event.remove(this, key); });
}

std::string RunReport::toJson(eng::World& world) const {
  nlohmann::json report = nlohmann::json::object();
  report["scene"] = world.activeSceneName();
  report["frames"] = world.frameCount();
  // Made an object at once, so that with no preferences, or no store, the report shows {} and not
  // null.
  nlohmann::json prefs = nlohmann::json::object();
  if (auto* store = world.platform().prefs)
    for (const auto& entry : store->all()) {
      const std::string& key = entry.first;  // a lambda may not capture a structured binding everywhere
      // The visit hands over the value in its own type, so a number stays a number in the JSON.
      std::visit([&](const auto& v) { prefs[key] = v; }, entry.second);
    }
  report["prefs"] = prefs;
  nlohmann::json events = nlohmann::json::object();
  for (const auto& [name, count] : counts_) events[name] = count;
  report["events"] = events;
  nlohmann::json audio = nlohmann::json::array();
  for (const HeardCall& h : audio_) {
    using Op = plat::AudioCall::Op;
    // A new Op needs its name here, or the at() below throws when such a call is in the report.
    static const std::map<Op, const char*> names = {
        {Op::Load, "load"}, {Op::Create, "create"}, {Op::Destroy, "destroy"}, {Op::Play, "play"},
        {Op::Stop, "stop"}, {Op::Pitch, "pitch"},   {Op::Volume, "volume"},   {Op::Loop, "loop"}};
    nlohmann::json c = {{"frame", h.frame}, {"op", names.at(h.call.op)}};
    if (h.call.op != Op::Load) c["player"] = h.call.player;
    if (!h.call.clipFile.empty()) c["clip"] = h.call.clipFile;
    if (h.call.op == Op::Pitch || h.call.op == Op::Volume || h.call.op == Op::Loop) c["value"] = h.call.value;
    audio.push_back(std::move(c));
  }
  report["audio"] = audio;
  report["log"] = plat::EngineLog::lines();
  // Text that isn't valid UTF-8 would make dump throw; with replace the bad bytes become
  // replacement characters and the report is still written.
  return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool RunReport::write(const std::string& file, eng::World& world) const {
  std::string why;
  if (plat::writeWholeFile(file, toJson(world), &why)) return true;
  // The report's text is already made by now, so this line reaches the engine log but not the
  // report itself.
  plat::EngineLog::write("Report: " + why);
  return false;
}
