#!/usr/bin/env python3
"""Writes a library file for the code generator's tests.

    mklib.py OUT MEMBER...

MEMBER is NAME=PATH[:SYM,SYM...]: the member NAME with the bytes of PATH,
defining the listed symbols (a symbol written !SYM is only referred to).
Members whose name ends in ".qvfront" or ".p1" are p-code and stored
scrambled (as the librarian stores them):
every byte after the first line feed, counted from 1, is XORed with the
count modulo 256 and with the table entry at the count modulo 32.
--cut N writes only the first N bytes of the finished library.
"""
import struct
import sys

TABLE = [
    0x5B, 0xC4, 0x17, 0x8E, 0x3A, 0xF1, 0x62, 0x09, 0xD7, 0x2C, 0x95, 0x4E, 0xB8, 0x73, 0x1F, 0xE6,
    0x80, 0x3D, 0xA9, 0x54, 0xCB, 0x06, 0x7E, 0xF2, 0x21, 0x9A, 0x47, 0xBD, 0x68, 0x13, 0xE0, 0x8C,
]


def scramble(body: bytes) -> bytes:
    nl = body.find(b"\n")
    if nl < 0:
        return body
    out = bytearray(body[: nl + 1])
    for i, b in enumerate(body[nl + 1:], start=1):
        out.append(b ^ (i & 0xFF) ^ TABLE[i % 32])
    return bytes(out)


def main(argv):
    args = argv[1:]
    cut = None
    if args and args[0] == "--cut":
        cut = int(args[1])
        args = args[2:]
    out, members = args[0], args[1:]
    entries, bodies = [], []
    for m in members:
        name, rest = m.split("=", 1)
        path, _, syms = rest.partition(":")
        body = open(path, "rb").read()
        if name.endswith((".qvfront", ".p1")):
            body = scramble(body)
        symlist = [s for s in syms.split(",") if s]
        symbytes = b"".join(
            bytes([1 if s.startswith("!") else 0]) + s.lstrip("!").encode() + b"\0" for s in symlist)
        head = struct.pack("<HHII", len(symbytes), len(symlist), len(body), 0)
        entries.append(head + name.encode() + b"\0" + symbytes)
        bodies.append(body)
    directory = b"".join(entries)
    data = struct.pack("<HH", len(directory) & 0xFFFF, len(members)) + directory + b"".join(bodies)
    if cut is not None:
        data = data[:cut]
    open(out, "wb").write(data)


if __name__ == "__main__":
    main(sys.argv)
