#!/usr/bin/env python3
"""Writes the page's copy of the tile catalogue: the same entries, with each curve's points as one
string of hexadecimal float bits (eight digits a number, x y z a point, big-endian) instead of an
array of arrays. The game's JSON reader builds a value for every number it meets; the catalogue's
3,800 points were most of its start-up read on a phone. The bits are the float the game would have
made of each decimal, so the curves are the same to the last bit.

  tiles.py SOURCE.json TARGET.json"""
import json, math, struct, sys


def packed(points, where):
    out = []
    for p in points:
        # The game's own reader skips a malformed point; a shipped catalogue has none, and a new
        # one must not change meaning on its way to the page.
        if not isinstance(p, list) or not 2 <= len(p) <= 3 or not all(
                isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v) for v in p):
            sys.exit(f'tiles.py: {where}: a point that is not two or three numbers: {p!r}')
        for v in list(p) + [0] * (3 - len(p)):
            out.append(struct.pack('>f', float(v)).hex())
    return ''.join(out)


def main():
    source, target = sys.argv[1], sys.argv[2]
    catalogue = json.load(open(source, encoding='utf-8'))
    for i, entry in enumerate(catalogue):
        curve = entry.get('curve') if isinstance(entry, dict) else None
        if isinstance(curve, dict) and isinstance(curve.get('points'), list):
            curve['points'] = packed(curve['points'], f'entry {i}')
    with open(target, 'w', encoding='utf-8') as f:
        json.dump(catalogue, f, separators=(',', ':'), ensure_ascii=False)


if __name__ == '__main__':
    main()
