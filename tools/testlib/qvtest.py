"""Helpers shared by the program tests of every directory: running a staged
program, collecting failed checks, and the end-of-script summary.

A test script imports it with

    sys.path.insert(0, os.path.join(<source dir>, "tools", "testlib"))
    import qvtest

and calls qvtest.check for each condition, qvtest.run for each program
run, and qvtest.finish() last (exit status 1 when any check failed).
"""
import os
import subprocess
import sys

failures = []

# Message-layout variables of the toolchain: a test sets them itself, so the
# caller's own settings never change what a program prints.
LAYOUT_VARS = ("QRX_ERR_FORMAT", "QRX_WARN_FORMAT", "QRX_MSG_FORMAT")


def check(cond, what):
    """Records a failed check (printed at once); returns the condition."""
    if not cond:
        failures.append(what)
        print("FAIL:", what, flush=True)
    return bool(cond)


def run(cmd, cwd=None, stdin=None, env=None, drop=(), timeout=60, text=True):
    """Runs cmd (a list) and returns (status, stdout, stderr).

    env adds to (or replaces in) the current environment, drop removes
    names from it; stdin is the text (or bytes) fed to the program. With
    text=False the outputs are bytes, else they are decoded as Latin-1 so
    that any byte a program writes survives. A program still running after
    timeout seconds is sent SIGTERM (SIGKILL 5 s later) and
    subprocess.TimeoutExpired raised."""
    e = dict(os.environ)
    for name in drop:
        e.pop(name, None)
    e.update(env or {})
    if isinstance(stdin, str):
        stdin = stdin.encode("latin-1")
    p = subprocess.Popen(cmd, cwd=cwd, env=e, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE)
    try:
        out, err = p.communicate(stdin, timeout=timeout)
    except subprocess.TimeoutExpired:
        # SIGTERM first, so the program removes its temporary files.
        p.terminate()
        try:
            p.communicate(timeout=5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.communicate()
        raise
    if not text:
        return p.returncode, out, err
    return p.returncode, out.decode("latin-1"), err.decode("latin-1")


def sanitizer_report(err):
    """True when a run's standard error holds an ASan/UBSan report."""
    return "Sanitizer" in err or "runtime error:" in err


def finish(ok_text="ok"):
    """Prints the summary and ends the script: status 1 after any failure."""
    if failures:
        print("%d failure(s)" % len(failures))
        sys.exit(1)
    print(ok_text)
    sys.exit(0)
