#!/usr/bin/env python3
"""Where the bytes of the page's .wasm go: every function body (and data segment) summed by the
library that defined it, gzip and brotli figures beside the raw ones (each part packed alone).

  wasm_sizes.py MODULE.wasm NAMES LIBRARY.a...

MODULE.wasm is the shipped module; NAMES the symbol map emcc writes beside it
(--emit-symbol-map: "index:name" per line), since the shipped module carries no names. Each
library's defined symbols (llvm-nm) claim the functions of their name; what no library claims is
the C++ runtime and emscripten's own code ("runtime")."""
import collections, gzip, os, re, subprocess, sys

import shutil


def leb(buf, i):
    v = shift = 0
    while True:
        b = buf[i]
        i += 1
        v |= (b & 0x7F) << shift
        shift += 7
        if b < 0x80:
            return v, i


def sections(buf):
    i = 8
    while i < len(buf):
        sid = buf[i]
        size, j = leb(buf, i + 1)
        yield sid, buf[j:j + size]
        i = j + size


def imported_functions(body):
    n, i = leb(body, 0)
    count = 0
    for _ in range(n):
        for _ in range(2):
            ln, i = leb(body, i)
            i += ln
        kind = body[i]
        i += 1
        if kind == 0:
            _, i = leb(body, i)
            count += 1
        elif kind == 1:
            i += 1
            flags, i = leb(body, i)
            _, i = leb(body, i)
            if flags & 1:
                _, i = leb(body, i)
        elif kind == 2:
            flags, i = leb(body, i)
            _, i = leb(body, i)
            if flags & 1:
                _, i = leb(body, i)
        elif kind == 3:
            i += 2
        elif kind == 4:
            i += 1
            _, i = leb(body, i)
    return count


def function_bodies(body):
    n, i = leb(body, 0)
    out = []
    for _ in range(n):
        size, j = leb(body, i)
        out.append(body[j:j + size])
        i = j + size
    return out


def packed(data):
    gz = len(gzip.compress(data, 9))
    br = None
    if shutil.which('brotli'):
        br = len(subprocess.run(['brotli', '-c', '-q', '11'], input=data, capture_output=True).stdout)
    return gz, br


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    wasm = open(sys.argv[1], 'rb').read()
    names = {}
    for line in open(sys.argv[2], encoding='utf-8', errors='replace'):
        k, _, v = line.rstrip('\n').partition(':')
        if k.isdigit():
            # The map writes C++ names demangled, with "\\28" for "(" and so on.
            names[int(k)] = re.sub(r'\\([0-9a-f]{2})', lambda m: chr(int(m.group(1), 16)), v)
    owner = {}
    for lib in sys.argv[3:]:
        label = re.sub(r'^lib|\.a$', '', os.path.basename(lib))
        nm = subprocess.run(['llvm-nm', '--defined-only', '--demangle', '--format=just-symbols', lib],
                            capture_output=True, text=True)
        for sym in nm.stdout.splitlines():
            owner.setdefault(sym.strip(), label)
    imports = 0
    by_lib = collections.defaultdict(list)
    other = collections.Counter()
    for sid, body in sections(wasm):
        if sid == 2:
            imports = imported_functions(body)
        elif sid == 10:
            for k, f in enumerate(function_bodies(body)):
                name = names.get(imports + k, '')
                by_lib[owner.get(name, 'runtime')].append(f)
        elif sid == 11:
            other['data (strings, tables)'] += len(body)
            by_lib['data segments'].append(body)
        else:
            by_lib['other sections'].append(body)
    rows = []
    for lib, parts in by_lib.items():
        blob = b''.join(parts)
        rows.append((lib, len(parts), len(blob), *packed(blob)))
    rows.sort(key=lambda r: -r[2])
    total = sum(r[2] for r in rows)
    print(f'{"part":28} {"funcs":>6} {"bytes":>9} {"gzip":>8} {"brotli":>8}')
    for lib, n, raw, gz, br in rows:
        print(f'{lib:28} {n:6} {raw:9} {gz:8} {br if br is not None else "-":>8}  {100 * raw / total:5.1f} %')
    gz, br = packed(wasm)
    print(f'{"whole module":28} {"":6} {len(wasm):9} {gz:8} {br if br is not None else "-":>8}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
