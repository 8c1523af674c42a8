#!/usr/bin/env python3
"""Crash-and-fault harness for the player's save (a developer tool; not part of ./test).

Two campaigns against the real `vesk-runway simulate`:
  kills   runs on one data folder, each killed with SIGKILL at a random moment; after each kill the
          stored record must hold every level the run had printed (acknowledged progress).
  faults  runs with one file call kind (open, read, write, fsync, close, rename, unlink, ftruncate)
          failing with EIO or ENOSPC at its Nth call under the data folder, once or from then on
          (a disk that stays full), through the LD_PRELOAD shim faultshim.c. A run that exits 0 must
          have every printed level on disk; whatever the exit, the progress from before the run must
          survive, and the next run without faults must start and save normally.

Counted: trials, lost acknowledged progress, crashes (a signal, or an exit code other than 0/1/2),
failures reported as success, and what was merely noticed (damaged copies kept aside, temp files).

  tools/save-harness/harness.py --binary build/release/vesk-runway --kills 500 --faults 500
  tools/save-harness/harness.py --smoke      # a few of each, for a quick look
"""
import argparse
import concurrent.futures as cf
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
KINDS = ["open", "read", "write", "fsync", "close", "rename", "unlink", "ftruncate"]
START = "1767225600"


def build_shim(workdir):
    out = os.path.join(workdir, "faultshim.so")
    subprocess.run(["cc", "-O1", "-shared", "-fPIC", "-o", out, os.path.join(HERE, "faultshim.c"), "-ldl"], check=True)
    return out


class Stats:
    def __init__(self):
        self.lock = threading.Lock()
        self.counts = {}
        self.examples = {}

    def add(self, key, example=None):
        with self.lock:
            self.counts[key] = self.counts.get(key, 0) + 1
            if example and key not in self.examples:
                self.examples[key] = example


def env_base():
    env = dict(os.environ)
    # Sanitizer builds refuse a preloaded library ahead of their runtime unless told otherwise.
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0:detect_leaks=0"
    return env


def check(binary, data_dir):
    """The record the game would load (database first, then backup), or None; and the raw report."""
    p = subprocess.run([binary, "save", "check", "--json", "--data-dir", data_dir], capture_output=True, text=True,
                       env=env_base(), timeout=60)
    try:
        report = json.loads(p.stdout.strip().splitlines()[-1])
    except (ValueError, IndexError):
        return None, {"error": p.stdout + p.stderr}
    for copy in ("database", "backup"):
        if report[copy]["state"] == "readable":
            return report[copy], report
    return None, report


def acknowledged(stdout_bytes):
    """Levels whose whole line was printed: (highest level, its star total)."""
    level, stars = 0, 0
    text = stdout_bytes.decode("utf-8", "replace")
    complete = text[: text.rfind("\n") + 1] if "\n" in text else ""
    for line in complete.splitlines():
        try:
            j = json.loads(line)
        except ValueError:
            return None  # half a line or garbage on stdout is a fault of its own
        if "level" in j:
            level, stars = j["level"], j["player"]["starEarn"]
    return level, stars


def crashed(code):
    return code < 0 or code not in (0, 1, 2)


def simulate(binary, data_dir, levels, seed, env=None, timeout=300):
    return subprocess.Popen([binary, "simulate", "--levels", str(levels), "--seed", str(seed), "--json",
                             "--data-dir", data_dir, "--start-time", START],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env or env_base())


def stale_temps(data_dir):
    return [n for n in os.listdir(data_dir) if ".tmp-" in n]


def kill_campaign(binary, root, campaign, trials, levels, max_delay, stats, rng):
    data_dir = os.path.join(root, "kills-%d" % campaign)
    os.makedirs(data_dir)
    ack_level, ack_stars = 0, 0
    for t in range(trials):
        seed = rng.randrange(1, 10**9)
        p = simulate(binary, data_dir, levels, seed)
        delay = rng.uniform(0.05, max_delay)
        try:
            out, err = p.communicate(timeout=delay)
            killed = False
        except subprocess.TimeoutExpired:
            p.send_signal(signal.SIGKILL)
            out, err = p.communicate()
            killed = True
        stats.add("kill trials")
        if not killed:
            if crashed(p.returncode):
                stats.add("crashes", "exit %d: %s" % (p.returncode, err.decode()[-300:]))
            elif p.returncode != 0:
                stats.add("runs that failed without a fault", err.decode()[-300:])
        ack = acknowledged(out)
        if ack is None:
            stats.add("half lines on stdout", out.decode()[-200:])
            continue
        ack_level, ack_stars = max(ack_level, ack[0]), max(ack_stars, ack[1])
        loaded, report = check(binary, data_dir)
        if loaded is None:
            if ack_level > 0:
                stats.add("lost acknowledged progress", "no readable copy: %s" % json.dumps(report)[:300])
            continue
        if loaded["playTime"] < ack_level or loaded["starEarn"] < ack_stars:
            stats.add("lost acknowledged progress",
                      "acknowledged level %d/%d stars, stored %d/%d" % (ack_level, ack_stars, loaded["playTime"],
                                                                         loaded["starEarn"]))
        if report.get("database", {}).get("state") == "damaged" or report.get("backup", {}).get("state") == "damaged":
            stats.add("noticed: a damaged copy after a kill (restored from the other)")
        ack_level, ack_stars = max(ack_level, loaded["playTime"]), max(ack_stars, loaded["starEarn"])
    # The next start removes what the kills left behind.
    p = simulate(binary, data_dir, 1, 7)
    p.communicate()
    if p.returncode != 0:
        stats.add("runs that failed without a fault", "restart after kills: exit %d" % p.returncode)
    if stale_temps(data_dir):
        stats.add("temp files left after a restart", ", ".join(stale_temps(data_dir)))
    shutil.rmtree(data_dir, ignore_errors=True)


def prepare_base(binary, root):
    base = os.path.join(root, "base")
    os.makedirs(base)
    p = simulate(binary, base, 1, 11)
    out, err = p.communicate()
    if p.returncode != 0:
        sys.exit("harness: the unfaulted run failed: " + err.decode()[-500:])
    return base


def count_calls(binary, shim, base, root):
    d = os.path.join(root, "count")
    shutil.copytree(base, d)
    env = env_base()
    env.update(LD_PRELOAD=shim, VESK_FAULT_DIR=d, VESK_FAULT_REPORT=os.path.join(root, "count.json"))
    p = simulate(binary, d, 2, 12, env)
    p.communicate()
    with open(os.path.join(root, "count.json")) as f:
        counts = json.load(f)
    shutil.rmtree(d)
    return counts


def fault_case(binary, shim, base, root, idx, kind, nth, errno_name, from_on, stats):
    d = os.path.join(root, "fault-%d" % idx)
    shutil.copytree(base, d)
    before, _ = check(binary, d)
    env = env_base()
    report = os.path.join(root, "fault-%d.json" % idx)
    env.update(LD_PRELOAD=shim, VESK_FAULT_DIR=d, VESK_FAULT_CALL=kind, VESK_FAULT_NTH=str(nth),
               VESK_FAULT_ERRNO=errno_name, VESK_FAULT_FROM="1" if from_on else "0", VESK_FAULT_REPORT=report)
    p = simulate(binary, d, 2, 13, env)
    try:
        out, err = p.communicate(timeout=300)
    except subprocess.TimeoutExpired:
        p.kill()
        out, err = p.communicate()
        stats.add("hangs", "%s #%d %s" % (kind, nth, errno_name))
    label = "%s #%d %s%s" % (kind, nth, errno_name, " on" if from_on else "")
    stats.add("fault cases")
    injected = 0
    try:
        with open(report) as f:
            injected = json.load(f)["injected"]
    except (OSError, ValueError):
        pass
    if injected:
        stats.add("fault cases that hit a call")
    if crashed(p.returncode):
        stats.add("crashes", "%s: exit %d %s" % (label, p.returncode, err.decode()[-300:]))
    ack = acknowledged(out)
    if ack is None:
        stats.add("half lines on stdout", label)
        ack = (0, 0)
    loaded, rep = check(binary, d)
    if p.returncode == 0:
        stats.add("fault runs reporting success")
        if loaded is None or loaded["playTime"] < ack[0] or loaded["starEarn"] < ack[1]:
            stats.add("failures reported as success", "%s: acknowledged %s, stored %s" % (label, ack, loaded))
    elif p.returncode in (1, 2):
        stats.add("fault runs reporting failure")
    if before and (loaded is None or loaded["playTime"] < before["playTime"] or loaded["starEarn"] < before["starEarn"]):
        stats.add("lost acknowledged progress", "%s: before %s, after %s" % (label, before, loaded))
    if any(n.startswith("prefs.sqlite.corrupt-") for n in os.listdir(d)):
        stats.add("noticed: database kept aside after a fault (keys carried over)", label)
    # The next start, with a sound disk, must carry on from what is stored.
    p2 = simulate(binary, d, 1, 14)
    out2, err2 = p2.communicate()
    if crashed(p2.returncode):
        stats.add("crashes", "%s, next start: exit %d %s" % (label, p2.returncode, err2.decode()[-300:]))
    elif p2.returncode != 0:
        stats.add("next start failed after a fault", "%s: %s" % (label, err2.decode()[-300:]))
    after, _ = check(binary, d)
    if loaded and (after is None or after["playTime"] < loaded["playTime"] + 1):
        stats.add("lost acknowledged progress", "%s: next start stored %s after %s" % (label, after, loaded))
    if stale_temps(d):
        stats.add("temp files left after a restart", "%s: %s" % (label, stale_temps(d)))
    shutil.rmtree(d, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default="build/release/vesk-runway")
    ap.add_argument("--kills", type=int, default=500, help="killed runs in all")
    ap.add_argument("--faults", type=int, default=512, help="fault cases in all")
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--smoke", action="store_true", help="6 kills and 8 fault cases")
    ap.add_argument("--json", action="store_true", help="print the figures as one JSON object")
    a = ap.parse_args()
    if a.smoke:
        a.kills, a.faults = 6, 8
    binary = os.path.abspath(a.binary)
    if not os.access(binary, os.X_OK):
        sys.exit("harness: %s is not an executable; build it first (cmake --build --preset release)" % binary)
    rng = random.Random(a.seed)
    root = tempfile.mkdtemp(prefix="vesk-save-harness-")
    stats = Stats()
    t0 = time.time()
    try:
        shim = build_shim(root)
        # How long a run takes decides how late a kill may come.
        probe = os.path.join(root, "probe")
        os.makedirs(probe)
        t = time.time()
        simulate(binary, probe, 3, 5).communicate()
        run_seconds = time.time() - t
        per_campaign = 10
        campaigns = max(1, (a.kills + per_campaign - 1) // per_campaign)
        with cf.ThreadPoolExecutor(a.jobs) as pool:
            futures = [pool.submit(kill_campaign, binary, root, c,
                                   min(per_campaign, a.kills - c * per_campaign), 3, run_seconds * 1.1, stats,
                                   random.Random(rng.random()))
                       for c in range(campaigns) if a.kills - c * per_campaign > 0]
            for f in futures:
                f.result()
        base = prepare_base(binary, root)
        counts = count_calls(binary, shim, base, root)
        cases = []
        # Spread the Nth call over each kind's whole run, first calls always included.
        modes = [(e, f) for e in ("EIO", "ENOSPC") for f in (False, True)]
        per_kind = max(1, a.faults // (len(KINDS) * len(modes)))
        for kind in KINDS:
            total = max(1, counts.get(kind, 1))
            picks = sorted(set([1, 2] + [1 + (i * total) // per_kind for i in range(per_kind)]))
            while len(picks) < per_kind:
                picks.append(rng.randrange(1, total + 2))
            for e, f in modes:
                for n in picks[:per_kind]:
                    cases.append((kind, n, e, f))
        rng.shuffle(cases)
        cases = cases[: a.faults] if a.smoke else cases
        with cf.ThreadPoolExecutor(a.jobs) as pool:
            futures = [pool.submit(fault_case, binary, shim, base, root, i, k, n, e, f, stats)
                       for i, (k, n, e, f) in enumerate(cases)]
            for f in futures:
                f.result()
    finally:
        shutil.rmtree(root, ignore_errors=True)
    c = stats.counts
    figures = {
        "kill trials": c.get("kill trials", 0),
        "fault cases": c.get("fault cases", 0),
        "fault cases that hit a call": c.get("fault cases that hit a call", 0),
        "fault runs reporting failure": c.get("fault runs reporting failure", 0),
        "fault runs reporting success": c.get("fault runs reporting success", 0),
        "lost acknowledged progress": c.get("lost acknowledged progress", 0),
        "crashes": c.get("crashes", 0),
        "failures reported as success": c.get("failures reported as success", 0),
        "hangs": c.get("hangs", 0),
        "half lines on stdout": c.get("half lines on stdout", 0),
        "next start failed after a fault": c.get("next start failed after a fault", 0),
        "runs that failed without a fault": c.get("runs that failed without a fault", 0),
        "temp files left after a restart": c.get("temp files left after a restart", 0),
    }
    for k, v in c.items():
        if k.startswith("noticed"):
            figures[k] = v
    figures["wall seconds"] = round(time.time() - t0, 1)
    if a.json:
        print(json.dumps(figures))
    else:
        for k, v in figures.items():
            print("%-62s %s" % (k, v))
        for k, ex in stats.examples.items():
            print("  e.g. %s: %s" % (k, ex))
    bad = sum(figures[k] for k in ("lost acknowledged progress", "crashes", "failures reported as success", "hangs",
                                   "half lines on stdout", "next start failed after a fault",
                                   "runs that failed without a fault", "temp files left after a restart"))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
