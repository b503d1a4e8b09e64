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
--chipinforaw); "help" and "mcus" (the blocks of olm-gcc --target-help);
"stdout_bytes" (bytes, as code points, written after "stdout");
"by_chip", replies in the same form for the runs naming a device
("--chip=<name>" or "-mcpu=<name>"); "defines" (the "#define" lines of a
macro listing, default "__QV 1" and "__QV8__ 1"), "search" (its include
directories, default the stand-in's own directory) and "pcode_ext" (the
p-code extension of --pass1, default ".qvfront").

The compiler drivers create "<outdir>/<name>" for "-o<name>" with
"--outdir=<dir>", and with "--pass1" a p-code file beside it; with "--pre"
and "--info=defvals" they print a macro listing and the include search
list, as olm-gcc does for "-E -dM -Wp,-v" (one "#define" per "-D").  The
librarian qvarc creates ("r <lib> <files>") and extracts ("x <lib>") plain
libraries of whole files.
"""
import json
import os
import struct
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


PCODE_LINE = b"Version 1.0 TAL-ZEN Software Intermediate Code\n"


def search_list(out, reply, defines):
    for d in defines:
        out.write("#define " + d + "\n")
    out.write("#include <...> search starts here:\n")
    here = os.path.dirname(os.path.abspath(sys.argv[0]))
    for d in reply.get("search", [here]):
        out.write(" " + d + "\n")
    out.write("End of search list.\n")


def compiler(words, reply, out):
    opts = {}
    for w in words:
        for key in (b"-o", b"--outdir="):
            if w.startswith(key) and not w.startswith(b"--opt"):
                opts[key] = w[len(key):]
    if b"--pre" in words and b"--info=defvals" in words:
        search_list(out, reply, reply.get("defines", ["__QV 1", "__QV8__ 1"]))
    if b"-o" in opts and b"--outdir=" in opts:
        target = os.path.join(opts[b"--outdir="], opts[b"-o"])
        with open(target, "wb") as f:
            f.write(b"stand-in output\n")
        if b"--pass1" in words:
            ext = reply.get("pcode_ext", ".qvfront").encode()
            with open(target + ext, "wb") as f:
                f.write(PCODE_LINE + b"[v _main `(i ~T0 @X0 1 e ]\n")


def olm_compiler(words, reply, out):
    if b"-E" in words and b"-dM" in words and b"-Wp,-v" in words:
        defines = []
        for w in words:
            if w.startswith(b"-D"):
                name, _, value = text(w[2:]).partition("=")
                defines.append(name + " " + (value or "1"))
        search_list(out, reply, defines)


def librarian(words):
    """Plain libraries: a 16-bit directory size and member count, per member
    a 16-bit symbol-list size and count (both 0), its 32-bit size and time
    and its zero-ended name, then the bodies; all little-endian."""
    if len(words) < 2:
        return
    key, lib = words[0], words[1]
    if key == b"r":
        entries, bodies = b"", b""
        for name in words[2:]:
            with open(name, "rb") as f:
                body = f.read()
            entries += struct.pack("<HHII", 0, 0, len(body), 0) + os.path.basename(name) + b"\0"
            bodies += body
        with open(lib, "wb") as f:
            f.write(struct.pack("<HH", len(entries), len(words) - 2) + entries + bodies)
    if key == b"x":
        with open(lib, "rb") as f:
            data = f.read()
        size, count = struct.unpack_from("<HH", data)
        pos, body = 4, 4 + size
        for _ in range(count):
            _, _, length, _ = struct.unpack_from("<HHII", data, pos)
            end = data.index(b"\0", pos + 12)
            name = data[pos + 12:end]
            pos = end + 1
            with open(os.path.basename(name), "wb") as f:
                f.write(data[body:body + length])
            body += length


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
    for w in words:
        for key in (b"--chip=", b"-mcpu="):
            if w.startswith(key):
                reply = dict(reply, **reply.get("by_chip", {}).get(text(w[len(key):]), {}))
    out = sys.stdout
    # The files a run makes are made where that is possible; the reply
    # (status and texts) is the script's in any case.
    try:
        if name in ("korc", "korc18", "korcd", "korc18d"):
            compiler(words, reply, out)
        if name == "olm-gcc":
            olm_compiler(words, reply, out)
        if name == "qvarc":
            librarian(words)
    except (OSError, ValueError, struct.error):
        pass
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
    sys.stdout.buffer.write(reply.get("stdout_bytes", "").encode("latin-1"))
    sys.stdout.flush()
    sys.stderr.write(reply.get("stderr", ""))
    sys.exit(int(reply.get("status", 0)))


if __name__ == "__main__":
    main()
