#!/usr/bin/env python3
"""Frame rate per scene in the window, under the software renderer.

Runs the release build in an offscreen window with the autoplay bot through a table holding one
level of each mini-game (so the result, gift, relation and room scenes show as well), once per
window size, and prints per scene: frames, wall seconds, fps as frames / wall seconds (the pacer's
sleep included, so at most the target 60), and fps from the p50 and p95 of the frame's own time
(CPU + render + present, no sleep: what the machine could reach).

    tools/fps.py                       # 720x1280 and 1080x1920, 240 s of game clock each
    tools/fps.py --sizes 1080x1920 --seconds 120 --repeat 3 --binary build/release/velmora
    tools/fps.py --sizes 1080x1920 --scenes Can,Shopping --seconds 60

Needs `build/release/velmora`. The machine's load is printed with each run, since other work on
the machine slows the software renderer.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

SCENES = ["Kiss", "Bee", "Can", "MealsPayment", "UnLock", "ExitParking", "Pin", "Talk", "Chat",
          "PickFlower", "Shopping", "Taxi", "TaxiToPark", "Find", "Vendor", "PourDrinks"]


def level_table(scenes):
    dates = [{"levels": [{"scene": s, "stage": 1} for s in scenes[i:i + 4]]}
             for i in range(0, len(scenes), 4)]
    return {"masters": [{"dates": dates}]}


def run(binary, size, seconds, table, levels, player, work):
    data = tempfile.mkdtemp(dir=work)
    shutil.copytree(player, data, dirs_exist_ok=True)
    stats = os.path.join(work, "stats-%s.json" % size)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    load = os.getloadavg()[0]
    subprocess.run([binary, "--autoplay", "--autoplay-levels", str(levels), "--levels", table,
                    "--data-dir", data, "--window", size, "--stats", stats, "--seconds", str(seconds)],
                   env=env, check=True, stdout=subprocess.DEVNULL)
    with open(stats) as f:
        return json.load(f), load, os.getloadavg()[0]


def report(stats, load_before, load_after, size):
    print("\n%s  (load average %.1f before, %.1f after)" % (size, load_before, load_after))
    print("%-14s %6s %7s %7s %7s %7s %8s %8s" % ("scene", "frames", "wall s", "fps", "fps p50",
                                                   "fps p95", "rndr p95", "pres p95"))
    for scene in stats["scenes"]:
        if "wall_seconds" not in scene or scene["wall_seconds"] <= 0:
            continue
        frames = scene["wall_ms"]["count"]
        own50 = scene["cpu_ms"]["p50"] + scene["render_ms"]["p50"] + scene["present_ms"]["p50"]
        own95 = scene["cpu_ms"]["p95"] + scene["render_ms"]["p95"] + scene["present_ms"]["p95"]
        print("%-14s %6d %7.1f %7.1f %7.1f %7.1f %8.2f %8.2f" % (
            scene["scene"], frames, scene["wall_seconds"], frames / scene["wall_seconds"],
            1000.0 / own50, 1000.0 / own95, scene["render_ms"]["p95"], scene["present_ms"]["p95"]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default="build/release/velmora")
    parser.add_argument("--sizes", default="720x1280,1080x1920")
    parser.add_argument("--seconds", type=float, default=240)
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--scenes", default=",".join(SCENES),
                        help="mini-games to play, comma-separated (default: all)")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit("fps.py: no %s (build the release preset first)" % args.binary)
    scenes = args.scenes.split(",")
    unknown = [s for s in scenes if s not in SCENES]
    if unknown:
        sys.exit("fps.py: unknown scene %s (known: %s)" % (", ".join(unknown), ", ".join(SCENES)))
    work = tempfile.mkdtemp(prefix="velmora-fps-")
    try:
        table = os.path.join(work, "levels.json")
        with open(table, "w") as f:
            json.dump(level_table(scenes), f)
        # A returning player (consent given, tutorial seen), so the run starts in the room.
        player = os.path.join(work, "player")
        os.mkdir(player)
        subprocess.run([args.binary, "--headless", "--autoplay", "--autoplay-levels", "2",
                        "--data-dir", player], check=True, stdout=subprocess.DEVNULL)
        for size in args.sizes.split(","):
            for _ in range(args.repeat):
                report(*run(args.binary, size, args.seconds, table, len(scenes), player, work), size)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
