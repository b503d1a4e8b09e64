"""Memory model of the KOR14 chips for the expected values of the m3 cases.

The data memory is addressed as the chips address it: bank b's byte at
offset o (0..7Fh) has the address b * 80h + o, common RAM 70h-7Fh is
mirrored in every bank, a one-byte data pointer holds the low eight bits
of an address in a bank pair (IRP selects pair 0/1 or 2/3), a two-byte
one the whole address; program memory seen through a data pointer has
bit 15 set. Objects are laid out as the code generator lays them out:
alignment 1, bit-fields packed from the low bit of a byte, a bit-field
that does not fit in what is left of its byte starts the next one, and
every value is stored little-endian.

Types: the integer types below, Ptr(size), Array(elem, n), Struct(members)
and Union(members), a member being (name, type) or (name, type, width) for
a bit-field. Memory places objects (at a given address, or anywhere) and
hands out Refs: typed places that read and write bytes, index arrays and
select members. expect(name, size, offset) reads what an EXPECT line of a
case names.
"""
import os


class Int:
    """An integer type of size bytes."""

    def __init__(self, size, signed):
        self.size, self.signed = size, signed

    def wrap(self, v):
        """v as the type holds it (cut to size, sign taken back)."""
        v &= (1 << (8 * self.size)) - 1
        if self.signed and v >> (8 * self.size - 1):
            v -= 1 << (8 * self.size)
        return v


U8, S8 = Int(1, False), Int(1, True)
U16, S16 = Int(2, False), Int(2, True)
U32, S32 = Int(4, False), Int(4, True)
U64, S64 = Int(8, False), Int(8, True)


class Ptr(Int):
    """A pointer of size bytes, held as an unsigned number."""

    def __init__(self, size):
        super().__init__(size, False)


class Array:
    def __init__(self, elem, n):
        self.elem, self.n, self.size = elem, n, elem.size * n


class Member:
    def __init__(self, name, type, offset, width=None, bit=0):
        self.name, self.type, self.offset, self.width, self.bit = name, type, offset, width, bit


class Struct:
    """Members one after another without gaps; bit-fields share a byte
    while they fit in it, from its low bit up."""

    def __init__(self, members):
        self.members, offset, used = {}, 0, 0
        for m in members:
            name, type, width = (tuple(m) + (None,))[:3]
            if width is None:
                if used:
                    offset, used = offset + 1, 0
                self.members[name] = Member(name, type, offset)
                offset += type.size
                continue
            if used and (width == 0 or used + width > 8):
                offset, used = offset + 1, 0
            if width == 0:      # it only closes a partly used byte
                continue
            # A bit-field is read and written in the byte that holds it.
            self.members[name] = Member(name, U8, offset, width, used)
            used += width
            if used == 8:
                offset, used = offset + 1, 0
        self.size = offset + (1 if used else 0)


class Union(Struct):
    """Every member at offset 0; the size of the largest."""

    def __init__(self, members):
        self.members = {m[0]: Member(m[0], m[1], 0) for m in members}
        self.size = max(m[1].size for m in members)


# The test chips' file: per chip its banks, general-purpose RAM ranges and
# the common RAM every bank mirrors.
CHIPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "codegen", "tests",
                     "chips", "k14m.ini")
BANK_SIZE = 0x80
COMMON = range(0x70, 0x80)
CODE_BIT = 0x8000


def chip_ram(chip):
    """(bank count, the set of RAM addresses) of chip, from the chips' file."""
    banks, ram, section = 0, set(), None
    with open(CHIPS) as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section = line[1:-1]
            elif section == chip and "=" in line:
                key, value = line.split("=", 1)
                if key == "BANKS":
                    banks = int(value, 16)
                elif key in ("RAMBANK", "COMMON"):
                    for r in value.split(","):
                        lo, hi = (int(x, 16) for x in r.split("-"))
                        ram.update(range(lo, hi + 1))
    if not banks:
        raise ValueError("no chip %s in %s" % (chip, CHIPS))
    return banks, ram


def bank_of(addr):
    """The bank of a data address (a common address is in every bank)."""
    return addr // BANK_SIZE


def is_common(addr):
    return addr % BANK_SIZE in COMMON


def narrow(addr):
    """The one-byte pointer to a data address: its offset in its bank pair."""
    return addr & 0xFF


def widen(byte, pair):
    """The two-byte address a one-byte pointer into bank pair pair (0 for
    banks 0/1, 1 for banks 2/3, IRP) designates; NULL stays 0."""
    return byte and (pair << 8 | byte)


def little(value, size):
    """value as size bytes, low byte first."""
    return [(value >> (8 * i)) & 0xFF for i in range(size)]


def from_little(data):
    return sum(b << (8 * i) for i, b in enumerate(data))


class Ref:
    """A place of a type in memory: an object, an element or a member."""

    def __init__(self, mem, addr, type, width=None, bit=0):
        self.mem, self.addr, self.type, self.width, self.bit = mem, addr, type, width, bit

    def raw(self):
        return from_little(self.mem.read(self.addr, self.type.size))

    def get(self):
        v = self.raw()
        if self.width is not None:
            return (v >> self.bit) & ((1 << self.width) - 1)
        return self.type.wrap(v) if isinstance(self.type, Int) else v

    def set(self, v):
        """Stores v as the place's type takes it; returns what it holds."""
        if self.width is not None:
            mask = ((1 << self.width) - 1) << self.bit
            v = (self.raw() & ~mask) | ((v << self.bit) & mask)
        self.mem.write(self.addr, little(v, self.type.size))
        return self.get()

    def __getitem__(self, i):
        t = self.type
        return Ref(self.mem, self.addr + i * t.elem.size, t.elem)

    def __getattr__(self, name):
        if name.startswith("_") or not isinstance(self.type, Struct):
            raise AttributeError(name)
        m = self.type.members[name]
        return Ref(self.mem, self.addr + m.offset, m.type, m.width, m.bit)

    def copy_from(self, other):
        """Structure assignment: the bytes of other."""
        self.mem.write(self.addr, self.mem.read(other.addr, self.type.size))

    def bytes(self):
        return self.mem.read(self.addr, self.type.size)


class Memory:
    """The objects of one program and their bytes. Objects placed without
    an address get one of their own, outside the chip's memory, so that a
    value that would depend on where the link puts them is not taken for
    a known one (address() refuses them)."""

    FREE = 0x100000

    def __init__(self, chip="K14M4"):
        self.chip = chip
        self.banks, self.ram = chip_ram(chip)
        self.data, self.objects, self.next = {}, {}, self.FREE

    def obj(self, name, type, init=None, at=None):
        """A new object name of type, at address at when given, holding the
        initial value init (an integer, or nested lists for aggregates,
        missing members and elements zero; a string for a char array)."""
        if at is None:
            at, self.next = self.next, self.next + type.size + 16
        elif not all(a in self.ram for a in range(at, at + type.size)):
            raise ValueError("%s at 0x%X is not in %s's RAM" % (name, at, self.chip))
        self.write(at, [0] * type.size)
        ref = Ref(self, at, type)
        self.objects[name] = ref
        if init is not None:
            self.initialise(ref, init)
        return ref

    def initialise(self, ref, init):
        t = ref.type
        if isinstance(init, str):
            init = [ord(c) for c in init] + [0]
        if isinstance(init, (list, tuple)):
            if isinstance(t, Array):
                for i, v in enumerate(init):
                    self.initialise(ref[i], v)
            else:
                members = list(t.members)
                for name, v in zip(members, init):
                    self.initialise(getattr(ref, name), v)
        else:
            ref.set(init)

    def ref(self, addr, type):
        """The place of type at a data address (what a pointer designates)."""
        return Ref(self, addr, type)

    def read(self, addr, n):
        return [self.data[a] for a in range(addr, addr + n)]

    def write(self, addr, data):
        for i, b in enumerate(data):
            self.data[addr + i] = b & 0xFF

    def address(self, ref):
        """The two-byte data address of a place in a placed object."""
        if ref.addr >= self.FREE:
            raise ValueError("the address of an object the link places is not known here")
        return ref.addr

    def expect(self, name, size, offset=0):
        """The value an EXPECT line reads: size bytes from the object
        (name without its leading underscore) plus offset, little-endian."""
        ref = self.objects[name]
        return from_little(self.read(ref.addr + offset, size))
