// The ad layer wakes only once a choice exists, after the panel has raised its change event for
// the stored choice; so the choice is read once at start, and the event covers later changes.
#include "ads/AdConsent.h"

#include "ads/AdsManager.h"
#include "ads/Rewards.h"
#include "consent/GDPRConsentPanel.h"

namespace {
constexpr std::size_t kApplyKey = 1;
}  // namespace

void AdConsent::Apply() {
  if (AdsManager::Instance) AdsManager::Instance->UpdatePersonalized();
  const GDPR::GDPRConsentPanel* consent = GDPR::GDPRConsentPanel::Instance;
  if (!consent || !Rewards::Instance) return;
  for (auto& provider : Rewards::Instance->providers)
    if (provider) provider->Personalized(consent->AsBool());
}

void AdConsent::start() {
  Apply();
  if (GDPR::GDPRConsentPanel* consent = GDPR::GDPRConsentPanel::Instance) {
    consent->OnConsentChange.add(this, kApplyKey, [] { Apply(); });
    subscribed_ = true;
  }
}

void AdConsent::onDestroy() {
  if (subscribed_ && GDPR::GDPRConsentPanel::Instance)
    GDPR::GDPRConsentPanel::Instance->OnConsentChange.remove(this, kApplyKey);
  subscribed_ = false;
}
