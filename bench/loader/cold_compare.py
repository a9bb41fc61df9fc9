#!/usr/bin/env python3
"""The cold cases of bench_loader (the first load and composition, the first
dialog open and the first F5, each against warm ones) for two builds of the
program, interleaved round by round so that both see the same machine, and
the median over the rounds of each case's ratios, times and page faults.

    python3 bench/loader/cold_compare.py BEFORE/bench_loader AFTER/bench_loader
        [--rounds 3]

A build of an older commit serves as BEFORE: git archive it into a folder and
build bench_loader there.
"""

import argparse
import json
import statistics
import subprocess

SHOWN = ("first/warm_ms", "first_ms", "warm_ms", "first/warm_cpu_ms", "first_faults", "warm_faults")


def run_once(program):
    out = subprocess.run([program, "--benchmark_filter=Cold", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    cases = {}
    for bench in json.loads(out)["benchmarks"]:
        name = bench["name"].split("/iterations")[0]
        cases[name] = {k: v for k, v in bench.items() if isinstance(v, (int, float))}
    return cases


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    runs = {args.before: [], args.after: []}
    for _ in range(args.rounds):
        for program in (args.before, args.after):
            runs[program].append(run_once(program))
    for name in runs[args.before][0]:
        print(name)
        keys = sorted(k for k in runs[args.before][0][name] if any(k.endswith(s) for s in SHOWN))
        for key in keys:
            figures = []
            for program in (args.before, args.after):
                figures.append(statistics.median(r[name][key] for r in runs[program] if name in r))
            print(f"  {key:26} before {figures[0]:10.3f}  after {figures[1]:10.3f}")


if __name__ == "__main__":
    main()
