// Which level is being played, and the one place that says where its best stars are kept: a
// shipped pack's level, the day's puzzle, a level made past a pack's end, or a designer's level in
// test play, or a level a friend sent as a code. The win screen, the puzzle's header, the level select and the pack screen's Daily
// card all ask it, so none of them can read one kind's stars under another kind's key.
#pragma once
#include <optional>
#include <string>

#include "platform/Preferences.h"

struct LevelChoice {
  enum class Kind { Pack, Daily, Made, TestPlay, Friend };

  Kind kind = Kind::Pack;
  // The shipped pack: the level's own (Pack, TestPlay), the one a made level goes on from (Made);
  // empty for the day's puzzle; a friend's level's content id (Friend).
  std::string pack = "easy";
  // From 1 within the pack (Pack, TestPlay), the n-th level made past the pack's end (Made), the
  // day as days since 1970 (Daily).
  int number = 1;

  static LevelChoice packLevel(const std::string& pack, int number) { return {Kind::Pack, pack, number}; }
  static LevelChoice daily(long long day) { return {Kind::Daily, "", static_cast<int>(day)}; }
  static LevelChoice made(const std::string& basePack, int number) { return {Kind::Made, basePack, number}; }
  static LevelChoice friendLevel(const std::string& contentId) { return {Kind::Friend, contentId, 1}; }
  static LevelChoice testPlay(const std::string& pack, int number) { return {Kind::TestPlay, pack, number}; }
  // From the pack name the puzzle scene plays under ("easy", "daily", "endless_easy") and its number.
  static LevelChoice played(const std::string& playedPack, int number, bool inTestPlay);
  // The level the puzzle scene opens: the designer's while a test play is held, else the menus'
  // choice (the selected pack and level keys).
  static LevelChoice selected();

  // The menus' choice, kept across runs under the selected pack and level keys, and read and
  // written nowhere else. The pack screen chooses the pack and the level screen the number after
  // it, so each half has a writer of its own; the fallbacks are what a reader assumes before
  // anything was chosen.
  static std::string selectedPack(const std::string& fallback = "easy");
  static int selectedNumber(int fallback = 1);
  static void selectPack(const std::string& playedPack);
  static void selectNumber(int number);
  // The choice belongs to this window: another copy of the game on the same folder picking another
  // level never moves this one onto it (it is still stored, for the next start). Called on the
  // store as the run starts, before another copy's save can reach it; the readers above also ask.
  static void keepAsThisWindows(plat::Preferences& store);
  // Makes this level the menus' choice. A held test play stays held: only the editor ends it.
  void select() const;

  // A designer's level played from the editor. It is held for this run only, over the menus'
  // choice, which it leaves as it was: a restart opens the editor, never the trial. `boardSide`
  // is the saved level's side, which the scene lays the board out for before the file is read.
  static void beginTestPlay(const std::string& pack, int number, int boardSide);
  static void endTestPlay();
  // The held test play's board side; 0 while none is held.
  static int testPlayBoardSide();

  bool isTestPlay() const { return kind == Kind::TestPlay; }

  // The pack name the puzzle scene plays the level under: the inverse of played().
  std::string playedPack() const;
  // The number a player reads for it: its own, or for a made level the pack's numbering going on
  // (easy 41, 42...). The day's puzzle is named by its date, not numbered: the day of the month.
  int shownNumber() const;
  // Where its best stars are kept; nothing for a test play, whose result is shown and never stored.
  std::optional<std::string> starKey() const;
  // The best stars kept for it, 0 to 3 whatever the file holds. A test play keeps none.
  int storedStars() const;
  // The best to show once it was won with `earnedNow`: the kept best, or for a test play the play itself.
  int bestStars(int earnedNow) const;
  // Keeps a win of `earned` stars if it beats the kept best; false when nothing was written.
  bool storeWin(int earned) const;

  bool operator==(const LevelChoice&) const = default;
};
