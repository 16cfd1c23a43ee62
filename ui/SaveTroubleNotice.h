// Tells the player, once a run and over whatever screen is shown, that progress cannot be saved,
// naming the folder the store could not write; the game goes on under it and keeps trying to save.
// It asks the store each frame, which is a look at one string.
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"

class SaveTroubleNotice : public eng::Cloneable<SaveTroubleNotice> {
 public:
  static inline SaveTroubleNotice* Instance = nullptr;

  eng::GameObject* panel = nullptr;  // scene data: shown once, put away by Close
  eng::UiText* body = nullptr;       // scene data: the text, with the folder put in
  std::string bodyKey = "save_failed_body";
  // Stands for the folder in the string table's text.
  static constexpr const char* kFolderMark = "{folder}";

  void Close();
  bool Told() const { return told_; }

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void tell(const std::string& folder);
  bool told_ = false;
};
