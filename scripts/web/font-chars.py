#!/usr/bin/env python3
"""The characters a font subset keeps: printable ASCII for numbers and names, the signs the game
draws itself (stars, arrows, the minus of a stepper), the spaces that dates and numbers are
formatted with, and what the given text tables hold, in both cases (labels are shown upper-cased
by the language's rules: Turkish dotted and dotless i too); for Arabic every shaped form of the
letters they hold. The page's fonts are cut to this list, and a
test holds every character any screen draws against it.
  scripts/web/font-chars.py OUTPUT TABLE-FILE-OR-GLOB..."""
import glob, pathlib, sys, unicodedata
seen = set(chr(c) for c in range(0x20, 0x7f)) | set("…★☆×•–—‘’“”«»◀▶−İı\u00a0\u202f")
# The daily's header writes its date as the culture does ("2 août", "1月2日", "1월 2일"): the
# letters of those month names that no text holds.
seen |= set("û月월")
for name in sys.argv[2:]:
    for f in map(pathlib.Path, glob.glob(name)):
        if f.is_file():
            text = f.read_text(encoding="utf-8", errors="ignore")
            seen |= set(text) | set(text.upper()) | set(text.lower())
# Arabic is drawn in its shaped forms (initial, medial, final, isolated, ligatures): every such
# form of letters the texts hold, or the shaped text would have no glyphs.
for cp in list(range(0xFB50, 0xFE00)) + list(range(0xFE70, 0xFF00)):
    parts = unicodedata.decomposition(chr(cp)).split()
    if parts and parts[0].startswith("<") and all(chr(int(h, 16)) in seen for h in parts[1:]):
        seen.add(chr(cp))
pathlib.Path(sys.argv[1]).write_text("".join(sorted(c for c in seen if c.isprintable() or unicodedata.category(c) == "Zs")), encoding="utf-8")
