#!/usr/bin/env python3
"""Pellway Tubes beside three other tile-and-pipe puzzles, measured from the outside in one run.

Installs the peers from Debian when they are missing, starts a private virtual X server (no
window manager, software GL) and a session bus, and launches every program in turn, round after
round, so slow drifts of the machine hit them all alike. For each launch `watch` reports the time
to the first window showing more than one colour, the peak resident set once settled, and the CPU
share while it sits untouched. Pellway is measured twice: as a player starts it (logo, then the
main menu) and straight into the puzzle scene of a new player, whose solve button pulses for the
first ten seconds; both with the privacy question already answered. Every program gets an audio
device: SDL's dummy driver, which consumes sound in real time as a sound card would.

    bench/peers/run.py [--rounds 5] [--game build/release/app/pellway-tubes]
                       [--variant NAME:VAR=VALUE[,VAR=VALUE]]...

A variant adds a Pellway column run with extra environment, e.g. "gl:SDL_RENDER_DRIVER=opengl".
Prints a Markdown table of the medians (with the range over the rounds) and the machine it ran on.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PACKAGES = ["pipewalker", "sgt-puzzles", "knetwalk", "xvfb", "xauth", "dbus", "gcc", "libx11-dev", "libxext-dev"]

# Seconds a program gets before its memory is read, then seconds of untouched idling measured.
SETTLE, IDLE = 5.0, 5.0
# The puzzle scene's pulse lasts ten game seconds from the scene's start: measure inside them.
PUZZLE_SETTLE, PUZZLE_IDLE = 3.0, 6.0


def install_missing():
    missing = []
    for p in PACKAGES:
        r = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Abbrev}", p], capture_output=True, text=True)
        if not r.stdout.startswith("ii"):
            missing.append(p)
    if not missing:
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    print("installing: " + " ".join(missing), file=sys.stderr)
    subprocess.run(sudo + ["apt-get", "update"], check=True, env=env, stdout=subprocess.DEVNULL)
    subprocess.run(sudo + ["apt-get", "install", "-y", "--no-install-recommends"] + missing, check=True, env=env,
                   stdout=subprocess.DEVNULL)


def build_watch(tmp):
    exe = os.path.join(tmp, "watch")
    subprocess.run(["cc", "-O2", "-o", exe, os.path.join(HERE, "watch.c"), "-lX11", "-lXext"], check=True)
    return exe


def start_x(tmp):
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-br", "-nolisten", "tcp",
                             "-auth", os.path.join(tmp, "xauth")],
                            pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    display = os.read(r, 64).decode().strip()
    os.close(r)
    bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1", "--nopidfile"],
                         capture_output=True, text=True, check=True).stdout.split()
    return xvfb, ":" + display, bus[0], int(bus[1])


def machine():
    cpu = "unknown CPU"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    mem = 0
    with open("/proc/meminfo") as f:
        for line in f:
            if line.startswith("MemTotal"):
                mem = int(line.split()[1]) / 1024 / 1024
    mesa = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libgl1-mesa-dri"], capture_output=True,
                          text=True).stdout or "?"
    distro = "Linux"
    if os.path.exists("/etc/os-release"):
        with open("/etc/os-release") as f:
            for line in f:
                if line.startswith("PRETTY_NAME="):
                    distro = line.split("=", 1)[1].strip().strip('"')
    return (f"{cpu}, {os.cpu_count()} hardware threads, {mem:.0f} GiB; {distro}; Xvfb 24-bit, no window manager, "
            f"Mesa {mesa} (software GL), no sound card, SDL's dummy audio driver")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "app", "pellway-tubes"))
    ap.add_argument("--variant", action="append", default=[])
    ap.add_argument("--no-peers", action="store_true", help="Pellway columns only")
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit(f"no game binary at {args.game} (build it: cmake --build build/release)")
    install_missing()

    tmp = tempfile.mkdtemp(prefix="pellway-peers-")
    watch = build_watch(tmp)
    xvfb, display, bus, bus_pid = start_x(tmp)
    runtime = os.path.join(tmp, "runtime")
    os.mkdir(runtime, 0o700)
    base_env = {k: v for k, v in os.environ.items() if not k.startswith(("SDL_", "DBUS_", "XDG_", "DISPLAY"))}
    # An audio device opens as on a machine with a sound card: SDL's dummy driver takes buffers in
    # real time, so a mixer that runs on a still screen shows in the idle CPU.
    base_env.update(DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=bus, XDG_RUNTIME_DIR=runtime, SDL_AUDIODRIVER="dummy")

    # (column, command, extra environment, settle, idle); a fresh home and user folder each launch,
    # so every round sees a first start.
    subjects = [("Pellway", [args.game], {}, SETTLE, IDLE)]
    for v in args.variant:
        name, _, assigns = v.partition(":")
        extra = dict(a.split("=", 1) for a in assigns.split(",") if a)
        subjects.append((f"Pellway ({name})", [args.game], extra, SETTLE, IDLE))
    subjects.append(("Pellway puzzle", [args.game, "--start-scene", "main"], {}, PUZZLE_SETTLE, PUZZLE_IDLE))
    if not args.no_peers:
        subjects += [("pipewalker", ["/usr/games/pipewalker"], {}, SETTLE, IDLE),
                     ("sgt netslide", ["/usr/games/sgt-netslide"], {}, SETTLE, IDLE),
                     ("knetwalk", ["/usr/games/knetwalk"], {}, SETTLE, IDLE)]

    results = {s[0]: [] for s in subjects}
    try:
        for rnd in range(args.rounds):
            for name, cmd, extra, settle, idle in subjects:
                home = tempfile.mkdtemp(dir=tmp)
                env = dict(base_env, HOME=home, **extra)
                full = list(cmd)
                if cmd[0] == args.game:
                    # The privacy question is answered: the first start would show it over the menu.
                    full += ["--user-dir", os.path.join(home, "pellway"), "--pref", "gdprfirst=0"]
                out = subprocess.run([watch, str(settle), str(idle), "--"] + full, env=env, capture_output=True,
                                     text=True)
                fields = out.stdout.split()
                if out.returncode != 0 or len(fields) != 3:
                    print(f"round {rnd + 1} {name}: failed: {out.stderr.strip()[-300:]}", file=sys.stderr)
                    continue
                first, hwm, cpu = float(fields[0]), int(fields[1]), float(fields[2])
                results[name].append((first, hwm / 1024.0, cpu))
                print(f"round {rnd + 1} {name}: {first:.0f} ms, {hwm / 1024:.1f} MiB, {cpu:.2f} % CPU", file=sys.stderr)
                shutil.rmtree(home, ignore_errors=True)
                time.sleep(0.3)
    finally:
        xvfb.terminate()
        xvfb.wait()
        os.kill(bus_pid, 15)
        shutil.rmtree(tmp, ignore_errors=True)

    def cell(values, fmt):
        if not values:
            return "failed"
        med = statistics.median(values)
        return f"{fmt.format(med)} ({fmt.format(min(values))}–{fmt.format(max(values))})"

    names = [s[0] for s in subjects]
    print(f"Median of {args.rounds} rounds (range in brackets), {machine()}.\n")
    print("| | " + " | ".join(names) + " |")
    print("|---" * (len(names) + 1) + "|")
    rows = [("launch → first content (ms)", 0, "{:.0f}"), ("peak RSS, VmHWM once settled (MiB)", 1, "{:.1f}"),
            ("idle CPU while untouched (%)", 2, "{:.1f}")]
    for label, i, fmt in rows:
        print(f"| {label} | " + " | ".join(cell([r[i] for r in results[n]], fmt) for n in names) + " |")
    print(f"\nSettled {SETTLE:.0f} s then idle {IDLE:.0f} s; the puzzle scene settled {PUZZLE_SETTLE:.0f} s then idle "
          f"{PUZZLE_IDLE:.0f} s, inside the solve button's pulse.")
    return 0 if all(results[n] for n in names) else 1


if __name__ == "__main__":
    sys.exit(main())
