"""A small reader of the toolchain's object format, written from its record
layout alone, for the program tests: records, TEXT data and SYM entries."""

import struct

TEXT, PSECT, RELOC, SYM, START, END, IDENT, XPSECT = 1, 2, 3, 4, 5, 6, 7, 8
MAXBODY = 509


def records(data):
    """The (kind, body) pairs of an object; raises ValueError when the file
    is not a well-formed record sequence ending in END."""
    out, pos = [], 0
    while pos < len(data):
        if pos + 3 > len(data):
            raise ValueError("truncated record header at %d" % pos)
        length, kind = struct.unpack_from("<HB", data, pos)
        if not 1 <= kind <= 23:
            raise ValueError("bad record kind %d at %d" % (kind, pos))
        if length > MAXBODY:
            raise ValueError("record body of %d bytes at %d" % (length, pos))
        body = data[pos + 3:pos + 3 + length]
        if len(body) != length:
            raise ValueError("truncated record at %d" % pos)
        out.append((kind, body))
        pos += 3 + length
    if not out or out[-1][0] != END:
        raise ValueError("no END record")
    return out


def cstring(body, pos):
    end = body.index(b"\0", pos)
    return body[pos:end].decode("latin-1"), end + 1


def text_data(recs, psect=None):
    """Concatenated TEXT data bytes (of one psect, or all)."""
    out = b""
    for kind, body in recs:
        if kind == TEXT:
            name, pos = cstring(body, 4)
            if psect is None or name == psect:
                out += body[pos:]
    return out


def text_records(recs):
    """(address, psect, data) of each TEXT record."""
    out = []
    for kind, body in recs:
        if kind == TEXT:
            addr = struct.unpack_from("<I", body, 0)[0]
            name, pos = cstring(body, 4)
            out.append((addr, name, body[pos:]))
    return out


def symbols(recs):
    """(value, flags, psect, name) of every SYM entry."""
    out = []
    for kind, body in recs:
        if kind != SYM:
            continue
        pos = 0
        while pos < len(body):
            value, flags = struct.unpack_from("<IH", body, pos)
            psect, pos = cstring(body, pos + 6)
            name, pos = cstring(body, pos)
            out.append((value, flags, psect, name))
    return out


def ident_machine(recs):
    for kind, body in recs:
        if kind == IDENT:
            return cstring(body, 6)[0]
    return None
