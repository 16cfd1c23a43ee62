// Lets the player recommend the game: builds a share of a subject and a text and hands it to the
// chooser, where the player picks how to send it. Nothing comes back from the chooser.
#pragma once
#include <string>

#include "engine/Object.h"
#include "social/ShareRequest.h"

namespace FenwrightSocial {

class ShareSystem : public eng::Cloneable<ShareSystem> {
 public:
  // The display name as the subject, the game's web page (and its store page, where there is
  // one, on a second line) as the text. Needs a SocialSystem
  // (std::logic_error otherwise).
  void ShareGame();
  void ShareText(const std::string& subject, const std::string& body);
  // Builds the request and starts the chooser over the current screen.
  void ShareAndroid(const std::string& subject, const std::string& body);
  // Starts the chooser over the current screen with a request made by BuildRequest and finished
  // by the caller (a translated title's face); false when there is no chooser.
  static bool Offer(const ShareRequest& request);

  // The request ShareAndroid builds, for the chooser and for tests.
  static ShareRequest BuildRequest(const std::string& subject, const std::string& body);
};

}  // namespace FenwrightSocial
