/*
 * Keeps one rate panel for the run, opened by UpdateRate's count of games or directly through
 * OpenRatePanel. Answers leave the game through a URL: the store page or a mail.
 */
#include "social/RatePlugin.h"

#include "engine/Prefs.h"
#include "engine/World.h"
#include "social/MailLink.h"

namespace Fenwright_Rate {

void RatePlugin::awake() {
  if (instance != nullptr && instance != this) {
    eng::destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().dontDestroyOnLoad();
}

void RatePlugin::onDestroy() {
  if (instance == this) instance = nullptr;
}

void RatePlugin::start() {
  // This stops only the counting in UpdateRate; OpenRatePanel still works for a player who has
  // rated.
  if (eng::Prefs::getInt("Rated", 0) == 1) rateEnabled = false;
  // Appended in place, so running this twice would repeat the id.
  shareLinkAndroid += androidPackageName;
  shareLinkiOS += iOSAppId;
}

void RatePlugin::UpdateRate() {
  if (!rateEnabled) return;
  ++gamesPlayed;
  // With 4 and 5 the panel is due at games 4, 9 and 14. Earlier games are negative and need the >=
  // 0 test, since -5 % 5 is also 0.
  const int sinceFirst = gamesPlayed - minGamesBeforeShow;
  // With no interval the panel opens once, at the first due game.
  const bool due = showRate == 0 ? sinceFirst == 0 : sinceFirst >= 0 && sinceFirst % showRate == 0;
  if (due) OpenRatePanel();
}

void RatePlugin::OpenRatePanel() {
  if (rateCanvas) rateCanvas->setActive(true);
}

void RatePlugin::CloseRatePanel() {
  if (rateCanvas) rateCanvas->setActive(false);
}

void RatePlugin::LikeButtonClick() {
  eng::Application::openUrl(shareLinkAndroid);
  eng::Prefs::setInt("Rated", 1);
  eng::Prefs::save();
}

void RatePlugin::NormalButtonClick() { SendEmail(email, subjectNormal); }

void RatePlugin::BadButtonClick() { SendEmail(email, subjectBad); }

void RatePlugin::SendEmail(const std::string& to, const std::string& subject) {
  eng::Application::openUrl(FenwrightSocial::MailLink(to, eng::Application::productName() + " " + subject));
}

}  // namespace Fenwright_Rate
