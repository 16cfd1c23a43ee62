#!/usr/bin/env python3
"""Packs the page's data folder into the files the page loads in stages, and prints their table
(the page's loader is given it inline): "start" holds what the game reads as it starts (texts,
levels, the tile catalogue, one Latin font); "pictures" follows it before the first frame, while
the game starts, as the game reads only a picture's header (its size) until it first draws it: the
start pack carries those headers under the same names, and the real files replace them; each other
script's fonts are a pack of their own, fetched first only when that is the device's language; the
sounds and the music come after the menu is up. A file stored twice (the
consent badge of every language is one picture) is packed once. Each pack is named after its
content, so a new build never meets an old copy in a cache.

  pack.py DATA-FOLDER SITE-FOLDER > packs.json"""
import hashlib, json, os, sys

# (pack, test on the path below the data folder), first match wins; the rest goes to "start".
RULES = [
    ('pictures', lambda p: p.startswith('Sprites/') and p.endswith('.png')),
    ('music', lambda p: p == 'Sounds/music.wav'),
    ('sounds', lambda p: p.startswith('Sounds/')),
    ('font-ja', lambda p: p.startswith('fonts/NotoSansCJKJP')),
    ('font-ko', lambda p: p.startswith('fonts/NotoSansCJKKR')),
    ('font-zh-hans', lambda p: p.startswith('fonts/NotoSansCJKSC')),
    ('font-zh-hant', lambda p: p.startswith('fonts/NotoSansCJKTC')),
    ('font-ar', lambda p: p.startswith('fonts/NotoSansArabic')),
]


def main():
    data, site = sys.argv[1], sys.argv[2]
    groups = {}
    for root, _, names in os.walk(data):
        for n in sorted(names):
            full = os.path.join(root, n)
            rel = os.path.relpath(full, data).replace(os.sep, '/')
            pack = next((name for name, test in RULES if test(rel)), 'start')
            groups.setdefault(pack, []).append(rel)
    # A PNG's signature and IHDR chunk up to the height: all the game reads of it as it starts.
    heads = {rel: open(os.path.join(data, rel), 'rb').read(24) for rel in groups.get('pictures', [])}
    os.makedirs(os.path.join(site, 'packs'), exist_ok=True)
    table = {}
    for pack, files in sorted(groups.items()):
        blob = bytearray()
        at = {}
        entries = []
        bodies = [(rel, open(os.path.join(data, rel), 'rb').read()) for rel in sorted(files)]
        if pack == 'start':
            bodies += sorted(heads.items())
        for rel, body in bodies:
            key = hashlib.sha256(body).digest()
            if key not in at:
                at[key] = len(blob)
                blob += body
            entries.append([rel, at[key], len(body)])
        name = f'packs/{pack}.{hashlib.sha256(blob).hexdigest()[:12]}.bin'
        open(os.path.join(site, name), 'wb').write(blob)
        table[pack] = {'url': name, 'bytes': len(blob), 'files': entries}
    json.dump(table, sys.stdout, separators=(',', ':'))


if __name__ == '__main__':
    main()
