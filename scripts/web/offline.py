#!/usr/bin/env python3
"""Writes the site's service worker from web/sw.js with the list of every file the build put in
the site folder and the SHA-256 of each, so the worker keeps whatever the build ships (and
nothing it no longer ships) and a changed file anywhere makes a new worker.
  scripts/web/offline.py TEMPLATE SITE-FOLDER
Precompressed twins (.gz, .br) are left out: the server picks them for the same name."""
import hashlib
import json
import pathlib
import sys

template, site = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
files = {}
for f in sorted(site.rglob("*")):
    name = f.relative_to(site).as_posix()
    if f.is_file() and name != "sw.js" and f.suffix not in (".gz", ".br"):
        files[name] = hashlib.sha256(f.read_bytes()).hexdigest()
# The version is the list itself: the same files give the same worker, byte for byte.
version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:12]
text = template.read_text(encoding="utf-8")
for mark in ("@FILES@", "@VERSION@"):
    if mark not in text:
        sys.exit(f"offline.py: {template} has no {mark}")
text = text.replace("@FILES@", json.dumps(files, indent=1)).replace("@VERSION@", version)
(site / "sw.js").write_text(text, encoding="utf-8")
print(f"  service worker {version}: {len(files)} files")
