// The headless backend as tests and tools use it (drawing to a PNG, scripted input, the stepped
// clock, recorded audio, fonts) and the window backend's mixer and key mapping.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/Log.h"
#include "platform/UrlOpener.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlDecodeAhead.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlRenderer.h"

namespace fs = std::filesystem;
using namespace plat;

namespace {

std::string tempDir() {
  char pattern[] = "/tmp/pellway-backend-XXXXXX";
  return ::mkdtemp(pattern) ? pattern : "/tmp";
}

// A mono 16-bit WAV of `frames` samples at `rate`, every sample `value`.
// A constant level: value on the left (and only) channel, -value on the right of a stereo file.
// Eight-bit files store the level's top byte, offset as the format wants.
void writeWav(const std::string& file, int rate, int frames, std::int16_t value, int channels = 1, int bits = 16) {
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const int frameBytes = channels * bits / 8;
  out.write("RIFF", 4);
  u32(36 + frames * frameBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(rate);
  u32(rate * frameBytes);
  u16(static_cast<std::uint16_t>(frameBytes));
  u16(static_cast<std::uint16_t>(bits));
  out.write("data", 4);
  u32(frames * frameBytes);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) {
      const auto v = static_cast<std::int16_t>(c == 0 ? value : -value);
      if (bits == 8)
        out.put(static_cast<char>((v >> 8) + 128));
      else
        u16(static_cast<std::uint16_t>(v));
    }
}

struct Pixel {
  int r, g, b, a;
};
Pixel pixelAt(SDL_Surface* s, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
  Pixel px{p[0], p[1], p[2], p[3]};
  SDL_FreeSurface(rgba);
  return px;
}

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineLog::setEcho(false);
    dir = tempDir();
    BackendConfig config;
    config.width = 200;
    config.height = 100;
    config.userDir = dir + "/user";
    config.language = "German";
    backend = makeHeadlessBackend(config);
  }
  void TearDown() override {
    backend.reset();
    fs::remove_all(dir);
  }
  std::string dir;
  std::unique_ptr<HeadlessBackend> backend;
};

// The off-screen renderer keeps each frame's draws and draws them only for a screenshot: the
// picture is the last presented frame, even when a texture it shows was destroyed since, and a
// new output size takes effect for the frames after it.
TEST_F(Headless, AScreenshotDrawsTheLastFrameAtTheSizeOfTheScreen) {
  auto& r = *backend->platform().renderer;
  const std::uint8_t white[4] = {255, 255, 255, 255};
  const TextureId tex = r.createTexture(1, 1, white);
  const std::string png = dir + "/shot.png";
  EXPECT_FALSE(r.saveScreenshot(png)) << "nothing was drawn yet";

  r.clear({0, 0, 200, 255});
  r.drawTexture(tex, nullptr, {0, 0, 20, 20}, 0, {255, 255, 255, 255});
  r.present();
  r.destroyTexture(tex);
  r.clear({50, 0, 0, 255});  // drawn but never presented
  ASSERT_TRUE(r.saveScreenshot(png));
  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(pixelAt(shot, 5, 5).r, 255) << "the kept frame lost a texture destroyed after it";
  EXPECT_EQ(pixelAt(shot, 150, 50).b, 200);
  SDL_FreeSurface(shot);
  r.present();

  ASSERT_TRUE(backend->resize(300, 40));
  EXPECT_EQ(r.width(), 300);
  EXPECT_EQ(r.height(), 40);
  EXPECT_EQ(backend->platform().device->screenWidth(), 300);
  r.clear({0, 90, 0, 255});
  r.fillRect({290, 30, 10, 10}, {255, 0, 0, 255});
  r.present();
  ASSERT_TRUE(r.saveScreenshot(png));
  shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 300);
  EXPECT_EQ(shot->h, 40);
  EXPECT_EQ(pixelAt(shot, 295, 35).r, 255) << "the corner of the wider screen";
  EXPECT_EQ(pixelAt(shot, 10, 10).g, 90);
  SDL_FreeSurface(shot);
  EXPECT_FALSE(backend->resize(0, 40));
}

TEST_F(Headless, DrawsToASurfaceAndSavesThePng) {
  auto& r = *backend->platform().renderer;
  ASSERT_EQ(r.width(), 200);
  ASSERT_EQ(r.height(), 100);
  r.clear({10, 20, 30, 255});
  r.fillRect({0, 0, 50, 50}, {255, 0, 0, 255});
  const std::uint8_t green[4 * 4] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
  const TextureId tex = r.createTexture(2, 2, green);
  ASSERT_NE(tex, 0u);
  r.drawTexture(tex, nullptr, {100, 50, 40, 40}, 0, {255, 255, 255, 255});
  // Half-transparent tint blends with what is below.
  r.drawTexture(tex, nullptr, {150, 0, 40, 40}, 0, {255, 255, 255, 128});
  r.present();
  const std::string png = dir + "/shot.png";
  ASSERT_TRUE(r.saveScreenshot(png));

  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 200);
  EXPECT_EQ(shot->h, 100);
  const Pixel bg = pixelAt(shot, 199, 99), red = pixelAt(shot, 10, 10), tile = pixelAt(shot, 120, 70),
              half = pixelAt(shot, 170, 20);
  EXPECT_EQ((std::vector<int>{bg.r, bg.g, bg.b}), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ((std::vector<int>{red.r, red.g, red.b}), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ((std::vector<int>{tile.r, tile.g, tile.b}), (std::vector<int>{0, 255, 0}));
  EXPECT_NEAR(half.g, (255 + 20) / 2, 3);
  EXPECT_NEAR(half.b, 30 / 2, 3);
  SDL_FreeSurface(shot);

  int w = 0, h = 0;
  EXPECT_TRUE(r.textureSize(tex, w, h));
  EXPECT_EQ(w, 2);
  r.destroyTexture(tex);
  EXPECT_FALSE(r.textureSize(tex, w, h));
}

TEST_F(Headless, ScriptedPointerAndKeysArriveAtTheNextPoll) {
  auto& in = *backend->platform().input;
  FrameInput f;
  backend->pointerPress(10, 20);
  in.poll(f);
  EXPECT_TRUE(f.pressed[0]);
  EXPECT_TRUE(f.held[0]);
  EXPECT_FALSE(f.released[0]);
  EXPECT_EQ(f.pointerX, 10);
  EXPECT_EQ(f.pointerY, 20);

  backend->pointerMove(30, 40);
  in.poll(f);
  EXPECT_FALSE(f.pressed[0]) << "a press lasts one frame";
  EXPECT_TRUE(f.held[0]);
  EXPECT_EQ(f.pointerX, 30);

  backend->pointerRelease();
  backend->keyPress(Key::Escape, 0);
  in.poll(f);
  EXPECT_TRUE(f.released[0]);
  EXPECT_FALSE(f.held[0]);
  EXPECT_EQ(f.pointerY, 40) << "the pointer stays where it was released";
  ASSERT_EQ(f.keysUp.size(), 1u);
  EXPECT_EQ(f.keysUp[0], Key::Escape);

  in.poll(f);
  EXPECT_FALSE(f.released[0]);
  EXPECT_TRUE(f.keysUp.empty());
  backend->requestQuit();
  in.poll(f);
  EXPECT_TRUE(f.quitRequested);
}

TEST_F(Headless, SteppedClockAndFixedDate) {
  auto& clock = *backend->platform().clock;
  EXPECT_DOUBLE_EQ(clock.frameSeconds(), 1.0 / 60.0);
  backend->setFrameSeconds(0.25);
  EXPECT_DOUBLE_EQ(clock.frameSeconds(), 0.25);
  EXPECT_DOUBLE_EQ(clock.sinceStartSeconds(), 1.0 / 60.0 + 0.25);
  backend->setLocalTicks(1000000);
  EXPECT_EQ(clock.localTicks(), 1000000);
  clock.frameSeconds();
  EXPECT_EQ(clock.localTicks(), 1000250);
}

TEST_F(Headless, AudioIsRecordedAndClipsEndInSteppedTime) {
  const std::string wav = dir + "/click.wav";
  writeWav(wav, 8000, 800, 1000);  // 0.1 s
  auto& audio = *backend->platform().audio;
  const ClipId clip = audio.loadClip(wav);
  ASSERT_NE(clip, 0u);
  EXPECT_EQ(audio.loadClip(dir + "/missing.wav"), 0u);
  const PlayerId p = audio.createPlayer();
  audio.setPitch(p, 2.0f);
  audio.setVolume(p, 0.5f);
  audio.play(p, clip);
  EXPECT_TRUE(audio.isPlaying(p));
  EXPECT_FLOAT_EQ(backend->pitchOf(p), 2.0f);
  EXPECT_FLOAT_EQ(backend->volumeOf(p), 0.5f);
  backend->setFrameSeconds(0.02);
  auto& clock = *backend->platform().clock;
  clock.frameSeconds();  // 0.04 s of clip at pitch 2
  EXPECT_TRUE(audio.isPlaying(p));
  clock.frameSeconds();
  clock.frameSeconds();  // 0.12 s of clip
  EXPECT_FALSE(audio.isPlaying(p));

  const auto& calls = backend->audioCalls();
  std::vector<AudioCall::Op> ops;
  for (const auto& c : calls) ops.push_back(c.op);
  EXPECT_EQ(ops, (std::vector<AudioCall::Op>{AudioCall::Op::Load, AudioCall::Op::Create, AudioCall::Op::Pitch,
                                             AudioCall::Op::Volume, AudioCall::Op::Play}));
  EXPECT_EQ(calls.back().clipFile, "click.wav");
  EXPECT_EQ(calls.back().player, p);
  backend->clearAudioCalls();
  EXPECT_TRUE(backend->audioCalls().empty());
}

TEST_F(Headless, DeviceReportsConfigAndRecordsUrlsAndClipboard) {
  auto& dev = *backend->platform().device;
  EXPECT_EQ(dev.screenWidth(), 200);
  EXPECT_EQ(dev.dpi(), 0.0f);
  EXPECT_EQ(dev.language(), DeviceLanguage::German);
  EXPECT_EQ(dev.cultureName(), "de-DE");
  EXPECT_TRUE(dev.openUrl("https://example.org/?q=1"));
  EXPECT_TRUE(backend->platform().clipboard->setText("Try this"));
  EXPECT_EQ(backend->openedUrls(), std::vector<std::string>{"https://example.org/?q=1"});
  EXPECT_EQ(backend->clipboardTexts(), std::vector<std::string>{"Try this"});
  // Preferences live in the user folder that was given.
  backend->platform().prefs->setInt("a", 1);
  EXPECT_TRUE(backend->platform().prefs->flush());
  EXPECT_TRUE(fs::exists(dir + "/user/prefs.json"));
}

// A read answers once, with what was there or why not: the test fills the clipboard as another
// program would, refuses reads as a browser may, and holds answers back as a browser's come late.
TEST_F(Headless, ClipboardReadsAnswerOnceAndSayWhyNot) {
  Clipboard& clip = *backend->platform().clipboard;
  using O = ClipboardRead::Outcome;
  EXPECT_FALSE(clip.takeText()) << "nothing asked, nothing answered";
  clip.requestText();
  auto read = clip.takeText();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->outcome, O::Empty);
  EXPECT_FALSE(clip.takeText()) << "each answer is handed out once";

  backend->fillClipboard("from a friend");
  clip.requestText();
  read = clip.takeText();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->outcome, O::Text);
  EXPECT_EQ(read->text, "from a friend");
  clip.setText("copied here");
  clip.requestText();
  EXPECT_EQ(clip.takeText()->text, "copied here") << "what the game copies is what a read finds";

  backend->refuseClipboardReads("NotAllowedError");
  clip.requestText();
  read = clip.takeText();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->outcome, O::Refused);
  EXPECT_EQ(read->reason, "NotAllowedError");
  EXPECT_TRUE(read->text.empty()) << "a refused read hands out nothing";
  EXPECT_TRUE(clip.setText("still writable")) << "a refused read leaves writing alone";

  backend->refuseClipboardReads("");
  backend->delayClipboardAnswers(2);
  clip.requestText();
  EXPECT_FALSE(clip.takeText());
  EXPECT_FALSE(clip.takeText());
  read = clip.takeText();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->text, "still writable");
}

TEST(HeadlessDefaults, TempPreferencesFolderIsRemovedAfterwards) {
  EngineLog::setEcho(false);
  std::string folder;
  {
    auto backend = makeHeadlessBackend(BackendConfig{});
    folder = backend->platform().data->path();
    backend->platform().prefs->setInt("x", 1);
    ASSERT_TRUE(backend->platform().prefs->flush());
    EXPECT_TRUE(fs::exists(folder + "/prefs.json"));
    EXPECT_NE(folder.find("pellway-headless-"), std::string::npos) << folder;
    EXPECT_NE(backend->platform().resources->assetsRoot(), "") << "the build finds the source assets";
  }
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(Headless, FontsAreFoundAndTextIsDrawn) {
  auto* fonts = backend->platform().fonts;
  ASSERT_NE(fonts, nullptr);
  EXPECT_NE(fonts->findFontFile("DejaVu Sans:bold").find("DejaVuSans-Bold"), std::string::npos);
  const FontId latin = fonts->openFont("DejaVu Sans:bold", 32);
  ASSERT_NE(latin, 0u);
  EXPECT_EQ(fonts->openFont("DejaVu Sans:bold", 32), latin) << "one font object per pattern and size";
  int w = 0, h = 0;
  ASSERT_TRUE(fonts->measureText(latin, "Play", TextDirection::LeftToRight, "", w, h));
  int w2 = 0, h2 = 0;
  ASSERT_TRUE(fonts->measureText(latin, "Play Play", TextDirection::LeftToRight, "", w2, h2));
  EXPECT_GT(w, 20);
  EXPECT_GT(w2, w);
  const TextureId tex =
      fonts->renderText(latin, "Play", {255, 255, 255, 255}, TextDirection::LeftToRight, "Latn", w, h);
  EXPECT_NE(tex, 0u);
  int tw = 0, th = 0;
  EXPECT_TRUE(backend->platform().renderer->textureSize(tex, tw, th));
  EXPECT_EQ(tw, w);
  // Sizes of one family share one face: each run is measured and drawn at its own size, however
  // the sizes take turns.
  const FontId big = fonts->openFont("DejaVu Sans:bold", 64);
  ASSERT_NE(big, 0u);
  EXPECT_NE(big, latin);
  int bw = 0, bh = 0, again = 0, againH = 0;
  ASSERT_TRUE(fonts->measureText(big, "Play", TextDirection::LeftToRight, "", bw, bh));
  ASSERT_TRUE(fonts->measureText(latin, "Play", TextDirection::LeftToRight, "", again, againH));
  EXPECT_NEAR(bw, 2 * again, 3);
  EXPECT_EQ(again, tw) << "back to the smaller size after the larger";
  int rw = 0, rh = 0;
  const TextureId bigTex =
      fonts->renderText(big, "Play", {255, 255, 255, 255}, TextDirection::LeftToRight, "Latn", rw, rh);
  EXPECT_NE(bigTex, 0u);
  EXPECT_EQ(rw, bw);
  // Japanese through the CJK collection, Arabic right to left.
  const FontId cjk = fonts->openFont("Noto Sans CJK JP", 32);
  ASSERT_NE(cjk, 0u);
  EXPECT_NE(fonts->renderText(cjk, "日本語", {255, 255, 255, 255}, TextDirection::LeftToRight, "Hani", w, h), 0u);
  EXPECT_GT(w, 60);
  const FontId arabic = fonts->openFont("Noto Sans Arabic", 32);
  ASSERT_NE(arabic, 0u);
  EXPECT_NE(fonts->renderText(arabic, "مرحبا", {255, 255, 255, 255}, TextDirection::RightToLeft, "Arab", w, h), 0u);
  EXPECT_EQ(fonts->renderText(latin, "", {255, 255, 255, 255}, TextDirection::LeftToRight, "", w, h), 0u);
}

TEST(ScriptGuess, PicksTheScriptOfTheFirstLetter) {
  EXPECT_EQ(guessScriptTag("123 Hello"), "Latn");
  EXPECT_EQ(guessScriptTag("١٢ مرحبا"), "Arab");
  EXPECT_EQ(guessScriptTag("「日本」"), "Hani");
  EXPECT_EQ(guessScriptTag("ひらがな"), "Kana");
  EXPECT_EQ(guessScriptTag("한국어"), "Hang");
  EXPECT_EQ(guessScriptTag("Привет"), "Cyrl");
  EXPECT_EQ(guessScriptTag(""), "Latn");
}

// The mixer without a device: pitch resamples, volume scales, loop wraps.
TEST(Mixer, PitchVolumeAndLoop) {
  EngineLog::setEcho(false);
  const std::string dir = tempDir();
  const std::string wav = dir + "/tone.wav";
  writeWav(wav, SdlAudio::kMixRate, 480, 16384);  // 480 frames of a constant half-scale level at the mixer's rate
  SdlAudio mixer(SdlAudio::Output::Manual);
  ASSERT_EQ(mixer.sampleRate(), SdlAudio::kMixRate);
  const ClipId clip = mixer.loadClip(wav);
  ASSERT_NE(clip, 0u);
  EXPECT_EQ(mixer.heapBytes(), 0u) << "a 16-bit file is played from its mapping, not copied";
  const PlayerId p = mixer.createPlayer();
  std::vector<float> out(2 * 1000);

  auto soundingFrames = [&](int frames) {
    mixer.mix(out.data(), frames);
    int n = 0;
    for (int i = 0; i < frames; ++i)
      if (out[i * 2] != 0.0f) ++n;
    return n;
  };

  mixer.setVolume(p, 0.5f);
  mixer.play(p, clip);
  EXPECT_EQ(soundingFrames(1000), 480);
  EXPECT_NEAR(out[0], 0.25f, 0.01f);
  EXPECT_NEAR(out[1], 0.25f, 0.01f) << "mono clips play on both channels";
  EXPECT_FALSE(mixer.isPlaying(p));

  mixer.setVolume(p, 1.0f);
  mixer.setPitch(p, 2.0f);
  mixer.play(p, clip);
  EXPECT_EQ(soundingFrames(1000), 240) << "an octave up plays in half the time";
  EXPECT_NEAR(out[0], 0.5f, 0.01f);

  mixer.setPitch(p, 0.5f);
  mixer.play(p, clip);
  EXPECT_EQ(soundingFrames(1000), 960);

  mixer.setPitch(p, 1.0f);
  mixer.setLoop(p, true);
  mixer.play(p, clip);
  EXPECT_EQ(soundingFrames(1000), 1000);
  EXPECT_TRUE(mixer.isPlaying(p));
  mixer.stop(p);
  EXPECT_EQ(soundingFrames(100), 0);

  // Two players add up (and stay within full scale).
  const PlayerId q = mixer.createPlayer();
  mixer.setLoop(p, false);
  mixer.play(p, clip);
  mixer.play(q, clip);
  mixer.mix(out.data(), 10);
  EXPECT_NEAR(out[0], 1.0f, 0.01f);
  mixer.destroyPlayer(q);
  fs::remove_all(dir);
}

// With nowhere to send sound, players run on the clock: a clip ends when it would have ended
// playing (its length over its pitch), a looping one goes on, a stopped one stays stopped.
TEST(Mixer, WithoutADeviceClipsEndByTheClock) {
  EngineLog::setEcho(false);
  const std::string dir = tempDir();
  const std::string wav = dir + "/short.wav";
  writeWav(wav, SdlAudio::kMixRate, SdlAudio::kMixRate / 10, 1000);  // 100 ms
  const std::string longWav = dir + "/long.wav";
  writeWav(longWav, SdlAudio::kMixRate, SdlAudio::kMixRate * 3, 1000);  // 3 s
  SdlAudio audio(SdlAudio::Output::Clock);
  const ClipId clip = audio.loadClip(wav), longClip = audio.loadClip(longWav);
  ASSERT_NE(clip, 0u);
  ASSERT_NE(longClip, 0u);
  const PlayerId once = audio.createPlayer(), fast = audio.createPlayer(), looped = audio.createPlayer(),
                 held = audio.createPlayer();
  audio.setPitch(fast, 4.0f);  // 25 ms
  audio.setLoop(looped, true);
  for (PlayerId p : {once, fast, looped}) audio.play(p, clip);
  audio.play(held, longClip);
  EXPECT_TRUE(audio.isPlaying(once));
  EXPECT_TRUE(audio.isPlaying(fast));
  // Sleeps last at least as long as asked, and on a loaded machine longer: only the 3 s clip is
  // sure to be playing still, however late this thread wakes.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_TRUE(audio.isPlaying(held)) << "3 s have not passed";
  EXPECT_FALSE(audio.isPlaying(fast)) << "four times as fast: over after 25 ms";
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_FALSE(audio.isPlaying(once));
  EXPECT_TRUE(audio.isPlaying(looped));
  audio.stop(looped);
  EXPECT_FALSE(audio.isPlaying(looped));
  fs::remove_all(dir);
}

// On a device (SDL's dummy driver takes buffers in real time): once nothing plays, the device's
// thread is held asleep and mixes nothing; a play lets it go, and the clip is heard to its end; a
// looping sound keeps it awake until stopped.
TEST(Mixer, DeviceSleepsWhileNothingPlaysAndWakesForTheNextSound) {
  EngineLog::setEcho(false);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string dir = tempDir();
  const std::string wav = dir + "/short.wav";
  writeWav(wav, SdlAudio::kMixRate, SdlAudio::kMixRate / 10, 1000);  // 100 ms
  auto within = [](double seconds, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  };
  SdlAudio audio(SdlAudio::Output::Device);
  audio.waitUntilOpened();
  const ClipId clip = audio.loadClip(wav);
  ASSERT_NE(clip, 0u);
  const PlayerId p = audio.createPlayer();
  ASSERT_TRUE(within(10, [&] { return audio.held(); })) << "never held, " << audio.buffersMixed() << " buffers mixed";
  const long long asleep = audio.buffersMixed();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(audio.buffersMixed(), asleep) << "buffers mixed while held";

  audio.play(p, clip);
  EXPECT_TRUE(audio.isPlaying(p));
  EXPECT_TRUE(within(10, [&] { return !audio.isPlaying(p); })) << "the clip never ended: the device stayed asleep";
  EXPECT_GE(audio.buffersMixed() - asleep, 4) << "100 ms is four and a bit 23 ms buffers";
  EXPECT_TRUE(within(10, [&] { return audio.held(); })) << "not held again after the clip";

  audio.setLoop(p, true);
  audio.play(p, clip);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_FALSE(audio.held()) << "held while a loop plays";
  EXPECT_TRUE(audio.isPlaying(p));
  audio.stop(p);
  EXPECT_TRUE(within(10, [&] { return audio.held(); }));
  fs::remove_all(dir);
}

// An output of the host's own (a page's audio worklet) pulls the mix: the host is told to let its
// output sleep after the silent buffers, and to wake it at the next play; one that runs on while
// asleep (the browser resumed it) is told again. Only buffers that hold sound count as sounding.
TEST(Mixer, PulledOutputIsToldWhenToSleepAndWake) {
  EngineLog::setEcho(false);
  const std::string dir = tempDir();
  const std::string wav = dir + "/short.wav";
  writeWav(wav, SdlAudio::kMixRate, 1000, 8000);
  SdlAudio audio(SdlAudio::Output::Pulled);
  audio.setPulledRate(48000);
  EXPECT_EQ(audio.sampleRate(), 48000);
  std::vector<bool> told;
  audio.setSleeper([&](bool asleep) { told.push_back(asleep); });
  const ClipId clip = audio.loadClip(wav);
  ASSERT_NE(clip, 0u);
  const PlayerId p = audio.createPlayer();
  std::vector<float> block(2 * 512);
  auto pull = [&](int n) {
    for (int i = 0; i < n; ++i) audio.pull(block.data(), 512);
  };

  pull(7);
  EXPECT_TRUE(told.empty()) << "asleep before the eighth silent buffer";
  pull(1);
  EXPECT_EQ(told, std::vector<bool>({true}));
  EXPECT_TRUE(audio.held());
  pull(7);
  EXPECT_EQ(told.size(), 1u);
  pull(1);
  EXPECT_EQ(told, std::vector<bool>({true, true})) << "pulled on while asleep: told again";
  EXPECT_EQ(audio.buffersSounding(), 0);

  audio.play(p, clip);
  EXPECT_EQ(told, std::vector<bool>({true, true, false}));
  EXPECT_FALSE(audio.held());
  audio.play(p, clip);
  EXPECT_EQ(told.size(), 3u) << "an awake output is not woken again";
  // 1000 frames at 44.1 kHz take 1089 at 48 kHz: three buffers of 512, then silence.
  pull(3);
  EXPECT_FALSE(audio.isPlaying(p));
  EXPECT_EQ(audio.buffersSounding(), 3);
  EXPECT_EQ(audio.buffersMixed(), 19);
  pull(6);
  EXPECT_EQ(told.size(), 3u);
  pull(1);  // the buffer the clip ended in was the first silent one
  EXPECT_EQ(told, std::vector<bool>({true, true, false, true}));
  fs::remove_all(dir);
}

// Clips keep their own rate and layout: the mixer steps through them at clip rate over mixer
// rate, stereo files keep their two channels, and formats other than 16-bit are converted once.
TEST(Mixer, ClipsOfOtherRatesChannelsAndDepths) {
  EngineLog::setEcho(false);
  const std::string dir = tempDir();
  struct Case {
    const char* name;
    int rate, channels, bits;
    float left, right;  // expected level at volume 1
    bool mapped;
  };
  const Case cases[] = {
      {"half-rate mono", SdlAudio::kMixRate / 2, 1, 16, 0.5f, 0.5f, true},
      {"double-rate stereo", SdlAudio::kMixRate * 2, 2, 16, 0.5f, -0.5f, true},
      {"8-bit mono", SdlAudio::kMixRate, 1, 8, 0.5f, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string wav = dir + "/clip.wav";
    // Always 10 ms of sound, whatever the rate.
    const int frames = c.rate / 100;
    writeWav(wav, c.rate, frames, 16384, c.channels, c.bits);
    SdlAudio mixer(SdlAudio::Output::Manual);
    const ClipId clip = mixer.loadClip(wav);
    ASSERT_NE(clip, 0u);
    EXPECT_EQ(mixer.heapBytes() == 0, c.mapped);
    if (!c.mapped) {
      EXPECT_EQ(mixer.heapBytes(), static_cast<std::size_t>(frames * c.channels) * 2) << "kept at 16 bits";
    }
    const PlayerId p = mixer.createPlayer();
    mixer.play(p, clip);
    std::vector<float> out(2 * 1000);
    mixer.mix(out.data(), 1000);
    int sounding = 0;
    for (int i = 0; i < 1000; ++i)
      if (out[i * 2] != 0.0f) ++sounding;
    EXPECT_NEAR(sounding, SdlAudio::kMixRate / 100, 1) << "10 ms at the mixer's rate";
    EXPECT_NEAR(out[20], c.left, 0.01f);
    EXPECT_NEAR(out[21], c.right, 0.01f);
  }
  // A file that is not a WAV at all loads as nothing.
  {
    std::ofstream(dir + "/noise.wav") << "not a sound";
    SdlAudio mixer(SdlAudio::Output::Manual);
    EXPECT_EQ(mixer.loadClip(dir + "/noise.wav"), 0u);
  }
  fs::remove_all(dir);
}

// The window backend on SDL's dummy video driver: a real window object and the real event path,
// fed with the events a touch screen and a phone's back key produce.
class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineLog::setEcho(false);
    dir = tempDir();
    BackendConfig config;
    config.width = 100;
    config.height = 200;
    config.userDir = dir;
    backend = makeSdlBackend(config);
    ASSERT_NE(backend, nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
  }
  void TearDown() override {
    backend.reset();
    fs::remove_all(dir);
  }
  FrameInput poll() {
    FrameInput in;
    backend->platform().input->poll(in);
    return in;
  }
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  static SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event mouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  std::string dir;
  std::unique_ptr<Backend> backend;
};

TEST_F(Window, ATapActsOnceAndTheBackKeyArrivesAsEscape) {
  // SDL would copy every touch into mouse events; the backend switches that off before SDL starts.
  EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_TOUCH_MOUSE_EVENTS, SDL_TRUE));
  EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_TRUE));

  // Even a synthetic mouse copy that slips through, in this frame or the next, must not make a
  // second press nor move the pointer.
  push(finger(SDL_FINGERDOWN, 0.25f, 0.75f));
  push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 25, 150));
  FrameInput in = poll();
  EXPECT_TRUE(in.pressed[0]);
  EXPECT_TRUE(in.held[0]);
  EXPECT_FLOAT_EQ(in.pointerX, 25);
  EXPECT_FLOAT_EQ(in.pointerY, 50);  // origin at the lower left
  EXPECT_EQ(std::count(in.pressed.begin(), in.pressed.end(), true), 1);
  push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 25, 150));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.which = SDL_TOUCH_MOUSEID;
  motion.motion.x = 90;
  motion.motion.y = 10;
  push(motion);
  in = poll();
  EXPECT_FALSE(in.pressed[0]);
  EXPECT_TRUE(in.held[0]);
  EXPECT_FLOAT_EQ(in.pointerX, 25);

  push(finger(SDL_FINGERUP, 0.5f, 0.5f));
  in = poll();
  EXPECT_TRUE(in.released[0]);
  EXPECT_FALSE(in.held[0]);
  EXPECT_FLOAT_EQ(in.pointerY, 100);
  push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 50, 100));
  push(mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 50, 100));
  in = poll();
  EXPECT_FALSE(in.pressed[0]);
  EXPECT_FALSE(in.released[0]);

  // A second finger while the first is down is not a second pointer.
  push(finger(SDL_FINGERDOWN, 0.1f, 0.1f));
  SDL_Event other = finger(SDL_FINGERDOWN, 0.9f, 0.9f);
  other.tfinger.fingerId = 8;
  push(other);
  in = poll();
  EXPECT_FLOAT_EQ(in.pointerX, 10);
  other.type = SDL_FINGERUP;
  push(other);
  EXPECT_FALSE(poll().released[0]);
  push(finger(SDL_FINGERUP, 0.1f, 0.1f));
  EXPECT_TRUE(poll().released[0]);

  // A real mouse still works.
  push(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 80, 20));
  in = poll();
  EXPECT_TRUE(in.pressed[0]);
  EXPECT_FLOAT_EQ(in.pointerX, 80);
  EXPECT_FLOAT_EQ(in.pointerY, 180);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_AC_BACK;
  push(key);
  key.type = SDL_KEYUP;
  push(key);
  in = poll();
  EXPECT_EQ(in.keysDown, std::vector<Key>{Key::Escape});
  EXPECT_EQ(in.keysUp, std::vector<Key>{Key::Escape});
}

// SDL's clipboard (its own text store under the dummy video driver) answers a read at once.
TEST_F(Window, ClipboardWrittenReadsBackAtOnce) {
  Clipboard& clip = *backend->platform().clipboard;
  ASSERT_TRUE(clip.setText("LEVEL CODE"));
  clip.requestText();
  auto read = clip.takeText();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->outcome, ClipboardRead::Outcome::Text);
  EXPECT_EQ(read->text, "LEVEL CODE");
  EXPECT_FALSE(clip.takeText());
  ASSERT_TRUE(clip.setText(""));
  clip.requestText();
  EXPECT_EQ(clip.takeText()->outcome, ClipboardRead::Outcome::Empty);
}

TEST_F(Window, LosingFocusCountsAsGoingToTheBackground) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);
  EXPECT_TRUE(poll().wentToBackground);
  EXPECT_FALSE(poll().wentToBackground);
  e = SDL_Event{};
  e.type = SDL_QUIT;
  push(e);
  EXPECT_TRUE(poll().quitRequested);
}

// The window renderer keeps an idle game from redrawing the same picture; drawn on a surface here
// so the pixels can be checked.
class SkippingRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    renderer = std::make_unique<SdlRenderer>(SDL_CreateSoftwareRenderer(surface), nullptr);
  }
  void TearDown() override {
    renderer.reset();
    SDL_FreeSurface(surface);
  }
  int red(int x, int y) { return pixelAt(surface, x, y).r; }
  // A frame: background of the given red, one texture drawn over the left half.
  void frame(std::uint8_t bgRed, TextureId tex) {
    renderer->clear({bgRed, 0, 0, 255});
    if (tex) renderer->drawTexture(tex, nullptr, {0, 0, 10, 10}, 0, {255, 255, 255, 255});
    renderer->present();
  }
  TextureId whiteTexture() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    return renderer->createTexture(1, 1, white);
  }
  SDL_Surface* surface = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SkippingRenderer, OnlyChangedFramesReachTheScreen) {
  const TextureId tex = whiteTexture();
  frame(100, tex);
  frame(100, tex);
  frame(100, tex);
  EXPECT_EQ(renderer->framesPresented(), 1);
  EXPECT_EQ(renderer->framesSkipped(), 2);
  EXPECT_EQ(red(15, 5), 100);
  EXPECT_EQ(red(5, 5), 255);

  frame(50, tex);  // one value differs
  EXPECT_EQ(renderer->framesPresented(), 2);
  EXPECT_EQ(red(15, 5), 50);

  renderer->invalidate();  // e.g. the window was uncovered
  frame(50, tex);
  EXPECT_EQ(renderer->framesPresented(), 3);

  // A texture on screen goes away: the same draws now mean a different picture.
  const TextureId other = whiteTexture();
  frame(50, other);
  EXPECT_EQ(renderer->framesPresented(), 4);
  renderer->destroyTexture(other);
  frame(50, other);
  EXPECT_EQ(renderer->framesPresented(), 5);
  EXPECT_EQ(red(5, 5), 50);

  // A texture destroyed after being drawn in this frame still shows in this frame.
  const TextureId brief = whiteTexture();
  renderer->clear({0, 0, 0, 255});
  renderer->drawTexture(brief, nullptr, {10, 0, 10, 10}, 0, {255, 255, 255, 255});
  renderer->destroyTexture(brief);
  renderer->present();
  EXPECT_EQ(red(15, 5), 255);
  int w = 0, h = 0;
  EXPECT_FALSE(renderer->textureSize(brief, w, h));
}

// Image files wait for their first draw and are stored near the size they are drawn at: halved
// (with a margin) for a small draw, decoded again at full size when drawn large.
TEST(ImageTextures, DecodedOnFirstDrawAtTheDrawnSize) {
  EngineLog::setEcho(false);
  const std::string dir = tempDir();
  // 256 x 256: red on the left half, blue on the right, a transparent black bottom row.
  std::vector<std::uint8_t> rgba(256 * 256 * 4);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 256 + x) * 4];
      const bool clear = y == 255;
      p[0] = x < 128 && !clear ? 255 : 0;
      p[2] = x >= 128 && !clear ? 255 : 0;
      p[3] = clear ? 0 : 255;
    }
  const std::string png = dir + "/halves.png";
  ASSERT_TRUE(savePng(png, 256, 256, rgba.data()));

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 300, 300, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(target, nullptr);
  {
    SdlRenderer renderer(SDL_CreateSoftwareRenderer(target), nullptr);
    const TextureId tex = renderer.loadTexture(png);
    const TextureId unused = renderer.loadTexture(png);
    ASSERT_NE(tex, 0u);
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.textureSize(tex, w, h));
    EXPECT_EQ(w, 256) << "layout sees the image's own size before anything is decoded";
    EXPECT_EQ(h, 256);
    EXPECT_EQ(renderer.decodedImagePixels(), 0u);

    auto drawAt = [&](float size) {
      renderer.clear({0, 0, 0, 255});
      renderer.drawTexture(tex, nullptr, {0, 0, size, size}, 0, {255, 255, 255, 255});
      renderer.present();
      return std::make_pair(pixelAt(target, static_cast<int>(size * 0.25f), static_cast<int>(size / 2)),
                            pixelAt(target, static_cast<int>(size * 0.75f), static_cast<int>(size / 2)));
    };
    auto [left, right] = drawAt(60);
    ASSERT_TRUE(renderer.storedSize(tex, w, h));
    EXPECT_EQ(w, 128) << "60 pixels drawn: one halving leaves room to grow, a second would not";
    EXPECT_EQ(renderer.decodedImagePixels(), 128u * 128u) << "the texture never drawn is not decoded";
    EXPECT_GT(left.r, 240);
    EXPECT_LT(left.b, 15);
    EXPECT_GT(right.b, 240);
    EXPECT_LT(right.r, 15);

    std::tie(left, right) = drawAt(250);
    ASSERT_TRUE(renderer.storedSize(tex, w, h));
    EXPECT_EQ(w, 256) << "drawn larger than the stored copy: decoded again at full size";
    EXPECT_GT(left.r, 240);
    EXPECT_GT(right.b, 240);
    drawAt(60);
    ASSERT_TRUE(renderer.storedSize(tex, w, h));
    EXPECT_EQ(w, 256) << "a smaller draw keeps the larger copy";
    ASSERT_TRUE(renderer.storedSize(unused, w, h));
    EXPECT_EQ(w, 0);
  }
  SDL_FreeSurface(target);

  // The transparent row does not darken the row above it when halved.
  SDL_Surface* full = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), 256, 256, 32, 256 * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* half = halveRgba(full);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->w, 128);
  const Pixel edge = pixelAt(half, 10, 127);
  EXPECT_EQ(edge.r, 255);
  EXPECT_EQ(edge.a, 128);
  SDL_FreeSurface(half);
  SDL_FreeSurface(full);
  fs::remove_all(dir);
}

namespace {

std::string bigEndian32(std::uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
}

// One PNG chunk: length, type, data and the CRC of type and data.
std::string pngChunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  const auto crc =
      static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
  return bigEndian32(static_cast<std::uint32_t>(data.size())) + body + bigEndian32(crc);
}

// A PNG written byte by byte, so the decoder meets colour types and depths our own encoder never
// makes. rows: each row's raw samples (the filter byte is added here); extra: chunks before the pixels.
std::string handMadePng(int w, int h, int depth, int colourType, const std::vector<std::vector<std::uint8_t>>& rows,
                        const std::string& extra = {}) {
  std::string raw;
  for (const auto& row : rows) raw += '\0' + std::string(row.begin(), row.end());
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  packed.resize(packedSize);
  const std::string ihdr = bigEndian32(static_cast<std::uint32_t>(w)) + bigEndian32(static_cast<std::uint32_t>(h)) +
                           std::string{static_cast<char>(depth), static_cast<char>(colourType), 0, 0, 0};
  return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + extra + pngChunk("IDAT", packed) +
         pngChunk("IEND", "");
}

void writeBytes(const std::string& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

}  // namespace

// Every kind of PNG comes out as straight RGBA8: greys, palettes with transparency, 16-bit
// samples, missing alpha. Two pixels a file: what the first and second pixel must read as.
TEST(PngFiles, EveryColourTypeDecodesToStraightRgba) {
  const std::string dir = tempDir();
  struct Case {
    const char* what;
    std::string png;
    std::array<std::uint8_t, 8> want;
  };
  const std::vector<Case> cases = {
      {"grey 8-bit", handMadePng(2, 1, 8, 0, {{0x10, 0xF0}}), {0x10, 0x10, 0x10, 255, 0xF0, 0xF0, 0xF0, 255}},
      {"grey and alpha",
       handMadePng(2, 1, 8, 4, {{0x80, 0x00, 0x40, 0xFF}}),
       {0x80, 0x80, 0x80, 0, 0x40, 0x40, 0x40, 255}},
      {"RGB without alpha", handMadePng(2, 1, 8, 2, {{1, 2, 3, 200, 100, 50}}), {1, 2, 3, 255, 200, 100, 50, 255}},
      {"palette with a transparent entry",
       handMadePng(
           2, 1, 8, 3, {{1, 0}},
           pngChunk("PLTE", std::string("\x0A\x14\x1E\xC8\x64\x32", 6)) + pngChunk("tRNS", std::string("\xFF\x00", 2))),
       {200, 100, 50, 0, 10, 20, 30, 255}},
      {"RGBA 16-bit",
       handMadePng(1, 2, 16, 6, {{0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF}, {0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF}}),
       {255, 0, 0, 255, 0, 255, 0, 255}},
      {"1-bit grey", handMadePng(2, 1, 1, 0, {{0x80}}), {255, 255, 255, 255, 0, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = dir + "/case.png";
    writeBytes(file, c.png);
    RgbaImage image;
    std::string why;
    ASSERT_TRUE(decodePng(file, image, why)) << why;
    ASSERT_EQ(image.pixels.size(), 8u);
    EXPECT_EQ(std::vector<int>(image.pixels.begin(), image.pixels.end()),
              std::vector<int>(c.want.begin(), c.want.end()));
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(file, w, h));
    EXPECT_EQ(w * h, 2);
  }
}

// What the game writes, screenshots and generated sprites, reads back exactly, by SDL_image as by
// the game; and files that are not whole PNGs fail with a reason, now or at the first draw.
TEST(PngFiles, WrittenFilesReadBackAndBrokenOnesSayWhy) {
  EngineLog::setEcho(false);
  const std::string dir = tempDir();
  std::vector<std::uint8_t> rgba(37 * 11 * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
  const std::string png = dir + "/noise.png";
  ASSERT_TRUE(savePng(png, 37, 11, rgba.data()));
  RgbaImage back;
  std::string why;
  ASSERT_TRUE(decodePng(png, back, why)) << why;
  EXPECT_EQ(back.w, 37);
  EXPECT_EQ(back.h, 11);
  EXPECT_TRUE(std::equal(back.pixels.begin(), back.pixels.end(), rgba.begin(), rgba.end()))
      << "straight alpha kept through a write and a read";
  SDL_Surface* other = IMG_Load(png.c_str());
  ASSERT_NE(other, nullptr);
  const Pixel p = pixelAt(other, 36, 10);
  const std::uint8_t* q = &rgba[(10 * 37 + 36) * 4];
  EXPECT_EQ((std::vector<int>{p.r, p.g, p.b, p.a}), (std::vector<int>{q[0], q[1], q[2], q[3]}));
  SDL_FreeSurface(other);

  std::ifstream in(png, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  writeBytes(dir + "/cut.png", whole.substr(0, whole.size() / 2));
  writeBytes(dir + "/text.png", "not an image at all, only words");
  for (const char* name : {"missing.png", "cut.png", "text.png"}) {
    SCOPED_TRACE(name);
    why.clear();
    EXPECT_FALSE(decodePng(dir + "/" + name, back, why));
    EXPECT_FALSE(why.empty());
  }

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
  {
    SdlRenderer renderer(SDL_CreateSoftwareRenderer(target), nullptr);
    EngineLog::clear();
    EXPECT_EQ(renderer.loadTexture(dir + "/missing.png"), 0u);
    EXPECT_EQ(renderer.loadTexture(dir + "/text.png"), 0u);
    ASSERT_EQ(EngineLog::lines().size(), 2u) << "a file that is no PNG is refused at once, and said";
    EXPECT_NE(EngineLog::lines()[1].find("cannot load image " + dir + "/text.png: "), std::string::npos);
    const TextureId cut = renderer.loadTexture(dir + "/cut.png");
    ASSERT_NE(cut, 0u) << "its header is whole: measured now, decoded at its first draw";
    for (int frame = 0; frame < 2; ++frame) {
      renderer.clear({0, 0, 90, 255});
      renderer.drawTexture(cut, nullptr, {0, 0, 40, 40}, 0, {255, 255, 255, 255});
      renderer.present();
    }
    ASSERT_EQ(EngineLog::lines().size(), 3u) << "the damage is said once, at the first draw";
    EXPECT_NE(EngineLog::lines()[2].find("cannot load image " + dir + "/cut.png: "), std::string::npos);
    EXPECT_EQ(pixelAt(target, 20, 20).b, 90) << "a broken image draws nothing";
  }
  SDL_FreeSurface(target);
}

namespace {

// A 256 x 256 PNG of one colour, written for the decode-ahead tests.
std::string flatPng(const std::string& dir, const std::string& name, std::uint8_t red) {
  std::vector<std::uint8_t> rgba(256 * 256 * 4, 255);
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red, rgba[i + 1] = 0, rgba[i + 2] = 0;
  const std::string file = dir + "/" + name + ".png";
  return savePng(file, 256, 256, rgba.data()) ? file : std::string();
}

// Waits (in real time, for the worker) until the renderer holds n pixels decoded ahead.
bool heldAhead(const SdlRenderer& r, std::size_t n) {
  for (int i = 0; i < 2000 && r.pixelsDecodedAhead() != n; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return r.pixelsDecodedAhead() == n;
}

}  // namespace

// A window's image is decoded from the frame that first draws it, on the worker: a frame that
// hides it under an opaque cover neither decodes it on the game's thread nor keeps a texture of
// it, and the frame the cover lifts takes the pixels decoded meanwhile. Pixels decoded for a
// screen that never showed them are let go.
TEST(DecodeAheadTest, CoveredImagesDecodeOnTheWorkerAndTheUncoveredFrameTakesThem) {
  EngineLog::setEcho(false);
  const std::string dir = tempDir();
  const std::string red = flatPng(dir, "red", 250), dim = flatPng(dir, "dim", 90), dark = flatPng(dir, "dark", 20);
  ASSERT_FALSE(red.empty());
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  {
    SdlRenderer renderer(SDL_CreateSoftwareRenderer(target), nullptr);
    const TextureId tex = renderer.loadTexture(red), small = renderer.loadTexture(dim),
                    unseen = renderer.loadTexture(dark);
    const Color8 white{255, 255, 255, 255}, navy{34, 54, 74, 255};
    // draws: which images this frame draws (tex at 64, small at 32 or 64, unseen at 16), and
    // whether an opaque fill covers them all.
    auto frame = [&](bool covered, bool drawTex, float smallSide, bool drawUnseen) {
      renderer.clear({0, 0, 0, 255});
      if (drawTex) renderer.drawTexture(tex, nullptr, {0, 0, 64, 64}, 0, white);
      if (smallSide > 0) renderer.drawTexture(small, nullptr, {0, 0, smallSide, smallSide}, 0, white);
      if (drawUnseen) renderer.drawTexture(unseen, nullptr, {0, 0, 16, 16}, 0, white);
      if (covered) renderer.fillRect({-1, -1, 70, 70}, navy);
      renderer.present();
    };
    frame(true, true, 32, true);
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.storedSize(tex, w, h));
    EXPECT_EQ(w, 0) << "covered: no texture made yet";
    EXPECT_EQ(pixelAt(target, 10, 10).b, 74) << "the cover alone is on screen";
    // Halved on the worker for the size drawn, as the first draw would: 128, 64 and 32 a side.
    ASSERT_TRUE(heldAhead(renderer, 128u * 128 + 64 * 64 + 32 * 32)) << "the covered images decoded on the worker";
    EXPECT_EQ(renderer.decodedImagePixels(), 0u);

    frame(false, true, 0, false);
    ASSERT_TRUE(renderer.storedSize(tex, w, h));
    EXPECT_EQ(w, 128) << "taken from the worker and stored at the size drawn";
    EXPECT_EQ(pixelAt(target, 10, 10).r, 250);
    EXPECT_EQ(renderer.pixelsDecodedAhead(), 64u * 64 + 32 * 32) << "the images not drawn yet are still held";

    frame(false, true, 64, false);
    ASSERT_TRUE(renderer.storedSize(small, w, h));
    EXPECT_EQ(w, 128) << "halved ahead for a smaller draw than the one it got: decoded again";
    EXPECT_EQ(pixelAt(target, 10, 10).r, 90);
    for (int i = 0; i < 130; ++i) frame(false, true, 64, false);
    EXPECT_EQ(renderer.pixelsDecodedAhead(), 0u) << "a screen left before it showed an image keeps no pixels";
    ASSERT_TRUE(renderer.storedSize(unseen, w, h));
    EXPECT_EQ(w, 0);

    // Destroyed while its decode is pending or done: nothing is kept, and a later draw of another
    // texture of the same file decodes it again.
    frame(true, false, 0, true);
    renderer.destroyTexture(unseen);
    ASSERT_TRUE(heldAhead(renderer, 0u));
    const TextureId again = renderer.loadTexture(dark);
    renderer.clear({0, 0, 0, 255});
    renderer.drawTexture(again, nullptr, {0, 0, 64, 64}, 0, white);
    renderer.present();
    EXPECT_EQ(pixelAt(target, 10, 10).r, 20);
  }
  SDL_FreeSurface(target);
}

// An image asked for before any frame draws it (the next screen's logo, while the start-up frame is
// up) is decoded at full size on the worker and taken by its first draw, which stores it for its
// own size. A frame of one flat colour does not count as content; the first frame with the image does.
TEST(DecodeAheadTest, AnImageAskedForSoonIsDecodedBeforeItsFirstDraw) {
  EngineLog::setEcho(false);
  const std::string dir = tempDir();
  const std::string logo = flatPng(dir, "logo", 200);
  ASSERT_FALSE(logo.empty());
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  {
    SdlRenderer renderer(SDL_CreateSoftwareRenderer(target), nullptr);
    const TextureId tex = renderer.loadTexture(logo);
    renderer.clear({0, 0, 0, 255});
    renderer.present();
    EXPECT_FALSE(renderer.shownContent()) << "one flat colour is not a picture yet";
    renderer.decodeSoon(tex);
    ASSERT_TRUE(heldAhead(renderer, 256u * 256)) << "decoded whole on the worker before any draw";
    renderer.clear({0, 0, 0, 255});
    renderer.drawTexture(tex, nullptr, {0, 0, 64, 64}, 0, {255, 255, 255, 255});
    renderer.present();
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.storedSize(tex, w, h));
    EXPECT_EQ(w, 128) << "the first draw halves what it took for its own size";
    EXPECT_EQ(renderer.pixelsDecodedAhead(), 0u);
    EXPECT_EQ(pixelAt(target, 10, 10).r, 200);
    EXPECT_TRUE(renderer.shownContent());
  }
  SDL_FreeSurface(target);
}

// The worker against the game's thread: requests, takes, drops and expiries of many images at
// once, the same file under several ids, a file that is no PNG. Run under ThreadSanitizer too.
TEST(DecodeAheadTest, ManyRequestsTakesAndDropsAgreeWithDecodingInPlace) {
  EngineLog::setEcho(false);
  const std::string dir = tempDir();
  std::vector<std::string> files;
  for (int i = 0; i < 6; ++i) files.push_back(flatPng(dir, "f" + std::to_string(i), static_cast<std::uint8_t>(40 * i)));
  writeBytes(dir + "/bad.png", "no picture here");
  files.push_back(dir + "/bad.png");
  DecodeAhead ahead;
  ASSERT_TRUE(ahead.ahead()) << "this machine can make the worker";
  for (int round = 0; round < 20; ++round) {
    for (TextureId id = 1; id <= 21; ++id) ahead.request(id, files[id % files.size()], round);
    for (TextureId id = 1; id <= 21; ++id) {
      const std::string& file = files[id % files.size()];
      if (id % 3 == 0) {
        ahead.drop(id);
        continue;
      }
      RgbaImage got;
      std::string why;
      const bool ok = ahead.take(id, file, got, why);
      ASSERT_EQ(ok, file != dir + "/bad.png") << why;
      if (ok) {
        ASSERT_EQ(got.pixels.size(), 256u * 256 * 4);
        EXPECT_EQ(got.pixels[0], static_cast<std::uint8_t>(40 * (id % files.size())));
      } else {
        EXPECT_FALSE(why.empty());
      }
    }
    ahead.forgetOlderThan(round + 1);
  }
  for (TextureId id = 100; id < 110; ++id) ahead.request(id, files[0], 0);
}

// Only a small part of the draws changes: only that part is drawn again, and the picture is the
// one a whole redraw would give (what was under a moved quad shows again, overlaps keep their order).
TEST(PartialRedraw, ASmallChangeRedrawsOnlyItsArea) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(target, nullptr);
  {
    SdlRenderer renderer(SDL_CreateSoftwareRenderer(target), nullptr);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    const TextureId tex = renderer.createTexture(1, 1, white);
    // The board at its own size: a stretched image widens the redrawn area (see below).
    const std::vector<std::uint8_t> whiteBoard(100 * 50 * 4, 255);
    const TextureId board = renderer.createTexture(100, 50, whiteBoard.data());
    const Color8 plain{255, 255, 255, 255}, red{255, 0, 0, 255};
    auto frame = [&](RectF mover, Color8 topTint) {
      renderer.clear({0, 0, 80, 255});
      renderer.drawTexture(board, nullptr, {0, 0, 100, 50}, 0, plain);   // the still board
      renderer.drawTexture(tex, nullptr, {40, 20, 10, 10}, 0, topTint);  // a button on it
      renderer.drawTexture(tex, nullptr, mover, 0, plain);               // something moving below
      renderer.present();
    };
    frame({10, 60, 10, 10}, plain);
    EXPECT_EQ(renderer.pixelsLastDrawn(), 100 * 100);

    frame({30, 60, 10, 10}, plain);
    EXPECT_LT(renderer.pixelsLastDrawn(), 100 * 100 / 5);
    EXPECT_EQ(pixelAt(target, 15, 65).b, 80) << "the background is back where the quad was";
    EXPECT_EQ(pixelAt(target, 15, 65).r, 0);
    EXPECT_EQ(pixelAt(target, 35, 65).r, 255);

    frame({30, 60, 10, 10}, red);
    EXPECT_LT(renderer.pixelsLastDrawn(), 100 * 100 / 5);
    const Pixel onButton = pixelAt(target, 45, 25), besideIt = pixelAt(target, 55, 25);
    EXPECT_EQ(onButton.r, 255);
    EXPECT_EQ(onButton.g, 0) << "the button is drawn over the board, not under it";
    EXPECT_EQ(besideIt.g, 255) << "the board around the button is drawn again";

    // A large change is a whole redraw.
    frame({0, 50, 100, 50}, red);
    EXPECT_EQ(renderer.pixelsLastDrawn(), 100 * 100);
  }
  SDL_FreeSurface(target);
}

// Whatever part is drawn again, the window shows what drawing the whole frame shows: a backdrop
// stretched from a few pixels (as the menus' gradient is) must fill a narrow strip too, where SDL
// would take less than one of its pixels and draw nothing.
TEST(PartialRedraw, TheWindowShowsWhatAWholeRedrawShows) {
  constexpr int kSide = 120;
  // 4 x 8: a vertical gradient, magnified 30 times across and 15 times down.
  std::vector<std::uint8_t> gradient;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x)
      gradient.insert(gradient.end(), {static_cast<std::uint8_t>(30 - 3 * y), static_cast<std::uint8_t>(50 - 4 * y),
                                       static_cast<std::uint8_t>(70 - 4 * y), 255});
  const std::uint8_t white[4] = {255, 255, 255, 255};
  struct Move {
    const char* what;
    RectF from, to;
  };
  const std::vector<Move> moves = {
      {"a panel sliding its last pixels in at the left edge", {3, 60, 50, 20}, {0, 60, 50, 20}},
      {"a thin bar moving in the middle", {60, 10, 2, 100}, {61, 10, 2, 100}},
      {"a small button pulsing", {50, 50, 20, 20}, {49, 49, 22, 22}},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    std::vector<std::uint32_t> pictures[2];
    for (int whole = 0; whole < 2; ++whole) {
      SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
      ASSERT_NE(target, nullptr);
      {
        SdlRenderer renderer(SDL_CreateSoftwareRenderer(target), nullptr);
        const TextureId backdrop = renderer.createTexture(4, 8, gradient.data());
        const TextureId tex = renderer.createTexture(1, 1, white);
        auto frame = [&](const RectF& mover) {
          renderer.clear({0, 0, 0, 255});
          renderer.drawTexture(backdrop, nullptr, {0, 0, kSide, kSide}, 0, {255, 255, 255, 255});
          renderer.drawTexture(tex, nullptr, mover, 0, {200, 90, 40, 255});
          renderer.present();
        };
        if (!whole)
          frame(m.from);
        else
          renderer.invalidate();
        frame(m.to);
        if (!whole) {
          EXPECT_LT(renderer.pixelsLastDrawn(), kSide * kSide / 2) << "drawn again in part";
        }
        const auto* px = static_cast<const std::uint32_t*>(target->pixels);
        pictures[whole].assign(px, px + kSide * kSide);
      }
      SDL_FreeSurface(target);
    }
    // SDL samples a stretched image clipped to the area a little differently from the whole image:
    // a step of a few shades is no fault, a hole is.
    int worst = 0;
    for (std::size_t i = 0; i < pictures[0].size(); ++i)
      for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((pictures[0][i] >> shift) & 0xFF) -
                                         static_cast<int>((pictures[1][i] >> shift) & 0xFF)));
    EXPECT_LE(worst, 4);
  }
}

TEST(SdlKeys, BackKeyIsEscape) {
  EXPECT_EQ(keyFromSdl(SDLK_AC_BACK), Key::Escape);
  EXPECT_EQ(keyFromSdl(SDLK_ESCAPE), Key::Escape);
  EXPECT_EQ(keyFromSdl(SDLK_q), Key::Q);
  EXPECT_EQ(keyFromSdl(SDLK_7), Key::Num7);
  EXPECT_EQ(keyFromSdl(SDLK_F12), Key::F12);
  EXPECT_EQ(keyFromSdl(SDLK_CAPSLOCK), Key::Unknown);
}

TEST(UrlOpener, OnlyWebMailStoreLocalDocumentAndLevelLinks) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.org/app?id=1", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"mailto:help@example.org?subject=Hi%20there", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https:", false},
      {"https:relative", false},
      {"https://a b", false},
      {"https://x\n--help", false},
      {"-https://x", false},
      {"", false},
      {"steam://run/1", false},
      {"appstream://io.github.pellway.PellwayTubes", true},
      {"appstream:io.github.pellway.PellwayTubes", true},
      {"appstream://", false},
      {"file:///usr/share/pellway-tubes/privacy-policy.html", true},
      {"FILE:///tmp/Policy.PDF", true},
      {"file:///home/me/start.desktop", false},
      {"file:///tmp/run.sh", false},
      {"file://host/share/policy.html", false},
      {"file:///a/../etc/x.html", false},
      {"file:///tmp/privacy%20policy.txt", true},
      // Only the mail links the game makes: an address and at most an escaped subject.
      {"mailto:help@example.org", true},
      {"mailto:help@example.org?attach=/etc/passwd", false},
      {"mailto:help@example.org?subject=Hi&attach=/etc/passwd", false},
      {"mailto:help@example.org?subject=a%2", false},
      {"mailto:a@b@example.org", false},
      {"mailto:?subject=x", true},
      {"mailto:?subject=x&body=a%3A%2F%2Fb", true},
      {"mailto:", false},
      {"mailto:?body=x", false},
      {"mailto:?subject=x&body=y&attach=/etc/passwd", false},
      {"mailto:?subject=x&body=a&b", false},
      {"mailto:help@example.org,evil@example.org", false},
      {"mailto:help@example.org?cc=evil@example.org", false},
      {"mailto:help@example.org?subject=$(id)", false},
      // Shell- and quote-looking text never reaches the handler.
      {"https://example.org/$(reboot)", false},
      {"https://example.org/`id`", false},
      {"https://example.org/a;rm", false},
      {"https://example.org/'x'", false},
      {"https://example.org/a|b", false},
      {"https://example.org:99999999/", false},
      {"https://-example.org/", false},
      {"https://user@example.org/", false},
      {"https://example.org:8080/p?q=1&r=a%20b#top", true},
      // The game's own links to a friend's level, in exactly one form.
      {"pellway://level#201V1VV09", true},
      {"PELLWAY://Level#abc", true},
      {"pellway://level#", false},
      {"pellway://level/201V", false},
      {"pellway://level#20;1", false},
      {"pellway://level#20/../x", false},
      {"pellway:level#201V", false},
      {"pellway://levels#201V", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.ok) << c.url;
  // Whatever a player's language puts in the subject, the link the game builds passes.
  for (const char* subject : {"Pellway Tubes Bad", "Pellway Tubes *", "Pellway Tubes Schlecht äöü", "ペルウェイ?&=#"}) {
    const std::string link = "mailto:feedback@pellway.example?subject=" + escapeUrl(subject);
    EXPECT_TRUE(isOpenableUrl(link)) << link;
  }
  EXPECT_TRUE(isOpenableUrl(fileUrlOf("/usr/share/pellway-tubes/privacy policy (1).html")));
  EngineLog::setEcho(false);
  EngineLog::clear();
  EXPECT_FALSE(openUrlWithDesktop("file:///etc/passwd"));
  ASSERT_EQ(EngineLog::lines().size(), 1u);
  EXPECT_NE(EngineLog::lines()[0].find("refused"), std::string::npos);
}

TEST(UrlOpener, FileUrlsEscapeTheirPathAndOpenAsDocuments) {
  EXPECT_EQ(fileUrlOf("/opt/my games/privacy-policy.html"), "file:///opt/my%20games/privacy-policy.html");
  EXPECT_EQ(fileUrlOf("/a/./b/../c.txt"), "file:///a/c.txt");
  const std::string relative = fileUrlOf("policy.html");
  EXPECT_EQ(relative.rfind("file:///", 0), 0u) << relative;
  EXPECT_TRUE(isOpenableUrl(fileUrlOf("/opt/my games/privacy-policy.html")));
}

}  // namespace

namespace {

// SDL's software renderer takes the vsync flag and then copies to the window without waiting for
// the display: frames that change every time must still be held to the display's pace by the loop,
// or a fade or a scene slide runs the CPU flat out.
// The software window draws stretched and tinted images from copies it keeps, and turned images
// and see-through fills straight into its picture, and an image the frame before drew at another
// size or tint straight from its pixels: each frame must show what SDL's own road shows for
// the same draws (a few shades of rounding apart, and a turned image's rim a little more), also
// when an image is drawn at a new size or tint, turned the other way, or a part of it stretched.
// A frame that repeats one with such straight draws is drawn again (from the copies), and only the
// repeat after that is dropped.
TEST(SoftwareWindow, ShowsWhatSdlsOwnDrawingShows) {
  constexpr int kW = 160, kH = 120;
  // 16 x 12, opaque on the left half, half see-through on the right, every pixel its own colour.
  std::vector<std::uint8_t> image;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x)
      image.insert(image.end(),
                   {static_cast<std::uint8_t>(16 * x), static_cast<std::uint8_t>(20 * y),
                    static_cast<std::uint8_t>(255 - 10 * x), static_cast<std::uint8_t>(x < 8 ? 255 : 128)});
  // Filled in place: GCC 12 at -O3 reports a false -Wstringop-overflow for inserting a brace list
  // into this empty vector.
  std::vector<std::uint8_t> backdrop(16);
  for (int i = 0; i < 4; ++i) {
    backdrop[4 * i] = static_cast<std::uint8_t>(40 * i);
    backdrop[4 * i + 1] = 90;
    backdrop[4 * i + 2] = 140;
    backdrop[4 * i + 3] = 255;
  }
  struct Frame {
    const char* what;
    RectF stretched;
    Color8 tint;
    float turn;
    Color8 fill;
    RectF part;  // the right half of the image drawn here
  };
  const Frame frames[] = {
      {"stretched, tinted, turned, filled",
       {10, 10, 64, 48},
       {255, 200, 120, 255},
       30,
       {20, 40, 60, 100},
       {100, 88, 40, 27}},
      {"the same again, drawn from the kept copies",
       {10, 10, 64, 48},
       {255, 200, 120, 255},
       30,
       {20, 40, 60, 100},
       {100, 88, 40, 27}},
      {"a new size, tint and turn", {20, 14, 40, 30}, {120, 255, 255, 180}, -75, {200, 10, 10, 30}, {96, 80, 21, 37}},
  };
  const RectF half{8, 0, 8, 12};
  const SDL_Rect halfRect{8, 0, 8, 12};
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("soft", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  // SDL's own road: the same draws on a surface of the window's layout.
  SDL_Surface* reference = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_GetWindowPixelFormat(window));
  SDL_Renderer* plain = SDL_CreateSoftwareRenderer(reference);
  auto plainTexture = [&](const std::vector<std::uint8_t>& px, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(plain, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
  };
  SDL_Texture* plainImage = plainTexture(image, 16, 12);
  SDL_Texture* plainBackdrop = plainTexture(backdrop, 2, 2);
  {
    SdlRenderer renderer(sdl, nullptr);
    const TextureId tex = renderer.createTexture(16, 12, image.data());
    const TextureId back = renderer.createTexture(2, 2, backdrop.data());
    const RectF turned{90, 40, 48, 36};
    auto draw = [&](const Frame& f) {
      renderer.clear({0, 0, 0, 255});
      renderer.drawTexture(back, nullptr, {0, 0, kW, kH}, 0, {255, 255, 255, 255});
      renderer.drawTexture(tex, nullptr, f.stretched, 0, f.tint);
      renderer.drawTexture(tex, nullptr, turned, f.turn, {255, 255, 255, f.tint.a});
      renderer.drawTexture(tex, &half, f.part, 0, {255, 255, 255, 255});
      renderer.fillRect({30, 50, 100, 50}, f.fill);
    };
    for (const Frame& f : frames) {
      SCOPED_TRACE(f.what);
      draw(f);
      renderer.invalidate();  // every frame drawn whole, as SDL's road draws it
      renderer.present();

      SDL_SetRenderDrawColor(plain, 0, 0, 0, 255);
      SDL_RenderClear(plain);
      const SDL_FRect whole{0, 0, kW, kH};
      SDL_SetTextureColorMod(plainBackdrop, 255, 255, 255);
      SDL_RenderCopyF(plain, plainBackdrop, nullptr, &whole);
      SDL_SetTextureColorMod(plainImage, f.tint.r, f.tint.g, f.tint.b);
      SDL_SetTextureAlphaMod(plainImage, f.tint.a);
      const SDL_FRect s{f.stretched.x, f.stretched.y, f.stretched.w, f.stretched.h};
      SDL_RenderCopyF(plain, plainImage, nullptr, &s);
      SDL_SetTextureColorMod(plainImage, 255, 255, 255);
      SDL_SetTextureAlphaMod(plainImage, f.tint.a);
      const SDL_FRect t{turned.x, turned.y, turned.w, turned.h};
      SDL_RenderCopyExF(plain, plainImage, nullptr, &t, f.turn, nullptr, SDL_FLIP_NONE);
      SDL_SetTextureAlphaMod(plainImage, 255);
      const SDL_FRect p{f.part.x, f.part.y, f.part.w, f.part.h};
      SDL_RenderCopyF(plain, plainImage, &halfRect, &p);
      SDL_SetRenderDrawBlendMode(plain, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(plain, f.fill.r, f.fill.g, f.fill.b, f.fill.a);
      const SDL_FRect fill{30, 50, 100, 50};
      SDL_RenderFillRectF(plain, &fill);
      SDL_RenderFlush(plain);

      const SDL_Surface* shown = SDL_GetWindowSurface(window);
      ASSERT_EQ(shown->format->format, reference->format->format);
      std::vector<int> diffs;
      double sum = 0;
      for (int y = 0; y < kH; ++y) {
        const auto* a =
            reinterpret_cast<const std::uint8_t*>(static_cast<const char*>(shown->pixels) + y * shown->pitch);
        const auto* b =
            reinterpret_cast<const std::uint8_t*>(static_cast<const char*>(reference->pixels) + y * reference->pitch);
        for (int x = 0; x < kW; ++x) {
          int worst = 0;
          for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[x * 4 + c] - b[x * 4 + c]));
          diffs.push_back(worst);
          sum += worst;
        }
      }
      std::sort(diffs.begin(), diffs.end());
      EXPECT_LT(sum / static_cast<double>(diffs.size()), 1.0) << "the pictures differ on the whole";
      EXPECT_LE(diffs[diffs.size() * 99 / 100], 12) << "more than the rim of a turned image differs";
    }
    // The last frame drew its new sizes straight: repeated, it is drawn again; repeated once more, dropped.
    const long long presented = renderer.framesPresented(), skipped = renderer.framesSkipped();
    draw(frames[2]);
    renderer.present();
    EXPECT_EQ(renderer.framesPresented(), presented + 1);
    draw(frames[2]);
    renderer.present();
    EXPECT_EQ(renderer.framesPresented(), presented + 1);
    EXPECT_EQ(renderer.framesSkipped(), skipped + 1);
  }
  SDL_DestroyTexture(plainImage);
  SDL_DestroyTexture(plainBackdrop);
  SDL_DestroyRenderer(plain);
  SDL_FreeSurface(reference);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(WindowPacing, EveryFrameOfTheSoftwareRendererShownOrDroppedTakesADisplaySlot) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("pace", 0, 0, 40, 30, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  {
    SdlRenderer renderer(sdl, nullptr);
    constexpr int kFrames = 8;
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
      // Each picture is shown twice: the second time the frame is dropped as unchanged, and
      // nothing but the present holds the loop (no wait between frames).
      renderer.clear({static_cast<std::uint8_t>(i / 2 * 30), 0, 0, 255});
      renderer.present();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_EQ(renderer.framesSkipped(), kFrames / 2);
    // The window's first frames go out as soon as they are drawn; every frame after them waits
    // for its slot, a display period (60 Hz where the display names none) after the one before.
    const long long held = kFrames - SdlRenderer::kUnpacedFirstFrames;
    static_assert(kFrames > SdlRenderer::kUnpacedFirstFrames + 2, "enough held frames to see the pace");
    EXPECT_GE(seconds, static_cast<double>(held) / 60 - 1e-4);
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
