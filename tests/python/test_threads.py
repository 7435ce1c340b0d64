"""The search without the GIL: threads solve at once, and a Ctrl-C stops a search."""

import concurrent.futures
import signal
import subprocess
import sys
import threading
import time

import pytest

import orvanta

CASES = [dict(pattern=p, L=10, kL=5, aL=a, angle=g, method="fast")
         for p in range(8) for a, g in ((2.5, 0), (6, 30))]


def test_threads_solve_at_once_with_the_results_of_one_thread():
    alone = [orvanta.solve(**c).to_dict() for c in CASES]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        together = list(pool.map(lambda c: orvanta.solve(**c).to_dict(), CASES * 3))
    assert together == alone * 3


def test_python_runs_while_a_search_runs():
    """A thread's search leaves the interpreter to the other threads: this thread counts many
    turns of a pure Python loop while the search runs (with the GIL held it would count none)."""
    started = threading.Event()
    done = threading.Event()

    def search():
        started.set()
        orvanta.solve(pattern=3, L=10, kL=10, aL=30, angle=45, model="refined",
                      elements_per_unit=32)
        done.set()

    worker = threading.Thread(target=search)
    worker.start()
    started.wait()
    ticks = 0
    while not done.is_set():
        ticks += 1
    worker.join()
    assert ticks > 10000


def test_ctrl_c_stops_the_search_with_keyboard_interrupt(tmp_path):
    """A search of many seconds, interrupted after half a second, ends with KeyboardInterrupt;
    the process then exits with nothing left running."""
    script = tmp_path / "interrupted.py"
    script.write_text(
        "import orvanta, sys, threading\n"
        "print('searching', flush=True)\n"
        "try:\n"
        "    orvanta.solve(pattern=3, L=10, kL=10, aL=30, angle=45, model='refined',\n"
        "                  elements_per_unit=1500, max_trials=1000000)\n"
        "except KeyboardInterrupt:\n"
        "    print('interrupted', threading.active_count(), flush=True)\n"
        "    print(orvanta.solve(pattern=4, L=10, kL=5, aL=2.5).status)\n"
        "    sys.exit(0)\n"
        "print('finished')\n"
        "sys.exit(1)\n")
    child = subprocess.Popen([sys.executable, str(script)], stdout=subprocess.PIPE, text=True)
    assert child.stdout.readline() == "searching\n"
    time.sleep(0.5)
    child.send_signal(signal.SIGINT)
    # A bound on the wait, far beyond a trial's time (about 10 ms) and below the whole search's
    # (1004 trials of 96,000 elements: over 10 s on this machine's cores).
    try:
        out, _ = child.communicate(timeout=5)
    except subprocess.TimeoutExpired:
        child.kill()
        child.communicate()
        pytest.fail("the search went on after Ctrl-C")
    assert child.returncode == 0, out
    assert out == "interrupted 1\nconverged\n"


def test_ctrl_c_stops_a_table_with_keyboard_interrupt(tmp_path):
    """A table of many seconds, interrupted after half a second, ends with KeyboardInterrupt and
    its threads ended; a table afterwards runs as usual."""
    script = tmp_path / "interrupted_table.py"
    script.write_text(
        "import orvanta, sys, threading\n"
        "print('computing', flush=True)\n"
        "try:\n"
        "    orvanta.table(all=True, method='reference', model='refined', elements_per_unit=64,\n"
        "                  jobs=2)\n"
        "except KeyboardInterrupt:\n"
        "    print('interrupted', threading.active_count(), flush=True)\n"
        "    print(orvanta.table(pattern=4, k=[0.5], a=[1])['status'][0])\n"
        "    sys.exit(0)\n"
        "print('finished')\n"
        "sys.exit(1)\n")
    child = subprocess.Popen([sys.executable, str(script)], stdout=subprocess.PIPE, text=True)
    assert child.stdout.readline() == "computing\n"
    time.sleep(0.5)
    child.send_signal(signal.SIGINT)
    # The grid looks for the signal ten times a second and ends its threads after their current
    # cell (milliseconds each); the whole table takes minutes.
    try:
        out, _ = child.communicate(timeout=5)
    except subprocess.TimeoutExpired:
        child.kill()
        child.communicate()
        pytest.fail("the table went on after Ctrl-C")
    assert child.returncode == 0, out
    assert out == "interrupted 1\nconverged\n"
