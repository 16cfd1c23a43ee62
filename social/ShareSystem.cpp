/*
 * Turns a subject and a text into a ShareRequest and passes it to the chooser. ShareGame and
 * ShareText both go through ShareAndroid, which drops the result of Offer, so without a chooser
 * the share leaves only a log line.
 */
#include "social/ShareSystem.h"

#include <stdexcept>

#include "engine/Log.h"
#include "engine/World.h"
#include "social/ShareChooser.h"
#include "social/SocialSystem.h"

namespace FenwrightSocial {

ShareRequest ShareSystem::BuildRequest(const std::string& subject, const std::string& body) {
  ShareRequest r;
  r.action = "send";
  r.mimeType = "text/plain";
  r.subject = subject;
  r.text = body;
  // The subject doubles as the title, and titleFont stays empty for a caller to fill in.
  r.chooserTitle = subject;
  return r;
}

void ShareSystem::ShareGame() {
  if (SocialSystem::Instance == nullptr) throw std::logic_error("sharing the game needs a SocialSystem");
  ShareAndroid(eng::Application::productName(), SocialSystem::Instance->ShareMessage());
}

void ShareSystem::ShareText(const std::string& subject, const std::string& body) { ShareAndroid(subject, body); }

void ShareSystem::ShareAndroid(const std::string& subject, const std::string& body) {
  Offer(BuildRequest(subject, body));
}

bool ShareSystem::Offer(const ShareRequest& request) {
  if (ShareChooser::Instance == nullptr) {
    eng::engineLog("Share: no chooser to offer \"" + request.subject + "\"");
    return false;
  }
  ShareChooser::Instance->Start(request);
  return true;
}

}  // namespace FenwrightSocial
