#!/usr/bin/env python3
"""CPU of the game window while a screen stands still, measured from the outside.

Starts the game in its real window on a private Xvfb with an audio device open (SDL's dummy
driver, which takes buffers in real time as a sound card does), on each still screen in turn: the
main menu, the level packs, a level select, a puzzle board. Each run gets a fresh user folder with
the privacy question answered. After SETTLE seconds (the screen's own short animations are over),
reads utime + stime of the process from /proc/<pid>/stat, waits IDLE seconds and reads again; one
clock tick (10 ms) is the resolution, so 0.00 % over 20 s means less than 0.05 %. The threads
that used any CPU meanwhile are named. The win screen is measured by frame_pacing (`play`).

    bench/still_cpu.py [--game build/release/app/pellway-tubes] [--settle 8] [--idle 20]
                       [--env VAR=VALUE]... [--sound-off]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TICK = os.sysconf("SC_CLK_TCK")

SCREENS = [
    ("main menu", ["--start-scene", "main_menu"]),
    ("level packs", ["--start-scene", "level_packs"]),
    ("level select (easy, level 1 ringed)", ["--start-scene", "level_select"]),
    ("puzzle board (easy 2)", ["--start-scene", "main", "--pref", "SelectedLevel=2"]),
    ("puzzle board, new player (easy 2)", ["--start-scene", "main", "--pref", "SelectedLevel=2"]),
]


def ticks(stat_path):
    with open(stat_path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15 of the whole line)


def threads(pid):
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
            out[tid] = (name, ticks(f"/proc/{pid}/task/{tid}/stat"))
        except OSError:
            pass
    return out


def start_x(tmp):
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                             "-auth", os.path.join(tmp, "xauth")],
                            pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    display = os.read(r, 64).decode().strip()
    os.close(r)
    return xvfb, ":" + display


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "app", "pellway-tubes"))
    ap.add_argument("--settle", type=float, default=8.0)
    ap.add_argument("--idle", type=float, default=20.0)
    ap.add_argument("--env", action="append", default=[])
    ap.add_argument("--sound-off", action="store_true", help="the player has switched sound (and music) off")
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit(f"no game binary at {args.game}")
    tmp = tempfile.mkdtemp(prefix="pellway-still-")
    xvfb, display = start_x(tmp)
    env = {k: v for k, v in os.environ.items() if not k.startswith(("SDL_", "DISPLAY"))}
    env.update(DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.update(dict(e.split("=", 1) for e in args.env))
    rows = []
    try:
        for name, extra in SCREENS:
            user = tempfile.mkdtemp(dir=tmp)
            prefs = ["--pref", "gdprfirst=0"]
            if "new player" not in name:
                prefs += ["--pref", "OldPlayer=1"]
            if args.sound_off:
                prefs += ["--pref", "soundon=0"]
            game = subprocess.Popen([args.game, "--user-dir", user] + prefs + extra, env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # The solve button greets a new player for its first ten seconds.
            time.sleep(max(args.settle, 12.0) if "new player" in name else args.settle)
            before, threads_before = ticks(f"/proc/{game.pid}/stat"), threads(game.pid)
            t0 = time.monotonic()
            time.sleep(args.idle)
            after, threads_after = ticks(f"/proc/{game.pid}/stat"), threads(game.pid)
            wall = time.monotonic() - t0
            game.terminate()
            game.wait()
            busy = [f"{n} {(t - threads_before.get(tid, (n, 0))[1]) * 1000 // TICK} ms"
                    for tid, (n, t) in threads_after.items() if t > threads_before.get(tid, (n, 0))[1]]
            share = 100.0 * (after - before) / TICK / wall
            rows.append((name, after - before, share, ", ".join(busy) or "none"))
            print(f"{name}: {after - before} ticks, {share:.2f} %", file=sys.stderr)
            shutil.rmtree(user, ignore_errors=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)
    print(f"Still screens, {args.settle:.0f} s settled then {args.idle:.0f} s measured, audio device open "
          f"(SDL dummy driver){', sound off' if args.sound_off else ''}:\n")
    print("| screen | ticks | CPU of one core | threads that ran |")
    print("|---|---|---|---|")
    for name, t, share, busy in rows:
        print(f"| {name} | {t} | {share:.2f} % | {busy} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
