#!/usr/bin/env bash
# Makes the page's data folder from assets/: the same files, with the fonts the desktop finds
# through fontconfig bundled and cut to the characters the game shows, the pictures as palette
# images, the sounds as ADPCM (the long music loop at half the rate too), and the tile catalogue's
# curves packed.
#   scripts/web/data.sh CACHE-FOLDER DATA-FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
cache="$1"
out="$2"
mkdir -p "$out"
rsync -a --delete --exclude 'Sounds/*.wav' --exclude fonts/ --exclude tiles.json "$here/assets/" "$out/"
# The tile catalogue with its curves' points packed into strings: the game reads it as it starts,
# and its thousands of small arrays were most of that read's time on a phone.
python3 "$here/scripts/web/tiles.py" "$here/assets/tiles.json" "$out/tiles.json"

# Pictures as palette images (pngquant, at a quality where the flat-shaded art shows no change on a
# phone), under half the bytes of the lossless ones: they are most of what the first screen waits
# for. A picture pngquant cannot keep at that quality stays lossless (optipng). Then zopflipng packs
# the same pixels into 7 % fewer bytes again (slowly: its results are kept too, by content, and
# made a few at a time). Each is kept in the cache by its content.
mkdir -p "$cache/png-q" "$cache/png-z"
find "$here/assets/Sprites" -name '*.png' | while read -r png; do
  key="$cache/png-q/$(sha1sum "$png" | cut -c1-40).png"
  if [ ! -f "$key" ]; then
    if ! pngquant --quality=85-98 --speed 1 --strip --force --output "$key.tmp" "$png" 2>/dev/null; then
      cp "$png" "$key.tmp"
    fi
    optipng -quiet -o2 -strip all "$key.tmp" && mv "$key.tmp" "$key"
  fi
  echo "$png $key"
done > "$cache/png-z/list.txt"
zkey() { echo "$cache/png-z/$(sha1sum "$1" | cut -c1-40).png"; }
cut -d' ' -f2 "$cache/png-z/list.txt" | sort -u | while read -r key; do
  [ -f "$(zkey "$key")" ] || echo "$key $(zkey "$key")"
done | xargs -r -n 2 -P "${PELLWAY_BUILD_JOBS:-3}" sh -c 'zopflipng -y --iterations=3 "$0" "$1.tmp" > /dev/null && { [ -f "$1.tmp" ] || cp "$0" "$1.tmp"; } && mv "$1.tmp" "$1"'
while read -r png key; do
  mkdir -p "$(dirname "$out/${png#"$here/assets/"}")"
  cp "$(zkey "$key")" "$out/${png#"$here/assets/"}"
done < "$cache/png-z/list.txt"

# Sounds as 4-bit ADPCM, a quarter of the bytes (39 to 55 dB under the signal); the music loop,
# the one sound big enough to matter, at half the rate too.
for wav in "$here"/assets/Sounds/*.wav; do
  target="$out/Sounds/$(basename "$wav")"
  if [ ! -f "$target" ] || [ "$wav" -nt "$target" ] || [ "$here/scripts/web/adpcm.py" -nt "$target" ]; then
    half=()
    [ "$(basename "$wav")" = music.wav ] && half=(--half-rate)
    python3 "$here/scripts/web/adpcm.py" "$wav" "$target" "${half[@]}"
  fi
done

# The characters each font has to draw: printable ASCII for numbers and names, and what the
# game's texts hold. A CJK face only draws its own language's texts, so it keeps only their
# characters (a few hundred, against tens of thousands).
chars() {  # chars OUTPUT LANGUAGE-FILE...
  python3 "$here/scripts/web/font-chars.py" "$@"
}
mkdir -p "$out/fonts" "$cache/chars"
subset() {  # subset SOURCE FACE-INDEX TARGET CHARACTER-FILE
  if [ ! -f "$out/fonts/$3" ] || [ "$4" -nt "$out/fonts/$3" ] || [ "$0" -nt "$out/fonts/$3" ]; then
    # Without hinting programs: at a phone's pixel density the outlines alone draw as sharp.
    hb-subset --no-hinting --face-index="$2" --text-file="$4" --output-file="$out/fonts/$3" "$1"
  fi
}
a="$here/assets"
chars "$cache/chars/all.txt" "$a/Languages/*" "$a/Consent/*" "$a/Fenwright/SocialSystem/values/*"
dejavu=/usr/share/fonts/truetype/dejavu
noto=/usr/share/fonts/truetype/noto
cjk=/usr/share/fonts/opentype/noto
subset "$dejavu/DejaVuSans.ttf" 0 DejaVuSans.ttf "$cache/chars/all.txt"
subset "$dejavu/DejaVuSans-Bold.ttf" 0 DejaVuSans-Bold.ttf "$cache/chars/all.txt"
subset "$noto/NotoSansArabic-Regular.ttf" 0 NotoSansArabic-Regular.ttf "$cache/chars/all.txt"
subset "$noto/NotoSansArabic-Bold.ttf" 0 NotoSansArabic-Bold.ttf "$cache/chars/all.txt"
i=0
for pair in JP:ja KR:kr SC:zh_cn TC:cn_tr; do
  lang=${pair%%:*} file=${pair#*:}
  chars "$cache/chars/$lang.txt" "$a/Languages/values.txt" "$a/Languages/values_$file.txt" "$a/Consent/values_$file.txt" \
    "$a/Fenwright/SocialSystem/values/values_$file.txt"
  subset "$cjk/NotoSansCJK-Regular.ttc" $i "NotoSansCJK$lang-Regular.otf" "$cache/chars/$lang.txt"
  subset "$cjk/NotoSansCJK-Bold.ttc" $i "NotoSansCJK$lang-Bold.otf" "$cache/chars/$lang.txt"
  i=$((i + 1))
done

du -sh "$out"
