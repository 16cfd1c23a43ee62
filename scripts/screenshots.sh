#!/usr/bin/env bash
# Takes the README's and docs/screenshots/' pictures of the puzzle and the menus on the headless
# backend, so a change to the art or the layout can be looked at side by side with the old ones.
#
#   scripts/screenshots.sh [build-folder] [output-folder]   (defaults: build/dev, docs/screenshots)
#   SCREENSHOT_LANG=Arabic scripts/screenshots.sh build/dev /tmp/shots-ar   (every picture in that
#   device language, for looking over a translation's layout; the pictures already in a language
#   of their own keep it)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/dev}"
out="${2:-$here/docs/screenshots}"
game="$build/app/pellway-tubes"
solve="$build/tools/pellway-solve"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The shortest answer of a shipped level as drag-cell lines, each slide given time to land.
answer() {
  "$solve" "$here/assets/Levels/$1/Level_$1_$2.json" |
    jq -r '.moves[] | "drag-cell \(.[0]) \(.[1]) " +
      (if .[2] > .[0] then "right" elif .[2] < .[0] then "left" elif .[3] > .[1] then "up" else "down" end) + "\nwait 14"'
}

# A player who has answered the privacy question already, so no pop-up covers the pictures.
answered=(--pref gdprfirst=0 --pref gdprconsent=0)
# The device language for a picture, unless its own options name one (the game takes --lang once).
shot_lang=()
if [[ -n "${SCREENSHOT_LANG:-}" ]]; then shot_lang=(--lang "$SCREENSHOT_LANG"); fi
lang_for() {
  local a
  for a in "$@"; do [[ "$a" == --lang ]] && return 0; done
  if ((${#shot_lang[@]})); then printf '%s\n' "${shot_lang[@]}"; fi
}

# run NAME PACK LEVEL SCRIPT [extra game options...]: a fresh player on the given level.
run() {
  local name="$1" pack="$2" level="$3" script="$4"
  shift 4
  rm -rf "$work/user" && mkdir -p "$work/user"
  printf '%s\nquit\n' "$script" > "$work/$name.txt"
  "$game" --headless --screen 1080x1920 --user-dir "$work/user" --start-scene main "${answered[@]}" \
    --pref "SelectedDifficulty=$pack" --pref "SelectedLevel=$level" --input "$work/$name.txt" $(lang_for "$@") "$@" > /dev/null
}

run puzzle-start medium 1 "wait 90
screenshot $out/puzzle-start.png"
run puzzle-5x5 easy 40 "wait 90
screenshot $out/puzzle-5x5.png"
run puzzle-8x8 extra3 40 "wait 90
screenshot $out/puzzle-8x8.png"
run puzzle-slide medium 1 "wait 90
$(answer medium 1 | head -n 1)
screenshot $out/puzzle-slide.png"
run puzzle-solution medium 1 "wait 90
click Solve
wait 20
screenshot $out/puzzle-solution.png"

# The ball's road: the last slide, then frames along the roll, the arrival, the fly-off and the win.
run puzzle-ball medium 1 "wait 90
$(answer medium 1)
wait 150
screenshot $out/puzzle-ball.png
wait 52
screenshot $out/puzzle-arrival.png
wait 24
screenshot $out/puzzle-flyoff.png
wait 130
screenshot $out/puzzle-win.png"
run puzzle-fast hard 1 "wait 90
$(answer hard 1)
wait 25
click FastForward
wait 12
screenshot $out/puzzle-fastforward.png"

# The last level of a pack won; the caption that says which pieces move; the tutorial in Japanese,
# broken between phrases.
run puzzle-pack-complete easy 40 "wait 90
$(answer easy 40)
wait 420
screenshot $out/puzzle-pack-complete.png"
# Today's puzzle, headed by its date; it is made on a thread, so the script waits for its buttons.
run puzzle-daily daily "$(($(date -u +%s) / 86400))" "wait-for Solve 100000
wait 90
screenshot $out/puzzle-daily.png"
run puzzle-legend easy 2 "wait 90
screenshot $out/puzzle-legend.png"
run puzzle-ja easy 1 "wait 90
screenshot $out/puzzle-ja.png" --lang Japanese

# The house ads: the card after the second won level, then the solve button out of hints, its
# offer of a video and the rewarded card.
run ad-card easy 1 "wait 100
$(answer easy 1)
click FastForward
wait 300
click Next
wait 200
$(answer easy 2)
click FastForward
wait 300
click Next
wait 30
screenshot $out/ad-card.png"
run ad-rewarded easy 3 "wait 100
$(for i in 1 2 3 4 5 6; do echo 'click Solve'; done)
click Solve
wait 60
screenshot $out/hint-offer.png
click AdWatch
wait 40
screenshot $out/ad-rewarded.png"

# Menus with some progress: easy won up to level 7 (stars 3, 2, 3, 1, 3, 2, 3), medium 1 won.
progress=()
stars=(3 2 3 1 3 2 3)
for i in "${!stars[@]}"; do
  n=$((i + 1))
  progress+=(--pref "Leveleasy$n=${stars[$i]}" --pref "easyCompleted$n=1" --pref "0Completed$n=1" --pref "Leveleasy$((n + 1))unlocked=1")
done
progress+=(--pref "Levelmedium1=2" --pref "mediumCompleted1=1" --pref "1Completed1=1" --pref "Levelmedium2unlocked=1")
menu() {
  local name="$1" scene="$2" script="$3"
  shift 3
  rm -rf "$work/user" && mkdir -p "$work/user"
  printf '%s\nquit\n' "$script" > "$work/$name.txt"
  "$game" --headless --screen 1080x1920 --user-dir "$work/user" --start-scene "$scene" "${answered[@]}" "${progress[@]}" \
    --input "$work/$name.txt" $(lang_for "$@") "$@" > /dev/null
}
menu menu-packs level_packs "wait 90
screenshot $out/menu-packs.png"
menu menu-select level_select "wait 90
screenshot $out/menu-select.png" --pref SelectedDifficulty=easy
# Scrolled to its end on a phone with a cut-out and a home bar: the last row rests above the bar.
menu menu-select-end level_select "wait 90
move 540 960
wheel -100
wait 30
screenshot $out/menu-select-end.png" --pref SelectedDifficulty=easy --safe-area 0,132,0,102
menu menu-select-locked level_select "wait 90
click 14
wait 6
screenshot $out/menu-select-locked.png" --pref SelectedDifficulty=easy
# Keyboard play: the menu focus on the next level to play, the board's cursor, a tile picked up.
menu keys-select level_select "wait 90
key Down
wait 4
screenshot $out/keys-select.png" --pref SelectedDifficulty=easy
run keys-cursor medium 1 "wait 90
key Right
wait 2
key Left
wait 4
screenshot $out/keys-cursor.png
key Space
wait 4
screenshot $out/keys-holding.png"
run keys-pause medium 1 "wait 90
key P
wait 40
key Down
wait 4
screenshot $out/keys-pause.png"

# The main menu of a player who has answered the privacy question, in English, with the sound
# turned off, and in three other scripts; the level choice in those same languages.
menu menu-main main_menu "wait 90
screenshot $out/menu-main.png"
menu menu-main-sound-off main_menu "wait 90
click Sound
wait 10
screenshot $out/menu-main-sound-off.png"
for lang in German:de Japanese:ja Arabic:ar; do
  menu "menu-main-${lang#*:}" main_menu "wait 90
screenshot $out/menu-main-${lang#*:}.png" --lang "${lang%%:*}"
  menu "menu-select-${lang#*:}" level_select "wait 90
screenshot $out/menu-select-${lang#*:}.png" --lang "${lang%%:*}" --pref SelectedDifficulty=easy
done

# The privacy pop-up of a first start, in both layouts and in Arabic, and the rate prompt over the
# tenth win (nine levels counted before).
fresh() {
  local name="$1" size="$2" script="$3"
  shift 3
  rm -rf "$work/user" && mkdir -p "$work/user"
  printf '%s\nquit\n' "$script" > "$work/$name.txt"
  "$game" --headless --screen "$size" --user-dir "$work/user" --start-scene main_menu --input "$work/$name.txt" $(lang_for "$@") "$@" > /dev/null
}
fresh consent-portrait 1080x1920 "wait 90
screenshot $out/consent-portrait.png"
fresh consent-landscape 1920x1080 "wait 90
screenshot $out/consent-landscape.png"
fresh consent-ar 1080x1920 "wait 90
screenshot $out/consent-ar.png" --lang Arabic
run rate-prompt easy 1 "wait 90
$(answer easy 1)
wait 400
screenshot $out/rate-prompt.png" --pref RateLevelsCount=9
run share-chooser easy 1 "wait 90
$(answer easy 1)
wait 400
click Share
wait 10
screenshot $out/share-chooser.png"
# The level editor: a 5 x 5 level built from the palette, scrambled by a detour and proved, the
# same board grown to 10 x 10 with a start and a finish of its own, and its level-code panel.
editor() {
  local name="$1" script="$2"
  rm -rf "$work/user" && mkdir -p "$work/user"
  printf '%s\nquit\n' "$script" > "$work/$name.txt"
  "$game" --headless --screen 1080x1920 --user-dir "$work/user" --start-scene editor "${answered[@]}" \
    --input "$work/$name.txt" "${shot_lang[@]}" > /dev/null
}
build_level="wait 60
tap-cell 0 4
click Tile7
tap-cell 0 3
click Tile1
tap-cell 0 2
click Tile4
tap-cell 1 2
click Tile2
tap-cell 2 2
click Tile13
tap-cell 3 3
click Tile28
tap-cell 2 0
click Tile27
tap-cell 4 1
click Tile16
wait 2
click EditorScramble
drag-cell 0 3 right
drag-cell 3 3 up"
editor editor-scramble "$build_level
wait 2
screenshot $out/editor-scramble.png"
editor editor-5x5 "$build_level
click EditorScramble
wait 600
tap-cell 4 4
wait 2
screenshot $out/editor-5x5.png"
editor editor-10x10 "$build_level
click EditorScramble
wait 600
click EditorGridUp
click EditorGridUp
click EditorGridUp
click EditorGridUp
click EditorGridUp
tap-cell 0 9
click Tile7
tap-cell 9 0
click Tile13
tap-cell 5 5
wait 2
screenshot $out/editor-10x10.png"
# The level-code panel over the proved level, with a mistyped code refused.
editor editor-code "$build_level
click EditorScramble
wait 600
click EditorLevelCode
wait 5
key Num2
key Num8
key Num1
key Num0
key Num0
key B
key Num7
wait 2
click CodePlay
wait 5
screenshot $out/editor-code.png"
echo "screenshots in $out"
