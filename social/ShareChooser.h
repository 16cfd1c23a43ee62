// The game's own stand-in for a system share sheet: a pop-up titled with the share's subject that
// offers "Copy" (the text to the clipboard, with a short confirmation) and "Email" (a mailto:
// link with the subject and the text). One for the run, drawn over the current screen.
#pragma once
#include <string>

#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "social/ShareRequest.h"

namespace FenwrightSocial {

class ShareChooser : public eng::Cloneable<ShareChooser> {
 public:
  static inline ShareChooser* Instance = nullptr;

  eng::GameObject* panel = nullptr;         // the chooser (scene data)
  eng::UiText* title = nullptr;             // shows the request's chooser title
  eng::UiText* message = nullptr;           // shows the text that would be sent
  eng::GameObject* confirmation = nullptr;  // "Copied", shown for confirmationSeconds
  float confirmationSeconds = 2.0f;         // real seconds

  void Start(const ShareRequest& request);
  void Copy();
  void Email();
  void Close();
  const ShareRequest& request() const { return request_; }

  // "mailto:?subject=" + the escaped subject + "&body=" + the escaped text.
  static std::string MailtoFor(const ShareRequest& request);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  eng::Coroutine hideConfirmation();
  ShareRequest request_;
  std::string titleFont_;  // the title's own face, taken at the first start
};

}  // namespace FenwrightSocial
