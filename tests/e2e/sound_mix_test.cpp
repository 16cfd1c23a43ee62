// The sound mix as a player hears it: the built game plays a booster level headless, its report
// lists every call it made on the recording audio device, and the calls are mixed again here from
// the shipped clips at the volumes and pitches the game set. Every effect must stand clearly over
// the music that plays under it: its level over its own stretch at least kClearlyOverMusicDb above
// the music's over the same stretch. The opening wave's pops are kept soft on purpose and only
// need to be heard at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/TextFile.h"
#include "tests/e2e/headless_game.h"

namespace {

constexpr int kRate = 44100;
constexpr int kSamplesPerFrame = kRate / 60;  // the headless clock steps 1/60 s
constexpr double kClearlyOverMusicDb = 6.0;
constexpr double kHeardAtAllDb = 0.0;

// 16-bit mono PCM as the sound tool writes it; empty when the file is not that.
std::vector<float> readWav(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF") return {};
  std::vector<float> out;
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
    const auto lo = static_cast<std::uint8_t>(bytes[i]), hi = static_cast<std::uint8_t>(bytes[i + 1]);
    out.push_back(static_cast<float>(static_cast<std::int16_t>(lo | (hi << 8))) / 32768.0f);
  }
  return out;
}

// What each clip added to the output, sample by sample, from the report's calls.
class Remix {
 public:
  explicit Remix(const nlohmann::json& calls) {
    long long frames = 0;
    for (const auto& c : calls) frames = std::max<long long>(frames, c.value("frame", 0LL));
    length_ = static_cast<std::size_t>(frames + 600) * kSamplesPerFrame;  // room for the last clip to ring out
    for (const auto& c : calls) {
      const std::string op = c.value("op", "");
      const int id = c.value("player", 0);
      const std::size_t at = static_cast<std::size_t>(c.value("frame", 0LL)) * kSamplesPerFrame;
      Player& p = players_[id];
      if (op == "play") {
        flush(p, at);
        p.clip = c.value("clip", "");
        p.position = 0;
        p.playing = !p.clip.empty();
        p.since = at;
        starts_[p.clip].push_back(at);
      } else if (op == "stop" || op == "destroy") {
        flush(p, at);
        p.playing = false;
      } else if (op == "volume" || op == "pitch" || op == "loop") {
        flush(p, at);
        const float v = c.value("value", 0.0f);
        if (op == "volume")
          p.volume = v;
        else if (op == "pitch")
          p.pitch = v;
        else
          p.loop = v != 0;
      }
    }
    for (auto& [id, p] : players_) flush(p, length_);
  }
  // The clip's signal over [from, to) samples, RMS.
  double rms(const std::string& clip, std::size_t from, std::size_t to) const {
    auto it = mixed_.find(clip);
    if (it == mixed_.end() || to <= from) return 0;
    double sum = 0;
    for (std::size_t i = from; i < to && i < it->second.size(); ++i) sum += double(it->second[i]) * it->second[i];
    return std::sqrt(sum / double(to - from));
  }
  const std::vector<std::size_t>& starts(const std::string& clip) const {
    static const std::vector<std::size_t> none;
    auto it = starts_.find(clip);
    return it == starts_.end() ? none : it->second;
  }
  std::size_t clipLength(const std::string& clip) { return samples(clip).size(); }

 private:
  struct Player {
    std::string clip;
    float volume = 1, pitch = 1;
    bool loop = false, playing = false;
    double position = 0;  // in clip samples
    std::size_t since = 0;
  };
  const std::vector<float>& samples(const std::string& clip) {
    auto it = clips_.find(clip);
    if (it == clips_.end())
      it = clips_.emplace(clip, readWav(std::string(PELLWAY_SOURCE_ASSETS) + "/Sounds/" + clip)).first;
    return it->second;
  }
  // Writes what the player sounded from its last change up to sample `until`.
  void flush(Player& p, std::size_t until) {
    if (p.playing && !p.clip.empty()) {
      const std::vector<float>& s = samples(p.clip);
      std::vector<float>& out = mixed_[p.clip];
      out.resize(length_, 0.0f);
      for (std::size_t i = p.since; i < until && i < length_ && !s.empty(); ++i) {
        if (p.position >= double(s.size())) {
          if (!p.loop) {
            p.playing = false;
            break;
          }
          p.position -= double(s.size());
        }
        out[i] += s[static_cast<std::size_t>(p.position)] * std::clamp(p.volume, 0.0f, 1.0f);
        p.position += std::max(0.0f, p.pitch);
      }
    }
    p.since = until;
  }
  std::size_t length_ = 0;
  std::map<int, Player> players_;
  std::map<std::string, std::vector<float>> clips_;
  std::map<std::string, std::vector<float>> mixed_;
  std::map<std::string, std::vector<std::size_t>> starts_;
};

double db(double ratio) { return ratio > 0 ? 20 * std::log10(ratio) : -999; }

TEST(SoundMix, EveryEffectStandsOverTheMusic) {
  const auto solved = e2e::solveShipped("medium", 1);
  ASSERT_TRUE(solved);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pellway-mix-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "user");
  std::string script = "wait 120\nclick Pause\nwait 30\nclick Resume\nwait 40\n";
  for (const SolveMove& m : solved->result.moves) script += e2e::dragCellLine(m) + "wait 14\n";
  script += "wait 600\n";
  std::ofstream(dir / "script.txt") << script;
  const int rc = e2e::runGameBinary(
      {"--headless", "--screen", "360x640", "--user-dir", (dir / "user").string(), "--start-scene", "main", "--pref",
       "SelectedDifficulty=medium", "--pref", "SelectedLevel=1", "--pref", "gdprfirst=0", "--pref", "gdprconsent=0",
       "--input", (dir / "script.txt").string(), "--report", (dir / "report.json").string()},
      (dir / "output.txt").string(), false);
  ASSERT_EQ(rc, 0) << plat::readTextFile((dir / "output.txt").string()).value_or("");
  const auto text = plat::readTextFile((dir / "report.json").string());
  ASSERT_TRUE(text);
  const nlohmann::json report = nlohmann::json::parse(*text);
  ASSERT_TRUE(report.contains("audio") && report["audio"].is_array());
  Remix mix(report["audio"]);

  ASSERT_FALSE(mix.starts("music.wav").empty()) << "no music played, so nothing to stand over";
  struct Effect {
    const char* clip;
    double atLeastDb;
  };
  const Effect effects[] = {{"click.wav", kClearlyOverMusicDb},   {"move.wav", kClearlyOverMusicDb},
                            {"booster.wav", kClearlyOverMusicDb}, {"arrive.wav", kClearlyOverMusicDb},
                            {"win.wav", kClearlyOverMusicDb},     {"star.wav", kClearlyOverMusicDb},
                            {"tile_pop.wav", kHeardAtAllDb}};
  for (const Effect& e : effects) {
    SCOPED_TRACE(e.clip);
    ASSERT_FALSE(mix.starts(e.clip).empty()) << "never played";
    const std::size_t length = mix.clipLength(e.clip);
    ASSERT_GT(length, 0u);
    const std::vector<std::size_t>& starts = mix.starts(e.clip);
    double lowest = 1e9;
    for (std::size_t k = 0; k < starts.size(); ++k) {
      // Up to the clip's end, or to its next start when a replay cuts it short.
      const std::size_t start = starts[k];
      const std::size_t end = std::min(start + length, k + 1 < starts.size() ? starts[k + 1] : start + length);
      if (end <= start) continue;
      const double effect = mix.rms(e.clip, start, end);
      const double music = mix.rms("music.wav", start, end);
      ASSERT_GT(music, 0.0) << "the music was silent under the effect";
      lowest = std::min(lowest, db(effect / music));
      EXPECT_GE(db(effect / music), e.atLeastDb)
          << "at sample " << start << ": effect " << db(effect) << " dBFS over music " << db(music) << " dBFS";
    }
    std::printf("%-13s %zu plays, the quietest %+.1f dB over the music under it\n", e.clip, starts.size(), lowest);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
