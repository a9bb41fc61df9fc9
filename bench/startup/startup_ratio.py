#!/usr/bin/env python3
"""Start-up to the first frame: testkivui on a definition against a bare SDL2
program that opens a window of the same client size and presents one filled
frame, both on one Xvfb started here, runs interleaved.

Each program prints "first frame <CLOCK_MONOTONIC ns> <w>x<h>" right after its
first present; the time counted is from just before the exec to that line.
The processor time (user + system, from wait4) of each run is printed too:
the rest of the wall time is spent waiting. "bare" asks SDL for the plain
window surface as the backend does; "bare-sdl-defaults" leaves SDL's hints
alone (SDL then probes OpenGL first).

With --against, another testkivui (an older tree's) runs in the same
rounds, so that the two are compared under the same load.

    python3 bench/startup/startup_ratio.py [--build build/release] [--runs 15]
        [--definition samples/showcase/showcase.xml] [--testkivui <program>]
        [--against <program>]
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def start_xvfb():
    for n in range(90, 140):
        if os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
            continue
        server = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1920x1200x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(200):
            if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                return server, f":{n}"
            if server.poll() is not None:
                break
            time.sleep(0.025)
        server.kill()
        server.wait()
    sys.exit("no Xvfb display could be started")


def run_once(args, env):
    """(wall seconds to the first frame, processor seconds of the whole run, size)"""
    start = time.monotonic_ns()
    child = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True)
    line = child.stdout.readline().split()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    errors = child.stderr.read()
    if len(line) != 4 or line[:2] != ["first", "frame"]:
        sys.exit(f"{args[0]} printed no first frame (exit {child.returncode}): {errors}")
    if "using headless" in errors:
        sys.exit(f"{args[0]} did not open a window: {errors}")
    return (int(line[2]) - start) / 1e9, usage.ru_utime + usage.ru_stime, line[3]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--definition", default=os.path.join(ROOT, "samples", "showcase", "showcase.xml"))
    parser.add_argument("--testkivui", help="another testkivui to measure (default: the build's)")
    parser.add_argument("--against", help="a second testkivui to measure in the same rounds")
    options = parser.parse_args()
    testkivui = options.testkivui or os.path.join(options.build, "testapp", "testkivui")
    program = [testkivui, options.definition, "--first-frame"]
    bare = os.path.join(options.build, "bench", "bench_startup_bare")
    server, display = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=display, KIV_PLATFORM="sdl")
        env.pop("WAYLAND_DISPLAY", None)
        _, _, size = run_once(program, env)  # also learns the window's size; the caches are warm after it
        width, height = size.split("x")
        programs = {"testkivui": program, "bare": [bare, width, height],
                    "bare-sdl-defaults": [bare, width, height, "sdl-defaults"]}
        if options.against:
            programs["against"] = [options.against, options.definition, "--first-frame"]
            run_once(programs["against"], env)
        run_once(programs["bare"], env)
        times = {name: [] for name in programs}
        cpu = {name: [] for name in programs}
        for _ in range(options.runs):
            for name, args in programs.items():
                wall, used, _ = run_once(args, env)
                times[name].append(wall)
                cpu[name].append(used)
    finally:
        server.kill()
        server.wait()
    print(f"window {size}, {options.runs} runs each, interleaved, load {os.getloadavg()[0]:.1f}")
    for name in times:
        print(f"{name:17s} first frame median {statistics.median(times[name]) * 1000:7.1f} ms "
              f"(min {min(times[name]) * 1000:6.1f}, max {max(times[name]) * 1000:6.1f}), "
              f"processor {statistics.median(cpu[name]) * 1000:6.1f} ms")
    for name in [n for n in programs if n != "testkivui"]:
        ratio = statistics.median(times["testkivui"]) / statistics.median(times[name])
        print(f"ratio testkivui / {name}: {ratio:.2f}")


if __name__ == "__main__":
    main()
