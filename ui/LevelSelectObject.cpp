// The level number is read from the parent's name only when the button starts, which for a
// generated copy is after the generator has named it.
#include "ui/LevelSelectObject.h"

#include <cstdlib>

#include "core/model/LevelChoice.h"
#include "core/model/ProgressKeys.h"
#include "engine/Prefs.h"
#include "engine/transitions/SlideMaster.h"

namespace {
// A reference copied from the template tree (or never set) is replaced by this copy's own part.
template <class T>
void ownPart(T*& part, const eng::GameObject& self, const char* childName) {
  if (part && !part->gameObject().isTemplate()) return;
  part = nullptr;
  for (auto* c : self.children()) {
    if (c->name() == childName) {
      part = c->getComponent<T>();
      return;
    }
    for (auto* g : c->children())
      if (g->name() == childName) {
        part = g->getComponent<T>();
        return;
      }
  }
}
}  // namespace

void LevelSelectObject::findParts() {
  if (!btn || btn->gameObject().isTemplate()) {
    btn = gameObject().getComponent<eng::UiButton>();
    if (!btn && gameObject().parent()) btn = gameObject().parent()->getComponent<eng::UiButton>();
  }
  ownPart(star1, gameObject(), "Star1");
  ownPart(star2, gameObject(), "Star2");
  ownPart(star3, gameObject(), "Star3");
  ownPart(levelNumberText, gameObject(), "Number");
  ownPart(lockedNumberText, gameObject(), "LockedNumber");
  // The face tints when pressed, whichever object carries the button.
  if (btn && gameObject().childCount() > 0)
    if (auto* face = gameObject().child(0)->getComponent<eng::UiImage>()) btn->targetGraphic = face;
}

void LevelSelectObject::fillStars(int i) {
  eng::UiImage* star = i == 1 ? star1 : i == 2 ? star2 : i == 3 ? star3 : nullptr;
  if (star) star->sprite = starSprite;
}

void LevelSelectObject::playLevel() {
  LevelChoice::selectNumber(levelToPlay_);
  if (SlideMaster::instance) SlideMaster::instance->SlideFromRight("main");
}

void LevelSelectObject::start() {
  findParts();
  auto* parent = gameObject().parent();
  const std::string n = parent ? parent->name() : std::string();
  difficulty = LevelChoice::selectedPack();
  const int number = std::atoi(n.c_str());
  const bool open = debugUnlockAllLevels || eng::Prefs::getInt(progress::unlockKey(difficulty, number), 0) != 0;
  if (open) {
    if (levelNumberText) levelNumberText->setText(n);
    // The star key keeps the pack name as stored, unlike the unlock key.
    starNumber = LevelChoice::packLevel(difficulty, number).storedStars();
    // Values above 3 fill all three; the loop stops there since later i fill nothing.
    if (starNumber >= 0)
      for (int i = 0; i <= starNumber && i <= 3; ++i) fillStars(i);
    levelToPlay_ = number;
    if (btn) btn->onClick.add(this, &LevelSelectObject::playLevel);
    if (lockedNumberText) lockedNumberText->gameObject().setActive(false);
  } else {
    if (levelNumberText) {
      eng::destroy(&levelNumberText->gameObject());
      levelNumberText = nullptr;
    }
    if (lockedNumberText) {
      lockedNumberText->setText(n);
      lockedNumberText->gameObject().setActive(true);
    }
    if (gameObject().childCount() > 0)
      if (auto* face = gameObject().child(0)->getComponent<eng::UiImage>()) face->sprite = lockedSprite;
  }
}
