#!/usr/bin/env python3
"""The call overhead of orvanta.solve over the engine's own search, on cases of about 16 trials.

Each call's engine time is Result.search_seconds (the search, timed inside the call); the rest of
the call is the module's: reading the arguments, the checks, the JSON of the result and the
result object. Prints the median of each and the overhead in percent of the search.

    PYTHONPATH=build-release/python python3 bench/python_call_overhead.py [--repeats N]
"""

import argparse
import statistics
import time

import orvanta

# The fast search with the refined model: 17 trials each (reported below).
CASES = [
    dict(pattern="horizontal-parallel", L=10, kL=0, aL=50, method="fast", model="refined"),
    dict(pattern="horizontal-rectangular", L=10, kL=0, aL=50, method="fast", model="refined"),
]


def measure(case, repeats, elements):
    calls, searches = [], []
    trials = None
    for _ in range(repeats):
        start = time.perf_counter()
        result = orvanta.solve(**case, elements=elements)
        calls.append(time.perf_counter() - start)
        searches.append(result.search_seconds)
        trials = result.trials
    call, search = statistics.median(calls), statistics.median(searches)
    return trials, call, search


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repeats", type=int, default=200)
    args = parser.parse_args()
    print(f"{'case':<28}{'elements':>9}{'trials':>7}{'call ms':>10}{'search ms':>11}{'overhead':>10}")
    for case in CASES:
        orvanta.solve(**case)  # warm up
        for elements in (False, True):
            trials, call, search = measure(case, args.repeats, elements)
            overhead = 100.0 * (call - search) / search
            print(f"{case['pattern']:<28}{str(elements):>9}{trials:>7}{call * 1e3:>10.3f}"
                  f"{search * 1e3:>11.3f}{overhead:>9.2f}%")


if __name__ == "__main__":
    main()
