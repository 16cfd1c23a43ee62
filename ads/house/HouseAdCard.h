// One of the game's own full-screen cards: what it promotes, its texts by key, its picture, and
// the pictures a load must find before the card counts as filled.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"

struct HouseAdCard {
  enum class Topic { Pack, Editor, DailyHints };
  Topic topic = Topic::Pack;
  std::string titleKey;
  std::string bodyKey;
  eng::GameObject* art = nullptr;     // scene data: shown while this card is up
  std::vector<std::string> pictures;  // sprite paths the card is drawn from
};

// What a load chose: a card, and for a pack card the pack it names.
struct HouseAdFill {
  int card = -1;
  std::string pack;
};
