#!/usr/bin/env python3
"""Removes the project includes a file does not need.

Each `#include "..."` of a project header is taken out in turn and the file is compiled syntax-only with its
own command from build/debug/compile_commands.json; the include stays out when that still compiles. For a
header, the header on its own and every translation unit that reaches it must still compile. Includes inside
#if blocks, a source file's own header (a test's subject), lines marked "// keep" and headers of includes only
(engine/core/Core.h) are never touched.
What still compiles but no longer links (a member template defined in a header no longer included) or
behaves otherwise (a defaulted trait missing its specialisation) is not seen here: build and run the whole
suite afterwards.

    tools/prune-includes.py [--jobs N] [--until HH:MM] PATH...   (files or folders; sources first, then
                                                                  headers, the least included first)
--until stops taking out includes at that UTC time (every file is left compiling).
"""
import argparse
import datetime
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE_DIRS = [os.path.join(ROOT, d) for d in ("src", "app", "tests")]
SCAN_DIRS = ("src", "app", "tests", "bench", "fuzz")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def load_commands(build_dir):
    commands = {}
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        for entry in json.load(f):
            args = shlex.split(entry["command"])
            kept, skip = [], False
            for a in args:
                if skip:
                    skip = False
                    continue
                if a in ("-o", "-MF", "-MT", "-MQ"):
                    skip = True
                    continue
                if a in ("-c", "-MD", "-MMD") or a == entry["file"]:
                    continue
                kept.append(a)
            commands[os.path.realpath(entry["file"])] = (entry["directory"], kept)
    return commands


def resolve(name, including):
    for base in [os.path.dirname(including)] + INCLUDE_DIRS:
        path = os.path.realpath(os.path.join(base, name))
        if os.path.isfile(path):
            return path
    return None


def project_files():
    out = []
    for d in SCAN_DIRS:
        for dirpath, _, names in os.walk(os.path.join(ROOT, d)):
            out += [os.path.realpath(os.path.join(dirpath, n)) for n in names if n.endswith((".h", ".cpp"))]
    return out


def includes_of(path):
    found = []
    with open(path) as f:
        for line in f:
            m = INCLUDE_RE.match(line)
            if m:
                r = resolve(m.group(1), path)
                if r:
                    found.append(r)
    return found


def is_umbrella(lines):
    """A header of includes only (engine/core/Core.h): what it includes is what it offers."""
    for line in lines:
        s = line.strip()
        if s and not s.startswith(("//", "#include", "#pragma once")):
            return False
    return True


def candidates(path, lines):
    """Line numbers of project includes outside #if blocks, the source's own header and umbrella headers
    left out."""
    if path.endswith(".h") and is_umbrella(lines):
        return []
    depth, out = 0, []
    own = os.path.splitext(os.path.basename(path))[0] + ".h"
    for i, line in enumerate(lines):
        s = line.strip()
        if re.match(r"#\s*if", s):
            depth += 1
        elif re.match(r"#\s*endif", s):
            depth -= 1
        m = INCLUDE_RE.match(line)
        if not m or depth > 0 or not resolve(m.group(1), path):
            continue
        if path.endswith(".cpp") and os.path.basename(m.group(1)) in (own, own.replace("Test.h", ".h")):
            continue  # a source's own header, a test's subject
        if "// keep" in line:
            continue
        out.append(i)
    return out


class Pruner:
    def __init__(self, build_dir, jobs, until):
        self.commands = load_commands(build_dir)
        self.jobs = jobs
        self.until = until
        files = project_files()
        self.graph = {f: includes_of(f) for f in files}
        self.reached = {tu: self.reach(tu) for tu in self.commands}
        self.removed = []

    def reach(self, tu):
        seen, stack = set(), [tu]
        while stack:
            f = stack.pop()
            for g in self.graph.get(f, []):
                if g not in seen:
                    seen.add(g)
                    stack.append(g)
        return seen

    def compiles(self, path, as_header=False):
        if as_header:
            cmd = self.header_command(path)
            if cmd is None:
                return True
            directory, args = cmd
            args = args + ["-Wno-pragma-once-outside-header", "-x", "c++", "-fsyntax-only", path]
        else:
            directory, args = self.commands[path]
            args = args + ["-fsyntax-only", path]
        r = subprocess.run(args, cwd=directory, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return r.returncode == 0

    def header_command(self, header):
        """The command of a source in the header's folder, else of one under the same top folder."""
        d = os.path.dirname(header)
        top = os.path.join(ROOT, os.path.relpath(header, ROOT).split(os.sep)[0]) + os.sep
        near = [tu for tu in self.commands if os.path.dirname(tu) == d]
        near = near or [tu for tu in self.commands if tu.startswith(top)]
        return self.commands[sorted(near)[0]] if near else None

    def all_compile(self, paths):
        if not paths:
            return True
        with ThreadPoolExecutor(self.jobs) as pool:
            futures = [pool.submit(self.compiles, p) for p in paths]
            ok = True
            for fu in futures:
                if not fu.result():
                    ok = False
                    for other in futures:
                        other.cancel()
                    break
            return ok

    def prune_file(self, path, check):
        with open(path) as f:
            lines = f.readlines()
        removed = []
        for i in reversed(candidates(path, lines)):
            if self.out_of_time():
                break
            trial = lines[:i] + lines[i + 1:]
            # No double blank line where a group of includes went.
            if 0 < i < len(trial) and trial[i - 1].strip() == "" and trial[i].strip() == "":
                del trial[i]
            self.write(path, trial)
            if check():
                removed.append(lines[i].strip())
                lines = trial
            else:
                self.write(path, lines)
        return removed

    def out_of_time(self):
        return self.until is not None and datetime.datetime.now(datetime.timezone.utc) >= self.until

    def write(self, path, lines):
        with open(path, "w") as f:
            f.writelines(lines)

    def run(self, targets):
        sources = [t for t in targets if t.endswith(".cpp") and t in self.commands]
        headers = [t for t in targets if t.endswith(".h")]

        def source_job(path):
            if not self.compiles(path):
                return path, None
            return path, self.prune_file(path, lambda: self.compiles(path))

        with ThreadPoolExecutor(self.jobs) as pool:
            for path, removed in pool.map(source_job, sources):
                self.report(path, removed)
        users_of = {h: [tu for tu, seen in self.reached.items() if h in seen] for h in headers}
        for header in sorted(headers, key=lambda h: (len(users_of[h]), h)):
            if self.out_of_time():
                print("out of time; the remaining headers were left alone", flush=True)
                break
            # The tree is taken to compile as it is (build it first); a header that does not compile on its
            # own is judged by its users alone.
            users = users_of[header]
            standalone = self.compiles(header, as_header=True)

            def check(header=header, users=users, standalone=standalone):
                if standalone and not self.compiles(header, as_header=True):
                    return False
                return self.all_compile(users)

            self.report(header, self.prune_file(header, check))

    def report(self, path, removed):
        rel = os.path.relpath(path, ROOT)
        if removed is None:
            print(f"{rel}: does not compile as it is; left alone", flush=True)
        elif removed:
            for inc in removed:
                print(f"{rel}: removed {inc}", flush=True)
                self.removed.append((rel, inc))


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("paths", nargs="+")
    p.add_argument("--jobs", type=int, default=3)
    p.add_argument("--build-dir", default=os.path.join(ROOT, "build", "debug"))
    p.add_argument("--until", help="UTC time HH:MM after which no include is taken out")
    a = p.parse_args()
    targets = []
    for path in a.paths:
        path = os.path.realpath(path)
        if os.path.isdir(path):
            for dirpath, _, names in os.walk(path):
                targets += [os.path.join(dirpath, n) for n in sorted(names) if n.endswith((".h", ".cpp"))]
        else:
            targets.append(path)
    until = None
    if a.until:
        now = datetime.datetime.now(datetime.timezone.utc)
        h, m = map(int, a.until.split(":"))
        until = now.replace(hour=h, minute=m, second=0, microsecond=0)
    pruner = Pruner(a.build_dir, a.jobs, until)
    pruner.run(sorted(set(targets)))
    print(f"{len(pruner.removed)} includes removed", flush=True)


if __name__ == "__main__":
    sys.exit(main())
