"""A reader and writer of the toolchain's COFF layout for the tests, written
from the file format alone: 20-byte file header (magic bytes 40 12),
18-byte optional header, 40-byte section headers, 16-byte line entries,
20-byte symbol entries, string table; all little-endian."""
import struct

FILHSZ, OPTHSZ, SCNHSZ, SYMESZ, LINESZ = 20, 18, 40, 20, 16


class Coff:
    def __init__(self, data):
        self.data = data
        (self.magic, self.nscns, self.timdat, self.symptr, self.nsyms, self.opthdr,
         self.flags) = struct.unpack_from("<2sHIIIHH", data, 0)
        self.opt = struct.unpack_from("<HIIII", data, FILHSZ) if self.opthdr == OPTHSZ else None
        self.strtab = self.symptr + SYMESZ * self.nsyms
        self.strsize = struct.unpack_from("<I", data, self.strtab)[0]
        self.sections = []
        for i in range(self.nscns):
            off = FILHSZ + self.opthdr + SCNHSZ * i
            f = struct.unpack_from("<8sIIIIIIHHI", data, off)
            self.sections.append(dict(name=self.name(data[off:off + 8]), paddr=f[1], size=f[3],
                                      scnptr=f[4], lnnoptr=f[6], nlnno=f[8], flags=f[9]))
        self.symbols = []
        i = 0
        while i < self.nsyms:
            off = self.symptr + SYMESZ * i
            name, value, scnum, typ, cls, numaux = struct.unpack_from("<8sIhIBB", data, off)
            aux = [data[off + SYMESZ * (k + 1):off + SYMESZ * (k + 2)] for k in range(numaux)]
            self.symbols.append(dict(index=i, name=self.name(name), value=value, scnum=scnum,
                                     type=typ, cls=cls, aux=aux))
            i += 1 + numaux

    def string(self, off):
        end = self.data.index(b"\0", self.strtab + off)
        return self.data[self.strtab + off:end].decode()

    def name(self, raw):
        if raw[:4] == b"\0\0\0\0":
            return self.string(struct.unpack_from("<I", raw, 4)[0])
        return raw.rstrip(b"\0").decode()

    def lines(self, sec):
        out = []
        for k in range(sec["nlnno"]):
            out.append(struct.unpack_from("<IHIHI", self.data, sec["lnnoptr"] + LINESZ * k))
        return out

    def pointers_inside(self):
        """Every table the headers point at lies inside the file."""
        n = len(self.data)
        ok = self.strtab + self.strsize <= n
        for s in self.sections:
            if s["scnptr"]:
                ok = ok and s["scnptr"] + s["size"] <= n
            if s["nlnno"]:
                ok = ok and s["lnnoptr"] + LINESZ * s["nlnno"] <= n
        return ok


def write_coff(sections, symbols, strings=b"", opthdr=None, nsyms=None, strsize=None,
               processor=0x4520, widths=(8, 8)):
    """A COFF file: sections are (name8, paddr, data or None, flags, lines),
    symbols (name8, value, scnum, type, cls, [aux bytes...]); names must fit
    8 bytes or be b"\\0\\0\\0\\0" + offset."""
    opt = struct.pack("<HIIII", 5000, 24000, processor, widths[0], widths[1])
    if opthdr is not None:
        opt = opt.ljust(opthdr, b"\0")[:opthdr]
    head_len = FILHSZ + len(opt) + SCNHSZ * len(sections)
    body = b""
    ptrs = []
    for name, paddr, data, flags, lines in sections:
        ptrs.append(head_len + len(body) if data else 0)
        body += data or b""
    lptrs = []
    for name, paddr, data, flags, lines in sections:
        lptrs.append(head_len + len(body) if lines else 0)
        for l in lines:
            body += struct.pack("<IHIHI", *l)
    symptr = head_len + len(body)
    syms = b""
    count = 0
    for name, value, scnum, typ, cls, aux in symbols:
        syms += struct.pack("<8sIhIBB", name, value, scnum, typ, cls, len(aux))
        for a in aux:
            syms += a.ljust(SYMESZ, b"\0")
        count += 1 + len(aux)
    table = struct.pack("<I", strsize if strsize is not None else 4 + len(strings)) + strings
    scns = b""
    for (name, paddr, data, flags, lines), p, lp in zip(sections, ptrs, lptrs):
        scns += struct.pack("<8sIIIIIIHHI", name, paddr, 0, len(data) if data else 0x10, p, 0,
                            lp, 0, len(lines), flags)
    hdr = struct.pack("<2sHIIIHH", b"\x40\x12", len(sections), 0, symptr,
                      count if nsyms is None else nsyms, len(opt), 2)
    return hdr + opt + scns + body + syms + table
