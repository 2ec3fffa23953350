#!/usr/bin/env python3
"""Plays the same scripted sessions on two engine binaries and shows where
their output, log or settings file differ, timing fields aside.

Usage: scripts/compare_sessions.py OLD_BINARY NEW_BINARY [SESSION...]
(default: every scripts/sessions/*.txt). Exit status 1 when any differs;
with SHOW=1 the new binary's output is printed too.

A session file is a list of lines ("# " starts a comment line):
  @ini WORDS      a line of vellora.ini (no @ini line: the engine writes its own)
  @book           a one-line book for each colour, so book moves are not drawn at random
  @tables         TbPath: set to the converted tables (VELLORA_TABLES, default build/tb-oracle)
  CMD             sent, then a sync ("protover 2" and its "feature done=1");
                  inside edit mode the words are sent without one
  CMD => REGEX    sent, then read until a line matches REGEX (a search's end)
"""
import os
import re
import select
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = os.environ.get("VELLORA_TABLES", os.path.join(HERE, "..", "build", "tb-oracle"))
BOOK_WHITE = "e2e4e7e5g1f3b8c6f1b5a7a6\n"
BOOK_BLACK = "e2e4c7c5g1f3d7d6d2d4c5d4\n"
WAIT_S = float(os.environ.get("WAIT_S", "30"))

# Fields that depend on the clock: the time of a thinking line, and the
# timing lines of perft and of the log.
MASKS = [
    (re.compile(r"^(\d+ -?\d+ )\d+( \d+ )"), r"\1T\2"),
    (re.compile(r"time: \d+( speed \d+)?"), "time: T"),
    (re.compile(r"(time_begin = |Used time: |UKRALI VREMJA: )-?\d+"), r"\1T"),
]


def mask(text):
    out = []
    for line in text.splitlines():
        for pattern, repl in MASKS:
            line = pattern.sub(repl, line)
        out.append(line)
    return out


def read_until(proc, buf, regex, deadline):
    while True:
        lines = buf[0].split("\n")
        for line in lines[buf[1]:-1]:
            if regex.search(line):
                buf[1] = len(lines) - 1
                return True
        buf[1] = max(buf[1], len(lines) - 1)
        left = deadline - time.time()
        if left <= 0:
            return False
        ready, _, _ = select.select([proc.stdout], [], [], left)
        if not ready:
            return False
        chunk = os.read(proc.stdout.fileno(), 65536)
        if not chunk:
            return False
        buf[0] += chunk.decode("latin-1")


def run(binary, session):
    with tempfile.TemporaryDirectory(prefix="vellora-cmp-") as d:
        ini, steps = [], []
        for raw in open(session):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("# "):
                continue
            if line.startswith("@ini "):
                ini.append(line[5:])
            elif line == "@book":
                open(os.path.join(d, "vwhite"), "w").write(BOOK_WHITE)
                open(os.path.join(d, "vblack"), "w").write(BOOK_BLACK)
            elif line == "@tables":
                ini.append("TbPath: " + os.path.abspath(TABLES))
            else:
                steps.append(line)
        if ini:
            open(os.path.join(d, "vellora.ini"), "w").write("\n".join(ini) + "\n")
        proc = subprocess.Popen([binary], cwd=d, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        buf = ["", 0]
        editing = False
        ok = read_until(proc, buf, re.compile(r"Endgame  ?Bases"), time.time() + WAIT_S)
        for step in steps:
            cmd, _, wait = step.partition(" => ")
            proc.stdin.write((cmd + "\n").encode())
            if cmd.strip().lower() == "quit":
                proc.stdin.flush()
                break
            # Edit mode reads its own words until "." or "end": no sync inside.
            word = cmd.strip().lower()
            if word == "edit":
                editing = True
            if editing:
                editing = word not in (".", "end")
                if editing:
                    proc.stdin.flush()
                    continue
            if not wait:
                proc.stdin.write(b"protover 2\n")
            proc.stdin.flush()
            ok = read_until(proc, buf, re.compile(wait or r"^feature done=1$"), time.time() + WAIT_S) and ok
            if not ok:
                if os.environ.get("VERBOSE"):
                    sys.stderr.write("%s: no answer to %r; output:\n%s\n" % (session, step, buf[0][-2000:]))
                break
        proc.stdin.close()
        try:
            proc.wait(WAIT_S)
        except subprocess.TimeoutExpired:
            proc.kill()
            ok = False
        buf[0] += proc.stdout.read().decode("latin-1")

        def text(name):
            p = os.path.join(d, name)
            return open(p, encoding="latin-1").read() if os.path.exists(p) else "(none)\n"

        return ok, {"output": mask(buf[0]), "vellora.log": mask(text("vellora.log")),
                    "vellora.ini": text("vellora.ini").splitlines()}


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    old, new = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    sessions = sys.argv[3:] or sorted(
        os.path.join(HERE, "sessions", f) for f in os.listdir(os.path.join(HERE, "sessions")) if f.endswith(".txt"))
    import difflib
    differing = 0
    for s in sessions:
        ok_old, a = run(old, s)
        ok_new, b = run(new, s)
        name = os.path.basename(s)
        diffs = []
        for part in a:
            if a[part] != b[part]:
                diffs.extend(difflib.unified_diff(a[part], b[part], "old " + part, "new " + part, lineterm="", n=1))
        state = "" if ok_old and ok_new else "  (a wait timed out: old %s, new %s)" % (ok_old, ok_new)
        print("%-28s %s%s" % (name, "same" if not diffs else "DIFFERS", state))
        if os.environ.get("SHOW"):
            print("\n".join("    | " + line for line in b["output"]))
        for line in diffs:
            print("    " + line)
        differing += bool(diffs) or not (ok_old and ok_new)
    print("%d sessions, %d differ" % (len(sessions), differing))
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
