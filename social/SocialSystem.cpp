// The answer is remembered before the address is opened: a device that cannot open a store page
// or a mail link still counts as asked, and the player is not asked again.
#include "social/SocialSystem.h"

#include "engine/Prefs.h"
#include "engine/World.h"
#include "social/MailLink.h"

namespace FenwrightSocial {

namespace {
constexpr const char* kRatedPref = "Rated";
// How long after closing the panel still counts as a rating in progress; real seconds, so a
// paused game does not hold it.
constexpr double kSettleSeconds = 1.0;
}  // namespace

void SocialSystem::awake() {
  if (Instance != nullptr && Instance != this) {
    eng::destroy(&gameObject());
    return;
  }
  Instance = this;
  gameObject().dontDestroyOnLoad();
}

void SocialSystem::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SocialSystem::start() {
  shareLinkAndroid += androidPackageName;
  shareLinkiOS += iOSAppId;
}

std::string SocialSystem::ShareMessage() const {
  const bool store = shareStoreLine && shareLinkAndroid.size() > 0 && !androidPackageName.empty();
  if (gamePage.empty()) return shareLinkAndroid;
  return store ? gamePage + "\n" + shareLinkAndroid : gamePage;
}

void SocialSystem::RatePopUp() {
  if (eng::Prefs::getInt(kRatedPref, 0) != 1) OpenRatePanel();
}

void SocialSystem::OpenRatePanel() {
  RateInProgress = true;
  if (rateCanvasAndroid) rateCanvasAndroid->setActive(true);
}

void SocialSystem::CloseRatePanel() {
  if (rateCanvasAndroid) rateCanvasAndroid->setActive(false);
  // A close during the settle time of an earlier one starts the second afresh.
  stopAllCoroutines();
  startCoroutine(settleAfterClose());
}

eng::Coroutine SocialSystem::settleAfterClose() {
  co_await eng::realtimeSeconds(kSettleSeconds);
  RateInProgress = false;
}

void SocialSystem::LikeButtonClick() {
  eng::Prefs::setInt(kRatedPref, 1);
  eng::Prefs::save();
  eng::Application::openUrl(shareLinkAndroid);
  CloseRatePanel();
}

void SocialSystem::NormalButtonClick() {
  eng::Prefs::setInt(kRatedPref, 1);
  eng::Prefs::save();
  SendEmail(email, subjectNormal);
  CloseRatePanel();
}

void SocialSystem::BadButtonClick() {
  eng::Prefs::setInt(kRatedPref, 1);
  eng::Prefs::save();
  SendEmail(email, subjectBad);
  CloseRatePanel();
}

void SocialSystem::SendEmail(const std::string& to, const std::string& subject) {
  // The answer goes into the subject so feedback can be sorted without opening it.
  eng::Application::openUrl(MailLink(to, mailSubject + " " + subject));
}

}  // namespace FenwrightSocial
