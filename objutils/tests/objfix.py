"""Record writer and library reader for the object-file utility tests.

Objects are sequences of records {u16 little-endian body length, u8 kind,
body}; numbers inside a body follow the byte orders of the IDENT record.
A library is a 4-byte header (directory size, module count), the
directory entries and the member bodies.
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

TEXT, PSECT, RELOC, SYM, START, END, IDENT, XPSECT, SEGMENT, XSYM = range(1, 11)
SIGNAT, FNINFO, FNCONF, SEGSTART, PSECTLIM, LISTRELOC, LR_TEXT, LR_RELOC = range(11, 19)
COND_EXPR, DABS, SPACELIM, FNALIGN, PSECTBOUND = range(19, 24)


class Obj:
    """Builds one object; o32/o16 are the positions of value bytes 0.. in a field."""

    def __init__(self, o32=(0, 1, 2, 3), o16=(0, 1)):
        self.o32, self.o16 = list(o32), list(o16)
        self.data = bytearray()

    def u32(self, v):
        b = bytearray(4)
        for i in range(4):
            b[self.o32[i]] = (v >> (8 * i)) & 0xFF
        return bytes(b)

    def u16(self, v):
        b = bytearray(2)
        for i in range(2):
            b[self.o16[i]] = (v >> (8 * i)) & 0xFF
        return bytes(b)

    @staticmethod
    def name(s):
        return (s.encode() if isinstance(s, str) else s) + b"\0"

    def rec(self, kind, body):
        self.data += struct.pack("<HB", len(body), kind) + body
        return self

    def ident(self, machine="KOR14:16T202", version=(3, 11), o32=None, o16=None):
        o32 = self.o32 if o32 is None else o32
        o16 = self.o16 if o16 is None else o16
        body = bytes(o32) + bytes(o16) + self.name(machine)
        if version:
            body += bytes(version)
        return self.rec(IDENT, body)

    def psect(self, name, flags=0):
        return self.rec(PSECT, self.u16(flags) + self.name(name))

    def text(self, addr, psect, data):
        return self.rec(TEXT, self.u32(addr) + self.name(psect) + bytes(data))

    def sym(self, *entries):
        """entries: (name, flags[, value[, psect]])"""
        body = b""
        for e in entries:
            name, flags = e[0], e[1]
            value = e[2] if len(e) > 2 else 0
            psect = e[3] if len(e) > 3 else ""
            body += self.u32(value) + self.u16(flags) + self.name(psect) + self.name(name)
        return self.rec(SYM, body)

    def dabs(self, *entries):
        body = b""
        for space, addr, size, name in entries:
            body += bytes([space]) + self.u32(addr) + self.u32(size) + self.name(name)
        return self.rec(DABS, body)

    def start(self, addr, psect=""):
        return self.rec(START, self.u32(addr) + self.name(psect))

    def end(self):
        return self.rec(END, b"\0\0")

    def bytes(self):
        return bytes(self.data)


GLOBAL = 0x10
EXTERN = 6
COMM = 2


def simple_obj(defines=(), uses=(), commons=(), extra=b""):
    o = Obj().ident().psect("text", GLOBAL).text(0, "text", b"\x01\x02\x03")
    ents = [(n, GLOBAL) for n in defines] + [(n, GLOBAL | EXTERN) for n in uses]
    ents += [(n, GLOBAL | COMM) for n in commons]
    if ents:
        o.sym(*ents)
    return o.end().bytes() + extra


def read_library(data):
    """Returns a list of dicts: name, syms [(flag, name)], size, time, body."""
    dirsize, count = struct.unpack_from("<HH", data, 0)
    pos, mods = 4, []
    for _ in range(count):
        symsize, nsyms, size, time = struct.unpack_from("<HHII", data, pos)
        pos += 12
        e = data.index(b"\0", pos)
        name = data[pos:e].decode()
        pos = e + 1
        syms = []
        for _ in range(nsyms):
            flag = data[pos]
            e = data.index(b"\0", pos + 1)
            syms.append((flag, data[pos + 1:e].decode()))
            pos = e + 1
        mods.append(dict(name=name, syms=syms, size=size, time=time, symsize=symsize))
    assert pos == 4 + dirsize, (pos, dirsize)
    for m in mods:
        m["body"] = data[pos:pos + m["size"]]
        pos += m["size"]
    assert pos == len(data)
    return mods


def write_library(mods):
    """mods: list of (name, [(flag, symname)], body[, time])."""
    dirb, bodies = b"", b""
    for m in mods:
        name, syms, body = m[0], m[1], m[2]
        t = m[3] if len(m) > 3 else 0
        sl = b"".join(bytes([f]) + Obj.name(s) for f, s in syms)
        dirb += struct.pack("<HHII", len(sl) & 0xFFFF, len(syms) & 0xFFFF, len(body), t)
        dirb += Obj.name(name) + sl
        bodies += body
    return struct.pack("<HH", len(dirb) & 0xFFFF, len(mods) & 0xFFFF) + dirb + bodies


# The scrambling table of p-code members, as the toolchain uses it.
SCRAMBLE = bytes([
    0x5B, 0xC4, 0x17, 0x8E, 0x3A, 0xF1, 0x62, 0x09, 0xD7, 0x2C, 0x95, 0x4E, 0xB8, 0x73, 0x1F, 0xE6,
    0x80, 0x3D, 0xA9, 0x54, 0xCB, 0x06, 0x7E, 0xF2, 0x21, 0x9A, 0x47, 0xBD, 0x68, 0x13, 0xE0, 0x8C,
])


def scramble(data):
    nl = data.find(b"\n")
    if nl < 0:
        return bytes(data)
    out = bytearray(data)
    for i in range(nl + 1, len(data)):
        c = i - nl
        out[i] ^= (c & 0xFF) ^ SCRAMBLE[c % 32]
    return bytes(out)


def all_kinds():
    """One object with a record of every kind the dumper prints."""
    o = Obj()
    o.ident()
    o.psect("text", GLOBAL | 0x20)
    o.psect("", 0x2000 | 0x80)
    o.text(0x10, "text", bytes(range(0x41, 0x41 + 20)))
    # a - b: b pushed first
    o.rec(RELOC, o.u16(2) + bytes([0x12]) + o.name("text") +
          o.u16(4) + bytes([0x32]) + bytes([0x20]) + o.name("b") + bytes([0x20]) + o.name("a") + bytes([5, 0]))
    o.sym(("_main", GLOBAL, 0x10, "text"), ("_ext", 6), ("abs", GLOBAL), ("_c", GLOBAL | 2, 4, "bss"), ("_w", 9))
    o.start(0x10, "text")
    o.rec(XPSECT, o.u32(0x100) + o.u16(2) + o.u16(1) + bytes([1, 2, 0, 3]) + o.name("text") + o.name("CODE") + o.name("other"))
    o.rec(SEGMENT, o.u32(0x20) + o.u32(0x100) + o.u16(3) + o.u16(0) + o.u32(0x200) + o.name("text"))
    o.rec(XSYM, o.u32(0x1234) + o.u16(GLOBAL) + o.u16(2) + o.name("text") + o.name("_x") + o.u32(1) + o.u16(12) + o.u16(0) + o.name("") + o.name("_y"))
    o.rec(SIGNAT, o.u16(4660) + o.name("_main"))
    o.rec(FNINFO, bytes([1]) + o.name("_main") + o.name("_f") + bytes([3]) + o.name("_f") + o.u16(7) + bytes([4]) + o.name("_g") + bytes([5]) + o.name("_f") + o.u32(3) + o.u32(4) + bytes([6]) + o.name("_main") + bytes([9]) + o.name("_a") + o.name("_b") + bytes([7]) + o.name("_z"))
    o.rec(FNCONF, o.name("cstack") + o.name("??") + o.name("?a"))
    o.rec(SEGSTART, o.u32(3) + o.name(""))
    o.rec(PSECTLIM, o.u32(0x80) + bytes(12) + o.name("data"))
    o.rec(LISTRELOC, o.name("a.rlf") + o.name("a.lst"))
    o.rec(LR_TEXT, b"   12  0010  movlw 5\n")
    o.rec(LR_RELOC, o.u32(0) + bytes([0, 0x32, 4]) + bytes([0x20]) + o.name("c") + bytes([0x20]) + o.name("b") + bytes([0x20]) + o.name("a") + bytes([4, 6, 0]) + b"\0")
    o.rec(COND_EXPR, b"")
    o.rec(COND_EXPR, bytes([3]) + o.u32(5) + bytes([0x10]) + o.name("text") + bytes([0x13]) + o.name("k") + bytes([0x50]) + o.name("p") + bytes([15, 0]))
    o.dabs((1, 0x20, 2, "_port"), (0, 0x30, 1, ""))
    o.rec(SPACELIM, bytes([1]) + o.u32(100))
    o.rec(FNALIGN, o.u16(2) + o.name("_f") + o.name("_g"))
    o.rec(PSECTBOUND, bytes([13]) + o.u16(GLOBAL) + o.u32(0x10) + o.u32(0x7ff) + bytes([1, 2]) + o.name("code") + o.name("CODE"))
    o.end()
    return o.bytes()


class TempDirCase(unittest.TestCase):
    """A test case that runs in a fresh temporary directory."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.d = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def put(self, name, data):
        path = os.path.join(self.d, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    def get(self, name):
        with open(os.path.join(self.d, name), "rb") as f:
            return f.read()


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testlib"))
import qvtest  # noqa: E402


def run_program(cmd, cwd, stdin=b"", env=None, preexec=None, timeout=60, stdout=subprocess.PIPE):
    """Runs a staged program with the message-layout variables removed;
    returns (status, stdout, stderr) as text (stdout "" when it goes to the
    file given). A sanitizer report fails the test whatever the status."""
    e = {k: v for k, v in os.environ.items() if k not in qvtest.LAYOUT_VARS}
    e.update(env or {})
    p = subprocess.run(cmd, cwd=cwd, input=stdin, stdout=stdout, stderr=subprocess.PIPE, env=e,
                       timeout=timeout, preexec_fn=preexec)
    out, err = (p.stdout or b"").decode("latin-1"), p.stderr.decode("latin-1")
    if qvtest.sanitizer_report(err):
        raise AssertionError("sanitizer report from %s: %s" % (cmd, err[-800:]))
    return p.returncode, out, err
