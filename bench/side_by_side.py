#!/usr/bin/env python3
"""Idle CPU, resident memory and threads of the game in a 1280x720 window under Xvfb, beside
another program measured the same way in the same run (runs interleaved), and the time from a
tap on a level's button to the level shown, against the cover's least covered time.

usage: bench/side_by_side.py [--runs 5] [--game build/default/src/app/gloomfen]
                             [--other 'CMD' [--other-map 'CMD'] [--other-level 'CMD']]

The other program's commands are run by the shell with DISPLAY set; --other is its menu, and the
map and level commands are optional. Needs Xvfb.
"""
import argparse
import os
import re
import shlex
import statistics
import subprocess
import sys
import tempfile
import time

SIZE = (1280, 720)
OUR_SCENES = {"menu": "Menu", "map": "0_Menu_LevelSelection", "level": "Level1"}


def ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def status(pid, key):
    with open(f"/proc/{pid}/status") as lines:
        for line in lines:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def measure(command, env, warm, seconds):
    """CPU in % of a core over `seconds` after `warm`, then VmRSS in MB, threads, and the resident
    MB that are the process's own (heap, textures) and those mapped from files (libraries, fonts)."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               shell=isinstance(command, str), start_new_session=True)
    try:
        time.sleep(warm)
        if process.poll() is not None:
            raise RuntimeError(f"{command} ended early (exit {process.returncode})")
        hz = os.sysconf("SC_CLK_TCK")
        before = ticks(process.pid)
        time.sleep(seconds)
        cpu = (ticks(process.pid) - before) * 100.0 / hz / seconds
        return (cpu, status(process.pid, "VmRSS") / 1024.0, status(process.pid, "Threads"),
                status(process.pid, "RssAnon") / 1024.0, status(process.pid, "RssFile") / 1024.0)
    finally:
        os.killpg(process.pid, 15)
        process.wait()


def playable(game, env, data):
    """The autoplay bot taps through the menu and the map into the first level, in the window."""
    # The transition's line is an internal one: the console shows it only when verbose.
    run = subprocess.run([game, "--autoplay", "--verbose", "--frames", "1800", "--seed", "7",
                          "--size", "%dx%d" % SIZE, "--data-dir", data],
                         env=env, capture_output=True, text=True, timeout=120)
    out = run.stdout + run.stderr
    found = re.search(r"Transition: Level1 shown (\d+) ms after it was asked for, covered (\d+) ms "
                      r"\(at least (\d+) ms\)", out)
    return tuple(int(n) for n in found.groups()) if found else None


def spread(values):
    return "%.2f (%.2f-%.2f)" % (statistics.median(values), min(values), max(values))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--game", default="build/default/src/app/gloomfen")
    parser.add_argument("--other", help="the other program's command, showing its menu")
    parser.add_argument("--other-map", help="the other program's command, showing its level map")
    parser.add_argument("--other-level", help="the other program's command, showing a level")
    parser.add_argument("--warm", type=float, default=10.0, help="seconds before measuring")
    parser.add_argument("--seconds", type=float, default=10.0, help="seconds measured")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="side-by-side-")
    display = ":%d" % (90 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "%dx%dx24" % SIZE, "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    env = dict(os.environ, DISPLAY=display, XDG_CACHE_HOME=os.path.join(work, "cache"))
    game = os.path.abspath(args.game)
    ours = {state: [game, "--size", "%dx%d" % SIZE, "--scene", scene, "--data-dir", os.path.join(work, "data")]
            for state, scene in OUR_SCENES.items()}
    others = {"menu": args.other, "map": args.other_map, "level": args.other_level}
    results = {}
    try:
        # A first start fills the picture cache and keeps the renderer's answer, as a player's has.
        measure(ours["menu"], env, 3.0, 1.0)
        for run in range(args.runs):
            for state in OUR_SCENES:
                for name, command in (("ours", ours[state]), ("other", others[state])):
                    if command is None:
                        continue
                    results.setdefault((name, state), []).append(measure(command, env, args.warm, args.seconds))
                    print("run %d %s %s: cpu %.2f %%, %.0f MB, %d threads (%.0f MB own, %.0f MB of files)" %
                          ((run + 1, name, state) + results[(name, state)][-1]), file=sys.stderr)
        shown = [playable(game, env, os.path.join(work, "play-%d" % run)) for run in range(args.runs)]
    finally:
        xvfb.terminate()
        xvfb.wait()

    print("%-6s %-6s %-24s %-24s %-18s %-24s %s" % ("", "", "idle CPU % of a core", "resident MB", "threads",
                                                   "own MB", "MB of files"))
    for (name, state), samples in results.items():
        cpu, rss, threads, own, files = zip(*samples)
        print("%-6s %-6s %-24s %-24s %-18s %-24s %s" % (name, state, spread(cpu), spread(rss), spread(threads),
                                                       spread(own), spread(files)))
    shown = [s for s in shown if s]
    if shown:
        total, covered, least = zip(*shown)
        print("tap on Level1's button to Level1 shown: %s ms; covered %s ms, at least %d ms: %.2fx" %
              (spread(total), spread(covered), least[0], statistics.median(covered) / least[0]))


if __name__ == "__main__":
    main()
