/*
 * Shows one pending share at a time: Start keeps a copy of the request and fills the panel from
 * it, and Copy and Email act on that copy, so they need a Start before them. Both close the panel
 * whatever came of the sending.
 */
#include "social/ShareChooser.h"

#include "engine/World.h"
#include "localization/TranslatedText.h"
#include "social/MailLink.h"

namespace FenwrightSocial {

void ShareChooser::awake() {
  if (Instance != nullptr && Instance != this) {
    eng::destroy(&gameObject());
    return;
  }
  Instance = this;
  gameObject().dontDestroyOnLoad();
}

void ShareChooser::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::string ShareChooser::MailtoFor(const ShareRequest& request) {
  return "mailto:?subject=" + EscapeMailText(request.subject) + "&body=" + EscapeMailText(request.text);
}

void ShareChooser::Start(const ShareRequest& request) {
  request_ = request;
  if (title) {
    // The label's own face is saved before the first overwrite; otherwise a translated title's
    // font would stick to later titles that name none.
    if (titleFont_.empty()) titleFont_ = title->fontFamily;
    title->fontFamily = request.titleFont.empty() ? titleFont_ : request.titleFont;
    // A translated title is in reading order; in Arabic the label shapes and orders it.
    Localization::TranslatedText::Show(*title, request.chooserTitle);
  }
  if (message) message->setText(request.text);
  if (confirmation) confirmation->setActive(false);
  if (panel) panel->setActive(true);
}

void ShareChooser::Copy() {
  const bool copied = eng::Application::setClipboardText(request_.text);
  Close();
  if (!copied || confirmation == nullptr) return;
  confirmation->setActive(true);
  // Without this, the timer of an earlier copy would hide the new confirmation too soon.
  stopAllCoroutines();
  startCoroutine(hideConfirmation());
}

eng::Coroutine ShareChooser::hideConfirmation() {
  co_await eng::realtimeSeconds(confirmationSeconds);
  if (confirmation) confirmation->setActive(false);
}

void ShareChooser::Email() {
  eng::Application::openUrl(MailtoFor(request_));
  Close();
}

void ShareChooser::Close() {
  if (panel) panel->setActive(false);
}

}  // namespace FenwrightSocial
