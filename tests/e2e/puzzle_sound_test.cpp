// What a player hears in the puzzle scene, on the recording audio device of the headless backend:
// the real start-up managers, the real "main" scene and a shipped level with boosters, played by
// pointer drags only. Every button clicks; the opening wave pops once per tile; each slide plays
// the move sound; the ball rolls at pitch 1 and faster after fast-forward, chimes at each booster
// and stops at the finish; the win sound plays; the win screen's stars chime one after the other,
// each a step higher; a click brings the star pitch back.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/ButtonSoundExtenstion.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/WinStars.h"
#include "core/solver/Solver.h"
#include "engine/Audio.h"
#include "engine/Prefs.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/e2e/headless_game.h"

namespace {

using Op = plat::AudioCall::Op;

constexpr const char* kPack = "medium";
constexpr int kLevel = 1;  // the first board with boosters on its pipe

struct Played {
  std::uint64_t frame;
  float pitch;
};

class PuzzleSound : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::EngineLog::setEcho(false);
    game_ = std::make_unique<e2e::HeadlessGame>(e2e::HeadlessGameOptions("puzzle-sound").chooseLevel(kPack, kLevel));
    game_->afterFrame = [this] { fileAudioCalls(); };
  }
  void TearDown() override { game_.reset(); }

  eng::World& world() { return game_->world(); }
  plat::HeadlessBackend& backend() { return game_->backend(); }
  void frame() { game_->frame(); }
  void frames(int n) { game_->frames(n); }
  void play(const std::string& script) { ASSERT_TRUE(game_->play(script)); }
  // Files every play the device saw during the frame just run under its clip.
  void fileAudioCalls() {
    const auto& calls = backend().audioCalls();
    for (; seen_ < calls.size(); ++seen_) {
      const plat::AudioCall& c = calls[seen_];
      if (c.op == Op::Pitch) pitch_[c.player] = c.value;
      if (c.op == Op::Play) {
        const auto it = pitch_.find(c.player);
        plays_[c.player].push_back({world().frameCount(), it == pitch_.end() ? 1.0f : it->second});
      }
    }
  }
  const std::vector<Played>& plays(const eng::AudioSource* s) { return plays_[s->player()]; }
  std::size_t playCount(const eng::AudioSource* s) { return plays(s).size(); }

  std::unique_ptr<e2e::HeadlessGame> game_;
  std::size_t seen_ = 0;
  std::map<plat::PlayerId, float> pitch_;
  std::map<plat::PlayerId, std::vector<Played>> plays_;
};

struct LevelFacts {
  std::string winningDrags;  // one drag-cell line per optimal move
  int moves = 0;
  int tiles = 0;
};

LevelFacts levelFacts() {
  LevelFacts facts;
  const auto solved = e2e::solveShipped(kPack, kLevel);
  if (!solved) return facts;
  for (int id : solved->level.GridPos)
    if (id > 0) ++facts.tiles;
  for (const SolveMove& m : solved->result.moves) facts.winningDrags += e2e::dragCellLine(m);
  facts.moves = static_cast<int>(solved->result.moves.size());
  return facts;
}

TEST_F(PuzzleSound, APlayedLevelSoundsAsItGoes) {
  const LevelFacts facts = levelFacts();
  ASSERT_FALSE(facts.winningDrags.empty()) << "the level could not be solved";
  ASSERT_GE(facts.moves, 2);

  game_->start();
  for (int i = 0; i < 20 && world().activeSceneName() != "main"; ++i) frame();
  ASSERT_EQ(world().activeSceneName(), "main");
  frame();  // the scene's start() calls: the board is set up and its opening wave begins
  SoundManager* sm = SoundManager::Instance;
  GameManager* gm = GameManager::instance;
  ASSERT_TRUE(sm && gm);
  ASSERT_TRUE(sm->soundOn);

  // Every button of the scene, the hidden panels' too, carries the click.
  int buttons = 0;
  for (eng::GameObject* o : world().sceneObjects())
    if (o->getComponent<eng::UiButton>()) {
      ++buttons;
      EXPECT_NE(o->getComponent<ButtonSoundExtenstion>(), nullptr) << o->name() << " does not click";
    }
  EXPECT_GE(buttons, 12);

  // The opening wave: one pop per tile, spread over the wave rather than all in one frame.
  ASSERT_TRUE(gm->levelBeginAnim);
  for (int i = 0; i < 600 && gm->levelBeginAnim; ++i) frame();
  frames(10);
  ASSERT_EQ(playCount(sm->bubbleSpawn), static_cast<std::size_t>(facts.tiles));
  EXPECT_GT(plays(sm->bubbleSpawn).back().frame, plays(sm->bubbleSpawn).front().frame + 5);

  // A click on pause and on resume, each heard once.
  play("click Pause\nwait 30\nclick Resume\nwait 40\n");
  EXPECT_EQ(playCount(sm->buttonClick), 2u);
  EXPECT_FALSE(gm->UI_PAUSE);

  // The slides: a move sound each, none of them rolling the ball before the pipe is whole.
  std::size_t lineStart = 0;
  for (int m = 0; m < facts.moves; ++m) {
    const std::size_t end = facts.winningDrags.find('\n', lineStart);
    const std::string line = facts.winningDrags.substr(lineStart, end - lineStart + 1);
    lineStart = end + 1;
    play(line + "wait 25\n");
    EXPECT_EQ(playCount(sm->moveSound), static_cast<std::size_t>(m + 1)) << "move " << m + 1;
    if (m + 1 < facts.moves) {
      EXPECT_EQ(playCount(sm->rollingBall), 0u);
    }
  }

  // The pipe is whole: the ball rolls at the normal pitch.
  ASSERT_TRUE(gm->ballRun.ballAnim) << "the last slide did not complete the pipe";
  ASSERT_EQ(playCount(sm->rollingBall), 1u);
  EXPECT_FLOAT_EQ(plays(sm->rollingBall).front().pitch, 1.0f);
  EXPECT_TRUE(backend().isPlaying(sm->rollingBall->player()));
  EXPECT_FLOAT_EQ(backend().pitchOf(sm->rollingBall->player()), 1.0f);

  // Pausing hushes the rolling loop without stopping it; resuming brings it back where it was.
  const float rollingVolume = backend().volumeOf(sm->rollingBall->player());
  ASSERT_GT(rollingVolume, 0.0f);
  play("click Pause\nwait 20\n");
  EXPECT_TRUE(backend().isPlaying(sm->rollingBall->player()));
  EXPECT_FLOAT_EQ(backend().volumeOf(sm->rollingBall->player()), 0.0f) << "the ball stands still but rolls on audibly";
  play("click Resume\nwait 20\n");
  EXPECT_FLOAT_EQ(backend().volumeOf(sm->rollingBall->player()), rollingVolume);
  EXPECT_FLOAT_EQ(backend().pitchOf(sm->rollingBall->player()), 1.0f);
  ASSERT_TRUE(gm->ballRun.ballAnim);

  // Fast-forward clicks and raises the rolling sound while it plays on.
  const std::size_t clicksBefore = playCount(sm->buttonClick);
  play("click FastForward\n");
  EXPECT_EQ(playCount(sm->buttonClick), clicksBefore + 1);
  EXPECT_TRUE(backend().isPlaying(sm->rollingBall->player()));
  EXPECT_FLOAT_EQ(backend().pitchOf(sm->rollingBall->player()), sm->rollpitch);
  EXPECT_EQ(playCount(sm->rollingBall), 1u) << "the rolling sound must not restart";

  // The ball reaches the finish: every booster chimed on the way, the rolling stopped, the win.
  for (int i = 0; i < 600 && gm->ballRun.ballAnim; ++i) frame();
  ASSERT_FALSE(gm->ballRun.ballAnim);
  EXPECT_EQ(playCount(sm->acceleroSound), 2u) << "the level's pipe runs through two boosters";
  EXPECT_FALSE(backend().isPlaying(sm->rollingBall->player()));
  EXPECT_FLOAT_EQ(backend().pitchOf(sm->rollingBall->player()), 1.0f);
  EXPECT_EQ(playCount(sm->winSound), 1u);
  EXPECT_EQ(playCount(sm->starSound), 0u) << "no star before the win screen";
  // The scene readies the flight: fast-forward goes dark, and no two tiles share a drawing order,
  // so swollen neighbours cross without one's pipe showing through the other's body.
  EXPECT_FALSE(gm->fastButton->interactable);
  std::set<int> bodies;
  int tiles = 0;
  for (eng::GameObject* tile : gm->TilesGrid.cells)
    if (tile)
      if (auto* r = tile->getComponent<eng::SpriteRenderer>()) {
        ++tiles;
        bodies.insert(r->sortingOrder);
      }
  EXPECT_EQ(static_cast<int>(bodies.size()), tiles);

  // The fly-off, then the win screen: three stars, each in its own frame, each a step higher.
  for (int i = 0; i < 600 && !gm->winScreen->activeInHierarchy(); ++i) frame();
  ASSERT_TRUE(gm->winScreen->activeInHierarchy());
  frames(120);
  EXPECT_EQ(eng::Prefs::getInt("Levelmedium1"), 3);
  const std::vector<Played> stars = plays(sm->starSound);
  ASSERT_EQ(stars.size(), 3u);
  for (std::size_t i = 0; i < stars.size(); ++i) {
    EXPECT_NEAR(stars[i].pitch, sm->starInitialPitch + sm->pitchStep * static_cast<float>(i), 1e-4f)
        << "star " << i + 1;
    if (i > 0) {
      EXPECT_GE(stars[i].frame, stars[i - 1].frame + 5) << "stars " << i << " and " << i + 1 << " ring together";
    }
  }
  // Every earned star is in view at its full size once the row has settled.
  auto* row = gm->winScreen->getComponent<WinStars>();
  ASSERT_NE(row, nullptr);
  for (eng::GameObject* star : row->stars) {
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->activeInHierarchy());
    EXPECT_FLOAT_EQ(star->localScale().x, 1.0f);
  }
  EXPECT_EQ(playCount(sm->winSound), 1u);

  // Leaving by Next clicks, and the click takes the star pitch back for the next win screen.
  EXPECT_GT(backend().pitchOf(sm->starSound->player()), sm->starInitialPitch);
  play("click Next\n");
  EXPECT_EQ(playCount(sm->buttonClick), clicksBefore + 2);
  EXPECT_FLOAT_EQ(backend().pitchOf(sm->starSound->player()), sm->starInitialPitch);
}

}  // namespace
