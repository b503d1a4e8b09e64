#!/usr/bin/python3
"""Test stand-in for the programs the front drivers start: the compiler
drivers (korc18, korc, korc18d, korcd), the librarian qvarc and the OLM
compiler and archiver (olm-gcc, olm-ar).  One copy per name.

Each run appends one JSON line to $QV_STANDIN_LOG: its name, its argv, the
raw bytes and decoded words of every "@file" argument, the words of the
whole command line with each such file expanded, and the QRX_*_FORMAT
variables.  Bytes travel as strings whose code points are the byte values.

The reply comes from $QV_STANDIN_SCRIPT, a JSON object keyed by program
name: "status", "stdout", "stderr"; "chips" (lines printed for
--chipinforaw); "help" and "mcus" (the blocks of olm-gcc --target-help).
"""
import json
import os
import sys


def read_args(data):
    """The words of an argument file, by the argument reader's rules: a
    blank, tab or line feed ends a word (kept inside a quote, and a blank
    also after a backslash); a quote opens or closes a quote unless it
    stands inside the other kind or after a backslash; a backslash before a
    backslash, a quote or a blank gives that character, before anything
    else it stays; a quote open at a line feed keeps the line feed."""
    words = []
    word = bytearray()
    quote = None
    quoted = False
    escaped = False

    def end(always):
        nonlocal word, quoted
        if always or word or quoted:
            words.append(bytes(word))
        word = bytearray()
        quoted = False

    for c in data:
        if escaped:
            escaped = False
            if c in b"\\\"' ":
                word.append(c)
                continue
            word.append(ord("\\"))
        if c == ord("\\"):
            escaped = True
        elif c in b" \t\n":
            if quote is not None:
                word.append(c)
            else:
                end(True)
        elif c in b"\"'":
            if quote is None:
                quote = c
                quoted = True
            elif quote == c:
                quote = None
            else:
                word.append(c)
        else:
            word.append(c)
    if escaped:
        word.append(ord("\\"))
    end(False)
    return words


def text(b):
    return b.decode("latin-1")


def main():
    name = os.path.basename(sys.argv[0])
    argv = [os.fsencode(a) for a in sys.argv]
    atfiles = []
    words = []
    for a in argv[1:]:
        if a.startswith(b"@"):
            try:
                with open(a[1:], "rb") as f:
                    data = f.read()
            except OSError:
                words.append(a)
                continue
            decoded = read_args(data)
            atfiles.append({"arg": text(a), "bytes": text(data),
                            "words": [text(w) for w in decoded]})
            words.extend(decoded)
        else:
            words.append(a)
    log = os.environ.get("QV_STANDIN_LOG")
    if log:
        env = {k: os.environ.get(k) for k in
               ("QRX_ERR_FORMAT", "QRX_WARN_FORMAT", "QRX_MSG_FORMAT")}
        record = {"name": name, "argv": [text(a) for a in argv],
                  "atfiles": atfiles, "words": [text(w) for w in words],
                  "env": env}
        with open(log, "a", encoding="ascii") as f:
            f.write(json.dumps(record) + "\n")

    reply = {}
    script = os.environ.get("QV_STANDIN_SCRIPT")
    if script:
        with open(script, encoding="utf-8") as f:
            reply = json.load(f).get(name, {})
    out = sys.stdout
    if len(argv) == 2 and argv[1] == b"--chipinforaw":
        for line in reply.get("chips", []):
            out.write(line + "\n")
    if len(argv) == 2 and argv[1] == b"--target-help" and name == "olm-gcc":
        out.write("Usage: olm-gcc [options] file...\n")
        out.write("The following options are specific to just the target:\n")
        for line in reply.get("help", []):
            out.write(line + "\n")
        out.write("Assembler options\n=================\n  -mall-opcodes\n\n")
        out.write("Known MCU names:\n  olm1 " + " ".join(reply.get("mcus", [])) + "\n\n")
        out.write("Linker options\n==============\n  -mrelax\n")
    out.write(reply.get("stdout", ""))
    out.flush()
    sys.stderr.write(reply.get("stderr", ""))
    sys.exit(int(reply.get("status", 0)))


if __name__ == "__main__":
    main()
