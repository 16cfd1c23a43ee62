// The run-long pop-ups (privacy, rating, sharing) wear the rounded card face of the game's own
// pop-ups: in a picture of each, the card's very corner shows the dimmed screen around the card,
// not the card, while the middle of its top edge is card.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Ui.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

struct PopUpCase {
  const char* name;
  const char* shell;  // the pop-up's root; its "Panel" is the card
  bool consentAnswered;
  const char* open;
};

class PopUpCorners : public ::testing::TestWithParam<PopUpCase> {};

TEST_P(PopUpCorners, TheCardHasRoundedCorners) {
  plat::EngineLog::setEcho(false);
  const PopUpCase& c = GetParam();
  e2e::HeadlessGameOptions options(std::string("popup-corners-") + c.name);
  options.startIn("main_menu");
  if (!c.consentAnswered) options.consentUnanswered();
  e2e::HeadlessGame game(options);
  game.start();
  ASSERT_TRUE(game.settleIn("main_menu"));
  const std::string file =
      (std::filesystem::temp_directory_path() / ("pellway-corners-" + std::string(c.name) + ".png")).string();
  ASSERT_TRUE(game.play(std::string("wait 60\n") + c.open + "wait 30\nscreenshot " + file + "\n"));
  eng::GameObject* shell = game.shown(c.shell);
  ASSERT_NE(shell, nullptr);
  const plat::RectF r = shell->findChild("Panel")->getComponent<eng::UiRect>()->screenRect();

  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_NE(shot, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(shot);
  std::filesystem::remove(file);
  // Screen pixels have their origin at the lower left, the picture's rows run from the top.
  auto at = [&](float x, float y) {
    const int px = static_cast<int>(x), py = rgba->h - 1 - static_cast<int>(y);
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + py * rgba->pitch + px * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  auto distance = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
  };
  const auto corner = at(r.x + 2, r.y + r.h - 3);
  const auto outside = at(r.x - 6, r.y + r.h - 3);
  const auto card = at(r.x + r.w / 2, r.y + r.h - r.h * 0.1f);
  SDL_FreeSurface(rgba);
  EXPECT_GT(distance(card, outside), 20) << "the card stands out from the dimmed screen";
  EXPECT_LT(distance(corner, outside), distance(corner, card)) << "a square corner";
}

INSTANTIATE_TEST_SUITE_P(PopUps, PopUpCorners,
                         ::testing::Values(PopUpCase{"privacy", "PopUpPortrait", false, ""},
                                           PopUpCase{"rate", "RatePanel", true, "click Rate\n"},
                                           PopUpCase{"share", "SharePanel", true, "click Share\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
