#!/usr/bin/python3
"""Every staged program, blocked reading its input from a FIFO and sent
SIGTERM, SIGINT or SIGHUP, ends with the signal number as its exit status
and leaves no /tmp/qv* entry and no output file.

usage: signals.py STAGE_DIR
"""
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testlib"))
import qvtest  # noqa: E402

STAGE = os.path.abspath(sys.argv[1])

# Other programs of a parallel test run make and leave /tmp/qv* entries of
# their own. Where the system allows it (root, unshare), the test runs with
# a private, empty /tmp, so that every entry it sees is its programs' own.
PRIVATE = "--private-tmp"
# The real /tmp stays reachable at HIDDEN_TMP, so a stage or a source tree
# that lives under /tmp is still found once the empty one is mounted.
HIDDEN_TMP = "/run/qvtest-tmp"
MOUNT_TMP = ('mkdir -p %s && mount --bind /tmp %s && mount -t tmpfs qvtest /tmp && exec "$0" "$@"'
             % (HIDDEN_TMP, HIDDEN_TMP))


def outside_tmp(path):
    real = os.path.realpath(path)
    return HIDDEN_TMP + real[4:] if real.startswith("/tmp/") else real


if (PRIVATE not in sys.argv and os.geteuid() == 0 and shutil.which("unshare")
        and shutil.which("mount")):
    probe = subprocess.run(["unshare", "-m", "--propagation", "private", "sh", "-c",
                            MOUNT_TMP.replace('exec "$0" "$@"', "true")], capture_output=True)
    if probe.returncode == 0:
        os.execvp("unshare", ["unshare", "-m", "--propagation", "private", "sh", "-c", MOUNT_TMP,
                              sys.executable, outside_tmp(__file__), outside_tmp(STAGE), PRIVATE])

# One row per program: its path under the stage, its arguments ("{fifo}"
# is the input it blocks on) and where it blocks: "read" for a program that
# reads its input as a stream (the test opens the FIFO's other end, so the
# program gets past its open and waits for data), "open" for one that
# wants the whole file and is signalled while it waits for a writer; an
# optional fourth field is the exit status expected instead of the signal
# number. A later program adds its row here.
PROGRAMS = [
    ("kor/bin/qvpre", ["{fifo}", "out.i"], "read"),
    ("kor/bin/qvasm", ["--chip=16T202", "-Oout.obj", "{fifo}"], "read"),
    ("kor/bin/qvmerge", ["{fifo}", "-Oout.hex", "-LOGFILE=out.log"], "read"),
    ("bin/olm-fold", ["-s", "{fifo}"], "open"),
    ("kor/bin/qvbind", ["-Ptext=0", "-Oout.lnk", "{fifo}"], "read"),
    ("kor/bin/qvimage", ["{fifo}", "out.hex"], "read"),
    ("kor/bin/dump", ["{fifo}"], "read"),
    ("kor/bin/qvconv", ["{fifo}", "-oihex"], "read"),
    ("kor/bin/korc", ["--chip=16T494", "-C", "{fifo}"], "read"),
    # The librarian's status after any of these signals is 4.
    ("kor/bin/qvarc", ["r", "out.lib", "{fifo}"], "read", 4),
]

SIGNALS = [signal.SIGTERM, signal.SIGINT, signal.SIGHUP]


def qv_temps():
    return set(glob.glob("/tmp/qv*"))


def wchan(proc):
    try:
        with open("/proc/%d/wchan" % proc.pid) as f:
            return f.read()
    except OSError:
        return ""


def wait_blocked(proc, fifo, where):
    """Waits until the program sleeps on the FIFO: in its open (where is
    "open"), or, after the test opened the writing end, in its read. Returns
    True when it does, with the writing end (held open so the read keeps
    waiting) or None."""
    end = time.time() + 20
    fd = None
    while where == "read" and time.time() < end and proc.poll() is None:
        try:
            fd = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
            break
        except OSError:
            time.sleep(0.01)
    marks = ("pipe",) if where == "read" else ("partner", "fifo")
    while time.time() < end and proc.poll() is None:
        if any(m in wchan(proc) for m in marks):
            return True, fd
        time.sleep(0.01)
    return False, fd


for rel, args, where, *status in PROGRAMS:
    exe = os.path.join(STAGE, rel)
    name = os.path.basename(rel)
    if not os.path.exists(exe):
        print("skipped (not staged):", name)
        continue
    for sig in SIGNALS:
        d = tempfile.mkdtemp(prefix="qvsig-")
        fifo = os.path.join(d, "in.fifo")
        os.mkfifo(fifo)
        before = qv_temps()
        argv = [a.format(fifo=fifo) for a in args]
        proc = subprocess.Popen([exe] + argv, cwd=d, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        blocked, fd = wait_blocked(proc, fifo, where)
        what = "%s %s" % (name, sig.name)
        if not qvtest.check(blocked, "%s: blocks on its FIFO input" % what):
            proc.kill()
            proc.communicate()
            if fd is not None:
                os.close(fd)
            continue
        during = qv_temps() - before
        proc.send_signal(sig)
        try:
            _, err = proc.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            proc.kill()
            _, err = proc.communicate()
        if fd is not None:
            os.close(fd)
        want = status[0] if status else int(sig)
        qvtest.check(proc.returncode == want, "%s: exit status %s, not %d (%r)" %
                     (what, proc.returncode, want, err[-300:]))
        # Another program of the test run may own an entry made in the same
        # moment: it goes when that program ends, a leaked one stays.
        left = during
        for _ in range(100):
            left = {p for p in left if os.path.lexists(p)}
            if not left:
                break
            time.sleep(0.05)
        qvtest.check(not left, "%s: temporaries left: %s" % (what, sorted(left)))
        files = sorted(f for f in os.listdir(d) if f != "in.fifo")
        qvtest.check(not files, "%s: no output, whole or partial: %s" % (what, files))
        shutil.rmtree(d, ignore_errors=True)

qvtest.finish()
