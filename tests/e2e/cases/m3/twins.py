"""Python twins of the hand-written m3 cases: each twin does what its case's
main does, on the memory model of memmodel.py, so that check_twins.py can
compare the values it leaves with the case's EXPECT lines. A twin gets a
Memory of the chip it models and declares the case's objects in it; what a
case computes in plain integers is computed here in plain integers, what
it keeps in memory goes through the model.
"""
from memmodel import (Array, Int, Memory, Ptr, Struct, Union, U8, S8, U16, S16, U32, S32, U64, S64,
                      narrow, widen)

TWINS = {}


def twin(*cases):
    """Registers the function as the twin of the named case files (paths
    under cases/m3); cases that run the same program share one twin."""
    def register(f):
        for c in cases:
            TWINS[c] = f
        return f
    return register


def cdiv(a, b):
    """C division (towards zero)."""
    q = abs(a) // abs(b)
    return q if (a < 0) == (b < 0) else -q


def cmod(a, b):
    return a - b * cdiv(a, b)


def op(ref, f):
    """A compound assignment to ref: its value is the new one."""
    return ref.set(f(ref.get()))


def post(ref, d):
    """x++ (d = 1) or x-- (d = -1): its value is the old one."""
    old = ref.get()
    ref.set(old + d)
    return old


def arr(mem, name, type, n, init=None, at=None):
    return mem.obj(name, Array(type, n), init, at)


def scalars(mem, type, names, inits=None):
    """Objects of one type, by name; returns them in order."""
    inits = inits or {}
    return [mem.obj(n, type, inits.get(n)) for n in names.split()]


@twin("arrays.c")
def arrays(m):
    a = arr(m, "a", U8, 6)
    w = arr(m, "w", U16, 3)
    r0, r1, r2 = scalars(m, U8, "r0 r1 r2")
    s, t = scalars(m, U16, "s t")
    for i in range(6):
        a[i].set(i + 3)
    r0.set(a[0].get())
    r1.set(a[5].get())
    r2.set(a[2].get())
    a[2].set(0)
    w[0].set(0x1234)
    w[2].set(0xABCD)
    s.set(w[2].get())
    t.set(w[0].get())


BITCODE_F = Struct([("a", U16, 3), ("b", U16, 4), ("c", U16, 1), ("x", U8), ("d", U16, 5), ("e", U16, 2)])


@twin("bitcode.c", "bitnarrow.c")
def bitcode(m):
    tab = arr(m, "tab", BITCODE_F, 3, [[1, 2, 0, 9, 17, 1], [5, 11, 1, 8, 30, 2], [7, 15, 0, 7, 3, 3]])
    ram = arr(m, "ram", BITCODE_F, 2, [[0, 0, 0, 0x55, 0, 0], [0, 0, 0, 0x66, 31, 0]])
    r0, r1, r2, r3, r4, n = scalars(m, U8, "r0 r1 r2 r3 r4 n")
    sum_, w = scalars(m, U16, "sum w")
    r0.set(tab[1].b.get())
    r1.set(tab[2].a.get())
    for i in range(3):
        t = tab[i]
        sum_.set(sum_.get() + t.a.get() + t.b.get() + t.c.get() + t.d.get() + t.e.get())
        if t.c.get():
            n.set(n.get() + 1)
        if t.d.get() > 10:
            n.set(n.get() + 16)
    p = ram[1]
    p.b.set(9)
    p.a.set(3)
    p.c.set(1)
    p.e.set(2)
    r2.set(p.b.get())
    r3.set(tab[1].c.get())
    w.set(tab[1].d.get() * 3)
    r4.set(ram[1].a.get())


@twin("bitconds.c")
def bitconds(m):
    f = m.obj("f", Struct([("a", U16, 1), ("b", U16, 3), ("c", U16, 4)]), [1, 5, 9])
    r1, r2, r3 = scalars(m, U8, "r1 r2 r3")
    if f.a.get():
        r1.set(1)
    if f.b.get() == 5:
        r2.set(2)
    if f.c.get() > 3:
        r3.set(3)
    f.c.set(f.c.get() | 2)
    f.b.set(f.b.get() + 1)


BITFIELDS_F = Struct([("lo", U8), ("a", U16, 1), ("b", U16, 3), ("c", U16, 4), ("d", U16, 8), ("e", U16, 2),
                      ("f", U16, 5), ("hi", U8)])


@twin("bitfields.c", "bitfieldsnarrow.c")
def bitfields(m):
    x = m.obj("x", BITFIELDS_F, [0x11, 1, 5, 9, 0xA5, 2, 17, 0x22])
    p = m.obj("y", BITFIELDS_F, [0x33, 0, 0, 0, 0, 0, 0, 0x44])
    ra, rb, rc, rd, re, rf, pa, pc = scalars(m, U8, "ra rb rc rd re rf pa pc")
    k = 13
    for r, name in zip((ra, rb, rc, rd, re, rf), "abcdef"):
        r.set(getattr(x, name).get())
    for name, v in (("c", 12), ("a", 1), ("b", k), ("d", 0x5A), ("f", 31), ("e", 1)):
        getattr(p, name).set(v)
    pa.set(p.a.get())
    pc.set(p.c.get())
    x.c.set(0)
    x.b.set(x.b.get() + 1)
    x.f.set(rb.get())


@twin("bitobjs.c")
def bitobjs(m):
    v = [6, 7, 0xFE, 0x81]
    w = 0x0103
    n, t0, t1, t2, t3, r8, r9 = scalars(m, U8, "n t0 t1 t2 t3 r8 r9")
    wsum, pk = scalars(m, U16, "wsum pk")
    b = [0] * 10      # bit objects: a value of 0 or 1 each
    b[1] = b[3] = b[8] = 1
    b[9] = b[8]
    b[0], b[2], b[4], b[5] = (x & 1 for x in v)
    b[6] = w & 1
    b[7] = b[4]
    b[3] = 0
    n.set(sum(x & 1 for x in v))
    t0.set(1 if b[1] else 0)
    t1.set(1 if not b[3] else 0)
    t2.set(1 if b[4] else 0)
    t3.set(1 if b[9] else 0)
    r8.set(b[8] + b[9] + b[2])
    wsum.set(b[5] + b[6])
    r9.set(b[0] | b[7])
    pk.set(sum(bit << i for i, bit in enumerate(b)))


@twin("bytecompound.c")
def bytecompound(m):
    a = arr(m, "a", U8, 5, [0x10, 0x20, 0x30, 0x40, 0x50])
    c = arr(m, "c", S8, 4, [-3, 0, 100, -128])
    rs = scalars(m, U8, "r0 r1 r2 r3 r4 r5 r6 r7 r8 r9")
    ss = scalars(m, S8, "s0 s1 s2 s3 s4")
    k = 7

    op(a[0], lambda x: x ^ 1)
    op(a[3], lambda x: x | 4)
    op(a[0], lambda x: x + 5)
    op(a[0], lambda x: x + 1)
    op(a[0], lambda x: x & 0xF0)
    op(a[0], lambda x: x - 2)
    rs[0].set(a[0].get())
    i = 1
    op(a[i], lambda x: x + k)
    op(a[i], lambda x: x - 1)
    op(a[i], lambda x: x - 1)
    op(a[i], lambda x: x + 1)
    op(a[i], lambda x: x ^ 0xFF)
    op(a[i + 1], lambda x: x - 0x31)
    op(a[i + 3], lambda x: x & k)
    rs[1].set(post(a[0], 1))
    rs[2].set(op(a[0], lambda x: x + 1))
    rs[3].set(post(a[0], -1))
    rs[4].set(op(a[0], lambda x: x - 1))
    rs[5].set(op(a[0], lambda x: x + 0xF5))
    rs[9].set(op(a[0], lambda x: x ^ k))
    rs[6].set(op(a[3], lambda x: x | 0x81))
    rs[7].set(op(a[i], lambda x: x & 0x0F))
    rs[8].set(op(a[i], lambda x: x - 0x0A))
    op(c[0], lambda x: x + 4)
    op(c[1], lambda x: x - 1)
    i = 2
    op(c[i], lambda x: x + 30)
    ss[0].set(post(c[i], 1))
    ss[1].set(op(c[1], lambda x: x - 1))
    ss[2].set(op(c[3], lambda x: x - 1))
    ss[3].set(op(c[3], lambda x: x + 1))
    ss[4].set(op(c[0], lambda x: x ^ -1))


@twin("bytestepvalue.c")
def bytestepvalue(m):
    x, y, r, s, t, u, v = scalars(m, U8, "x y r s t u v")
    c, d = scalars(m, S8, "c d", {"c": 0x7F})
    x.set(1)
    r.set(x.set(x.get() + 1))
    s.set(x.set(x.get() + 1))
    y.set(0xFF)
    t.set(y.set(y.get() + 1))
    u.set(y.get())
    y.set(y.get() + 1)
    v.set(y.get())
    d.set(c.set(c.get() + 1))
    y.set(2 if d.get() == -128 else 1)


@twin("compoundptr.c")
def compoundptr(m):
    tab = arr(m, "tab", S16, 4, [10, 20, 30, 40])
    ut = arr(m, "ut", U16, 3, [1000, 2000, 3000])
    calls, fcalls, gcalls = scalars(m, U8, "calls fcalls gcalls")
    for ref, f, counter in ((tab[1], lambda x: x * 5, calls), (tab[3], lambda x: cdiv(x, 3), calls),
                            (ut[2], lambda x: x // 3, fcalls), (ut[1], lambda x: x % 7, gcalls)):
        counter.set(counter.get() + 1)   # the address is computed once
        ref.set(f(ref.get()))
    ut[0].set(ut[0].get() * 3)
    ut[0].set(ut[0].get() * 2)
    ut[1].set(ut[1].get() % 300)


@twin("constbyname.c")
def constbyname(m):
    k, kw, kl, kq = 42, 0x1234, 0x89ABCDEF, -0x0123456789ABCDEF
    r, rp = scalars(m, U8, "r rp")
    rw = m.obj("rw", U16)
    rl, rs = scalars(m, U32, "rl rs")
    rq = m.obj("rq", S64)
    r.set(k)
    rw.set(kw)
    rp.set(k)
    rl.set(kl)
    rs.set(kl + kw)
    rq.set(kq)


@twin("consttables.c")
def consttables(m):
    bytes_ = arr(m, "bytes", U8, 6, [5, 6, 7, 8, 200, 255])
    words = arr(m, "words", U16, 3, [0x1234, 0x5678, 0x9ABC])
    ram = arr(m, "ram", U8, 3, [1, 2, 3])
    b0, b1, b2, b3, b4, m0, m1, r0, sum_ = scalars(m, U8, "b0 b1 b2 b3 b4 m0 m1 r0 sum")
    w0, w1 = scalars(m, U16, "w0 w1")
    b0.set(bytes_[0].get())
    b1.set(bytes_[5].get())
    for i in range(6):
        sum_.set(sum_.get() + bytes_[i].get())
    b2.set(bytes_[4].get())
    b3.set(bytes_[3].get())
    b4.set(bytes_[4].get())
    w0.set(words[1].get())
    w1.set(words[2].get())
    r0.set(ram[2].get())
    m0.set(ram[0].get())
    m1.set(bytes_[0].get())


@twin("heldvalues.c")
def heldvalues(m):
    rom = arr(m, "rom", U8, 2, [0x78, 0x56])
    buf = arr(m, "buf", U8, 2, [0x34, 0x12])
    r1, r3 = scalars(m, U16, "r1 r3")

    def hw(p):
        return p[0].get() | p[1].get() << 8
    r1.set(hw(buf) - 4)
    r3.set(hw(rom))
    r3.set(r3.get() + buf[1].get())


IN = Struct([("lo", U8), ("w", U16), ("arr", Array(U8, 3))])
OUT = Struct([("tag", U8), ("n", IN), ("f", U8, 3), ("g", U8, 4)])


@twin("memberforms.c")
def memberforms(m):
    o = m.obj("o", OUT)
    oa = arr(m, "oa", OUT, 3)
    ob = m.obj("ob", OUT)
    r1, r2, r3, r4, r5, r6 = scalars(m, U8, "r1 r2 r3 r4 r5 r6")
    w1, w2 = scalars(m, U16, "w1 w2")
    i, k = 1, 2
    po, pc, pw = oa[1], o.n.arr[2], oa[2].n.w
    o.n.arr[k].set(9)
    o.n.arr[i].set(4)
    oa[k].n.w.set(0x3456)
    oa[i].tag.set(0x77)
    oa[1].n.arr[k].set(0x21)
    oa[1].g.set(11)
    oa[1].f.set(5)
    r4.set(po.n.arr[2].get() + oa[1].f.get())
    w2.set(po.n.lo.get() + 0x100)
    po.n.lo.set(0x12)
    r1.set(pc.get() + o.n.arr[1].get())
    r2.set(oa[1].n.arr[2].get())
    w1.set(pw.get())
    r3.set(po.tag.get())
    ob.n.copy_from(oa[1].n)
    r5.set(ob.n.lo.get() + ob.n.arr[2].get())
    r6.set(oa[1].g.get() + oa[1].f.get())
    oa[i].n.w.set(0x100)
    pw.set(0x3450)


@twin("members.c")
def members(m):
    s = m.obj("s", Struct([("x", U8), ("y", U16), ("z", U8), ("l", U32)]))
    u = m.obj("u", Union([("w", U16), ("b", Array(U8, 2))]))
    rx, rz, lo, hi = scalars(m, U8, "rx rz lo hi")
    ry, rl = m.obj("ry", U16), m.obj("rl", U32)
    for name, v in (("x", 0x11), ("y", 0x2233), ("z", 0x44), ("l", 0x55667788)):
        getattr(s, name).set(v)
    for r, name in ((rx, "x"), (ry, "y"), (rz, "z"), (rl, "l")):
        r.set(getattr(s, name).get())
    u.w.set(0xBEEF)
    lo.set(u.b[0].get())
    hi.set(u.b[1].get())


@twin("namedmembers.c")
def namedmembers(m):
    rec = Struct([("tag", U8), ("count", U16), ("flags", U8)])
    table = arr(m, "table", rec, 3, [[1, 300, 7], [2, 500, 9], [3, 1000, 11]])
    live = arr(m, "live", rec, 2)
    t1, f1, t2 = scalars(m, U8, "t1 f1 t2")
    c1, c2, total = scalars(m, U16, "c1 c2 total")
    cp, rp = table[1], live[1]
    t1.set(cp.tag.get())
    c1.set(cp.count.get())
    f1.set(cp.flags.get())
    rp.tag.set(42)
    rp.count.set(4242)
    rp.flags.set(cp.flags.get() + 1)
    t2.set(rp.tag.get())
    c2.set(rp.count.get())
    total.set(sum(table[i].count.get() for i in range(3)))


@twin("narrowcode.c")
def narrowcode(m):
    pts = arr(m, "pts", Struct([("tag", U8), ("val", U16)]), 3)
    ram = arr(m, "ram", S8, 5)
    n, r0, r2, same, diff, back, t0, t2 = scalars(m, U8, "n r0 r2 same diff back t0 t2")
    wsum = m.obj("wsum", U16)
    kor = m.obj("kor", Array(S8, 4), "KOR")     # the literal in the string table
    r0.set(kor[0].get())
    n.set(c_strlen(kor))
    r2.set(kor[2].get())
    for i in range(4):
        ram[i].set(ord("abcd"[i]))
    ram[4].set(0)
    t0.set(ram[0].get())
    t2.set(kor[2].get())
    same.set(kor.addr == kor.addr)          # any = c1, then any == c1
    diff.set(ram.addr != kor.addr)          # any = ram
    back.set(ram[3 - 2].get())
    w = 0x101
    for i in range(3):
        pts[i].tag.set(i + 1)
        pts[i].val.set(w)
        w += 0x101
    wsum.set(sum(pts[i].val.get() for i in range(3)))


@twin("narrowforms.c")
def narrowforms(m):
    x, y = scalars(m, U8, "x y", {"x": 5, "y": 6})
    n, t0, t2, got = scalars(m, U8, "n t0 t2 got")
    hello = m.obj("hello", Array(U8, 6), "HELLO")
    tail = hello[2]             # "LLO" shares the tail of "HELLO"
    n.set(c_strlen(hello))
    t0.set(tail.get())
    t2.set(hello[4].get())
    y.set(9)                    # through c.at = &y
    got.set(x.get())            # through d.at = &x


@twin("narrowsteps.c")
def narrowsteps(m):
    tab = arr(m, "tab", U8, 8, list(range(10, 18)))
    ram = arr(m, "ram", U8, 8, list(range(20, 28)))
    S = Struct([("a", U8), ("b", U16), ("c", Array(U8, 3))])
    sx = m.obj("sx", S, [1, 0x1234, [5, 6, 7]])
    sy = m.obj("sy", S)
    sz = m.obj("sz", S, [9, 0xABCD, [8, 7, 6]])
    r1, r2, r3, r4, r5, r6 = scalars(m, U8, "r1 r2 r3 r4 r5 r6")
    k, back, d = 3, -2, 5
    p = 6 - k
    r1.set(ram[p].get())
    p += d - 4
    r2.set(ram[p].get())
    q = k                       # m = tab (sel is 0), m += k
    r3.set(tab[q].get())
    q += back
    r4.set(tab[q].get())
    q -= back
    q -= d - 6
    r5.set(tab[q].get())
    r6.set(ram[k].get())
    sy.copy_from(sx)
    sz.copy_from(sy)


@twin("pointers.c")
def pointers(m):
    a = arr(m, "a", U8, 5, [10, 20, 30, 40, 50])
    b = m.obj("b", U8)
    r0, r1, r2, r3, sum_ = scalars(m, U8, "r0 r1 r2 r3 sum")
    r0.set(a[1].get())
    a[1].set(21)
    r1.set(a[1].get())
    b.set(0x5A)
    r2.set(a[4].get())
    sum_.set(a[0].get() + a[1].get() + a[3].get())
    a[3].set(0)
    r3.set(a[3].get())


@twin("ptrcompare.c")
def ptrcompare(m):
    a = arr(m, "a", U8, 6, [1, 2, 3, 4, 5, 6])
    w = arr(m, "w", U16, 3)
    eq, ne, lt, isnull, notnull, r = scalars(m, U8, "eq ne lt isnull notnull r")
    asint, d2, d3 = scalars(m, U16, "asint d2 d3")
    p, q = 1, 4                 # element indexes into a
    eq.set(p == q)
    ne.set(p != q)
    lt.set(p < q)
    n = None                    # n = 0
    isnull.set(n is None)
    notnull.set(p is not None)
    w[2].set(0x1234)
    w[1].set(0x5678)
    d2.set(w[1].get())
    d3.set(w[2].get())
    asint.set(p * a.type.elem.size)
    r.set(a[3].get())


def null_tests(values, nul, nonnul):
    """The four NULL tests of each pointer value in turn, bits 2i and 2i+1."""
    for i, v in enumerate(values):
        for j in range(2):
            (nul if v == 0 else nonnul).set((nul if v == 0 else nonnul).get() | 1 << (2 * i + j))


@twin("ptrnull2.c")
def ptrnull2(m):
    arr(m, "tab", U8, 3, [7, 8, 9])
    arr(m, "ram", U8, 3, [1, 2, 3])
    nul, nonnul, isk, notk = scalars(m, U8, "nul nonnul isk notk")
    null_tests([0x8000, 0x0024, 0, 0x0100], nul, nonnul)   # tab, ram: any non-null address
    # (pointer value, constant, == bit of isk or None, != bit of notk or None)
    for v, k, eqbit, nebit in [(0x0100, 0x0100, 1, 1), (0x0100, 0x0001, 2, 2), (0x8000, 0, 4, 4),
                               (0x0001, 0, 8, 8), (0x0001, 0x0001, 16, None), (0x0001, 0x0100, 32, None),
                               (0xFFFF, 0xFFFF, 64, None), (0xFF00, 0xFFFF, 128, 16),
                               (0x12FF, 0x1234, None, 32)]:
        if eqbit and v == k:
            isk.set(isk.get() | eqbit)
        if nebit and v != k:
            notk.set(notk.get() | nebit)
    notk.set(notk.get() | 64)                  # 0x12FF == 0x12FF


@twin("k4/ptrnull23.c")
def ptrnull23(m):
    a = arr(m, "A", U8, 2, at=0xA8)
    b = arr(m, "B", U8, 2, at=0x128)
    nul, nonnul, isk, notk = scalars(m, U8, "nul nonnul isk notk")
    null_tests([a.addr + 1, b.addr, 0, 0x0100], nul, nonnul)   # &A[1], &B[0]
    isk.set(1 | (2 if b.addr == 0x0128 else 0) | (4 if b.addr == 0x0028 else 0))
    notk.set((2 if b.addr != 0x0128 else 0) | (4 if b.addr != 0x0028 else 0))
    b[0].set(isk.get())


@twin("ptrdiff.c")
def ptrdiff(m):
    d1, d2, d3, d4, d5 = scalars(m, S16, "d1 d2 d3 d4 d5")
    a = arr(m, "a", U8, 10)
    r = m.obj("r", U8)
    d1.set(7 - 2)
    d3.set(2 - 7)
    d2.set(4 - 1)
    d4.set(3 - 1)
    d5.set(1 - 3)
    a[5].set(99)
    r.set(a[7 - (d1.get() - 3)].get())


@twin("ptrind2.c")
def ptrind2(m):
    tab = arr(m, "tab", U8, 3, [7, 8, 9])
    ram = arr(m, "ram", U8, 3, [1, 2, 3])
    r0, r1, r2, r3, r4, nul = scalars(m, U8, "r0 r1 r2 r3 r4 nul")
    slot = [tab, ram]           # what each slot points to
    r0.set(slot[0][1].get())
    r1.set(slot[1][2].get())
    r2.set(slot[1][0].get())
    slot[1] = ram[1]
    r3.set(slot[1].get())
    r4.set(slot[0][2].get())
    slot[0] = None
    nul.set(slot[0] is None)


@twin("ptrptr.c")
def ptrptr(m):
    table = arr(m, "table", Struct([("key", U8), ("val", U8)]), 2, [[3, 8], [5, 13]])
    ram = arr(m, "ram", U8, 3, [21, 34, 55])
    v0, v1, k1, r0, r2 = scalars(m, U8, "v0 v1 k1 r0 r2")
    v0.set(table[0].val.get())
    v1.set(table[1].val.get())
    k1.set(table[1].key.get())
    r0.set(ram[0].get())
    r2.set(ram[2].get())
    ram[2].set(89)


def c_strlen(s):
    """The characters of the string in array s before its terminating 0."""
    n = 0
    while s[n].get():
        n += 1
    return n


def c_strcmp_steps(a, b):
    """The steps while *p == *q && *p, and *p - *q after them."""
    i = 0
    while a[i] == b[i] and a[i]:
        i += 1
    return i, a[i] - b[i]


@twin("strings.c")
def strings(m):
    buf = arr(m, "buf", S8, 8)
    n1, n2, n3, t0, t2, same1, same2, diff, eq = scalars(m, U8, "n1 n2 n3 t0 t2 same1 same2 diff eq")
    hello = m.obj("hello", Array(S8, 6), "HELLO")
    n1.set(c_strlen(hello))
    n2.set(len("WORLD!"))
    n3.set(0)
    t0.set(hello[2].get())      # "LLO" is read from the bytes of "HELLO"
    t2.set(hello[4].get())
    for i in range(6):
        buf[i].set(hello[i].get())
    same1.set(all(buf[i].get() == ord("HELLO\0"[i]) for i in range(6)))
    steps, d = c_strcmp_steps([buf[i].get() for i in range(8)], [ord(c) for c in "HELP\0"])
    diff.set(steps)
    eq.set(d)
    tail = [hello[i].get() for i in range(2, 6)]    # "LLO", the tail of "HELLO"
    same2.set(tail == [hello[i].get() for i in range(2, 6)] and tail == [ord(c) for c in "LLO\0"])


@twin("strings2.c")
def strings2(m):
    big = arr(m, "big", U8, 300, [(11 + 37 * i) & 0xFF for i in range(300)])
    buf = arr(m, "buf", S8, 6)
    n, b0, b255, b299, s = scalars(m, U8, "n b0 b255 b299 s")
    msg = m.obj("msg", Array(S8, 6), "TABLE")
    for i in range(6):
        buf[i].set(msg[i].get())
    n.set(c_strlen(msg))
    b0.set(big[0].get())
    b255.set(big[255].get())
    b299.set(big[299].get())
    s.set(sum(big[i].get() for i in range(250, 300)))


def bytes_struct(n):
    return Struct([("b", Array(U8, n))])


@twin("structcopy.c")
def structcopy(m):
    for n, base in ((1, 3), (3, 9), (5, 15), (7, 21), (12, 36)):
        a = m.obj("a%d" % n, bytes_struct(n), [[base + i for i in range(n)]])
        m.obj("c%d" % n, bytes_struct(n)).copy_from(a)
    U = Union([("l", U32), ("b", Array(U8, 4))])
    ua = m.obj("ua", U, [0x11223344])
    m.obj("ub", U).copy_from(ua)
    inner = m.obj("in", Struct([("x", U8), ("s", bytes_struct(3)), ("y", U8)]), [9, [[0, 0, 0]], 8])
    inner.s.copy_from(m.objects["a3"])


@twin("structidx.c")
def structidx(m):
    a = arr(m, "a", Struct([("x", U8), ("y", U8), ("w", U16)]), 3, [[1, 2, 0x102], [3, 4, 0x304], [5, 6, 0x506]])
    r0, r1, sum_ = scalars(m, U8, "r0 r1 sum")
    rw, wsum = scalars(m, U16, "rw wsum")
    r0.set(a[1].x.get())
    a[2].y.set(9)
    rw.set(a[0].w.get())
    a[1].w.set(0xABCD)
    sum_.set(sum(a[i].y.get() for i in range(3)))
    wsum.set(sum(a[i].w.get() for i in range(3)))
    a[1].x.set(0x77)
    r1.set(a[1].y.get())


@twin("structind.c")
def structind(m):
    S = Struct([("a", U8), ("b", U16), ("c", Array(U8, 5))])
    x = arr(m, "x", S, 3, [[1, 0x1234, [1, 2, 3, 4, 5]], [2, 0x5678, [6, 7, 8, 9, 10]],
                           [3, 0x9ABC, [11, 12, 13, 14, 15]]])
    y = arr(m, "y", S, 2)
    y[1].copy_from(x[2])
    x[0].copy_from(x[1])
    y[0].copy_from(x[0])


@twin("switch8.c")
def switch8(m):
    r, s = arr(m, "r", U8, 6), arr(m, "s", U8, 4)
    cases = {0: 1, 5: 2, 0x100000000: 3, 0xFFFFFFFFFFFFFFFF: 4}
    for i, x in enumerate((0, 5, 0x100000000, 0xFFFFFFFFFFFFFFFF, 6, 0x100000005)):
        r[i].set(cases.get(x, 9))
    for i in range(4):
        s[i].set({-2: 10, -1: 11, 1: 12}.get(S64.wrap(i - 2), 13))


@twin("wideindex.c")
def wideindex(m):
    w = arr(m, "w", U16, 4, [0x1111, 0x2222, 0x3333, 0x4444])
    cw = arr(m, "cw", U16, 3, [0xAAAA, 0xBBBB, 0xCCCC])
    a = arr(m, "a", U8, 4, [1, 2, 3, 4])
    r0 = m.obj("r0", U8)
    r1, r2, r3 = scalars(m, U16, "r1 r2 r3")
    i, k = 2, 3
    r1.set(w[i].get())
    w[i].set(0x5555)
    r2.set(cw[i].get())
    r0.set(a[k].get())
    r3.set(w[k].get())


@twin("widetables.c")
def widetables(m):
    lt = arr(m, "lt", U32, 4, [0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00])
    qt = arr(m, "qt", U64, 2, [0x0102030405060708, 0x1112131415161718])
    ram = arr(m, "ram", U32, 3, [7, 8, 9])
    rq = arr(m, "rq", U64, 2)
    r0, r1, r2, r3, r4, r5 = scalars(m, U32, "r0 r1 r2 r3 r4 r5")
    q0, q1 = scalars(m, U64, "q0 q1")
    r0.set(lt[2].get())
    r1.set(lt[3].get())
    q0.set(qt[1].get())
    q1.set(qt[1].get())
    r2.set(ram[1].get())
    ram[1].set(0xCAFEBABE)
    r3.set(lt[0].get())
    r4.set(ram[2].get())
    rq[1].set(q0.get())
    r5.set(ram[1].get())


@twin("wordcalls.c")
def wordcalls(m):
    def choose(k):
        return U16.wrap(k * 1000)

    def other(k):
        return U16.wrap(k + 3)

    def neg(k):
        return S16.wrap(-k)

    def big(k):
        return U32.wrap(k * 65537)

    def huge(k):
        return S64.wrap(k << 40)
    for name, type, v in (("sum", U16, choose(3) + choose(4)), ("same", U16, choose(5) + other(6)),
                          ("mask", U16, choose(60) & other(0x3F00)), ("diff", S16, neg(40) - neg(300)),
                          ("three", U16, choose(1) + choose(2) + other(3)),
                          ("less", U8, choose(5) < choose(6)), ("more", U8, choose(7) > other(8)),
                          ("eq", U8, other(997) == choose(1)), ("lsum", U32, big(3) + big(0x10000)),
                          ("hdiff", S64, huge(5) - huge(7))):
        m.obj(name, type).set(v)


@twin("wordsub.c")
def wordsub(m):
    for name, v, k in (("a", 0x0100, 1), ("b", 0, 1), ("c", 0x1234, 0x0235), ("d", 0xFF00, 0xFF01),
                       ("e", 0x8000, 0xFFFF)):
        m.obj(name, U16, v - k)


@twin("k4/bytecompound23.c")
def bytecompound23(m):
    g = arr(m, "g", U8, 4, at=0x124)
    h = arr(m, "h", S8, 3, at=0x1A4)
    b1 = arr(m, "b1", U8, 3, at=0xA6)
    r0, r1, r2, r3, r4 = scalars(m, U8, "r0 r1 r2 r3 r4")
    s0, s1 = scalars(m, S8, "s0 s1")
    k = 3
    for i in range(4):
        g[i].set(0x10 * (i + 1))
    m.initialise(h, [-1, 5, 127])
    m.initialise(b1, [1, 2, 3])
    op(g[0], lambda x: x ^ 0x0F)
    op(g[1], lambda x: x + k)
    op(g[2], lambda x: x - 1)
    r0.set(op(g[3], lambda x: x + 1))
    r1.set(op(g[2], lambda x: x | 0x80))
    op(h[0], lambda x: x + 1)
    s0.set(op(h[1], lambda x: x - 9))
    s1.set(post(h[2], 1))
    op(b1[0], lambda x: x + 0x20)
    op(b1[1], lambda x: x & 0xFE)
    r2.set(op(b1[2], lambda x: x - 1))
    op(g[1], lambda x: x - 0x13)
    op(g[2], lambda x: x ^ 0xFF)
    r3.set(op(g[3], lambda x: x + k))
    r4.set(post(g[1], -1))


@twin("k4/narrowmix.c")
def narrowmix(m):
    h = arr(m, "h", U8, 4, at=0xA4)
    g = arr(m, "g", U8, 4, at=0x122)
    a = arr(m, "a", U8, 4, [11, 12, 13, 14])
    ph, pg = m.obj("ph", Ptr(1)), m.obj("pg", Ptr(1))   # bank pair 0/1, bank pair 2/3
    rh, rg, ra, eq1, eq2, ne1, nul1, nul2, s, hg = scalars(m, U8, "rh rg ra eq1 eq2 ne1 nul1 nul2 s hg")
    ih, ig = scalars(m, U16, "ih ig")
    for i in range(4):
        h[i].set(i + 7)
        g[i].set(i + 1)
    ph.set(narrow(m.address(h[1])))
    pg.set(narrow(m.address(g[2])))
    rh.set(m.ref(widen(ph.get(), 0), U8).get())
    pw = m.ref(widen(pg.get(), 1), U8)
    rg.set(pw.get())
    pw.set(33)
    ra.set(a[3].get())
    eq1.set(1)
    eq2.set(widen(ph.get(), 0) == m.address(h[1]))
    ne1.set(widen(ph.get(), 0) != widen(pg.get(), 1))
    ih.set(widen(ph.get(), 0))
    ig.set(widen(pg.get(), 1))
    hg.set(ig.get() >> 8)
    ih.set(ih.get() - m.address(h))
    ig.set(ig.get() - m.address(g))
    ph.set(0)
    nul1.set(ph.get() == 0)
    nul2.set(widen(ph.get(), 0) == 0)
    s.set(sum(h[i].get() + g[i].get() for i in range(4)))


@twin("k4/structargs.c")
def structargs(m):
    gs = {n: m.obj("g%d" % n, bytes_struct(n), [list(range(1, n + 1))]) for n in (1, 2, 3, 5, 8, 20)}
    S5 = bytes_struct(5)
    arr_ = arr(m, "arr", S5, 2, [[[6, 7, 8, 9, 10]], [[11, 12, 13, 14, 15]]])
    gin = m.obj("gin", Struct([("x", U8), ("s", S5)]), [9, [[20, 21, 22, 23, 24]]])
    rs = {n: m.obj(n, U8) for n in "r1 r2 r3 r5 r8 r20 rm ri rp rk".split()}
    rw = m.obj("rw", U16)

    def param(src):
        """The called function's parameter: a copy of the argument."""
        s = m.obj("param%d" % len(m.objects), src.type)
        s.copy_from(src)
        return s

    def b(s, i):
        return s.b[i].get()

    def s5(arg):
        s = param(arg)
        s.b[0].set(b(s, 0) + 100)
        return b(s, 0) + b(s, 4)

    def bump(arg):
        s = param(arg)
        s.b[4].set(b(s, 4) + 1)
        return s
    rs["r1"].set(b(gs[1], 0))
    rs["r2"].set(b(gs[2], 0) + b(gs[2], 1))
    rs["r3"].set(b(gs[3], 0) + b(gs[3], 2))
    rs["r5"].set(s5(gs[5]))
    rs["r8"].set(b(gs[8], 0) + b(gs[8], 7))
    rs["r20"].set(b(gs[20], 0) + b(gs[20], 19))
    rs["rm"].set(s5(gin.s))
    rs["ri"].set(s5(arr_[1]))
    rs["rp"].set(s5(arr_[0]))
    rw.set(3 + b(gs[5], 2) + 1000)
    rs["rk"].set(s5(bump(gs[5])))


@twin("k4/structcopy_big.c")
def structcopy_big(m):
    for n, base in ((2, 6), (20, 60), (40, 120)):
        a = m.obj("a%d" % n, bytes_struct(n), [[base + i for i in range(n)]])
        m.obj("c%d" % n, bytes_struct(n)).copy_from(a)
    m.obj("last20", U8, m.objects["c20"].b[19].get())
    m.obj("last40", U8, m.objects["c40"].b[39].get())
    U = Union([("l", U32), ("b", Array(U8, 4))])
    m.obj("ub", U).copy_from(m.obj("ua", U, [0x11223344]))


@twin("k4/structind4.c")
def structind4(m):
    S = Struct([("a", U8), ("b", U16), ("c", Array(U8, 17))])
    x = arr(m, "x", S, 3, [[1, 0x1234, [1, 2, 3, 4, 5]], [2, 0x5678, [6, 7, 8, 9, 10]],
                           [3, 0x9ABC, [11, 12, 13, 14, 15] + [0] * 11 + [99]]])
    y, z, w = (arr(m, n, S, 3) for n in "yzw")
    rs = scalars(m, U8, "r0 r1 r2 r3")
    y[1].copy_from(x[2])
    x[0].copy_from(x[1])
    z[2].copy_from(x[0])
    w[0].copy_from(z[2])
    z[2].a.set(9)
    w[2].copy_from(z[2])
    y[1].c[16].set(y[1].c[16].get() + 1)
    x[2].copy_from(y[1])
    rs[0].set(w[0].c[4].get())
    rs[1].set(w[2].a.get())
    rs[2].set(x[2].c[16].get())
    rs[3].set(y[0].c[0].get() + z[0].a.get())


@twin("k4/structptr.c")
def structptr(m):
    S = Struct([("a", U8), ("b", U16), ("c", Array(U8, 3))])
    arr_ = arr(m, "arr", S, 3, [[1, 0x102, [3, 4, 5]], [6, 0x207, [8, 9, 10]], [11, 0x30C, [13, 14, 15]]])
    tab = arr(m, "tab", S, 3, [[21, 0x1716, [24, 25, 26]], [31, 0x2120, [34, 35, 36]], [41, 0x2B2A, [44, 45, 46]]])
    g, h, k, t1, t2, t3, r1, r2, mm = (m.obj(n, S) for n in "g h k t1 t2 t3 r1 r2 m".split())
    i, j = 2, 1
    g.copy_from(arr_[1])
    arr_[1].copy_from(arr_[0])
    h.copy_from(arr_[i])
    arr_[i].copy_from(g)
    k.copy_from(arr_[j])
    t1.copy_from(tab[2])
    t2.copy_from(tab[j])
    t3.copy_from(tab[0])
    v = 0x40
    m.initialise(arr_[1], [v, v * 257, [v + 1] * 3])
    r1.copy_from(arr_[2])
    r2.copy_from(tab[1])
    mm.copy_from(arr_[1])


@twin("k4/structret.c")
def structret(m):
    S = {n: bytes_struct(n) for n in (1, 2, 5, 8, 20)}
    In = Struct([("x", U8), ("s", S[5]), ("y", U8)])
    g8 = m.obj("g8", S[8], [list(range(1, 9))])
    gin = m.obj("gin", In, [9, [[10, 11, 12, 13, 14]], 15])
    h1, h2, h5, m5, h8, k8, h20 = (m.obj(n, S[z]) for n, z in (("h1", 1), ("h2", 2), ("h5", 5), ("m5", 5),
                                                              ("h8", 8), ("k8", 8), ("h20", 20)))
    hin = m.obj("hin", In, [1, [[0] * 5], 2])

    def counting(n, k):
        """A structure of n bytes k, k + 1, ..."""
        s = m.obj("ret%d" % len(m.objects), S[n])
        m.initialise(s.b, [k + i for i in range(n)])
        return s
    h1.copy_from(counting(1, 7))
    h2.copy_from(counting(2, 0x40))
    h5.copy_from(counting(5, 0x50))
    h8.copy_from(g8)
    h20.copy_from(counting(20, 0x60))
    hin.s.copy_from(gin.s)
    m5.copy_from(counting(5, 0x21))
    m.obj("sum", U8, g8.b[0].get() + g8.b[7].get())
    k8.copy_from(g8)


@twin("initdata.c")
def initdata(m):
    for name, type, v in (("sc", S8, -5), ("uc", U8, 200), ("si", S16, -1234), ("ui", U16, 54321),
                          ("sl", S32, -123456789), ("ul", U32, 0xDEADBEEF), ("sll", S64, -2),
                          ("ull", U64, 0x0123456789ABCDEF), ("pnull", Ptr(1), 0)):
        m.obj(name, type, v)
    ci, cul, cll = 0x1357, 0x2468ACE0, 0x1122334455667788
    arr_ = arr(m, "arr", U8, 6, [1, 2, 3])
    P = Struct([("a", U8), ("b", S16), ("c", S32), ("d", Array(U8, 3))])
    m.obj("part", P, [7, -2])
    full = m.obj("full", P, [1, 2, 3, [4, 5, 6]])
    str_ = m.obj("str", Array(U8, 3), "hi")
    msg = m.obj("msg", Array(U8, 4), "abc")
    m.obj("rci", S16, ci)
    m.obj("rcul", U32, cul)
    m.obj("rcll", S64, cll)
    rstr = arr(m, "rstr", U8, 3)
    rstr.copy_from(str_)
    rmsg, rpa, rpp, rppi = scalars(m, U8, "rmsg rpa rpp rppi")
    k = 2
    rmsg.set(msg[2].get())
    rpa.set(arr_[2].get())
    rpp.set(full.d[1].get())
    rppi.set(full.d[k].get())
    full.d[0].set(9)
    full.d[k].set(rpp.get() + 3)


@twin("constbyname3.p1")
def constbyname3(m):
    U24 = Int(3, False)
    t = arr(m, "t", U24, 3, [1, 2, 11259375])
    m.obj("r", U24, 1193046)
    m.obj("s", U24, t[2].get())


@twin("elemconst3.p1")
def elemconst3(m):
    U24, S24 = Int(3, False), Int(3, True)
    ua = arr(m, "UA", U24, 4, [1, 65535, 16777215, 8388608])
    sa = arr(m, "SA", S24, 3, [-1, 100, -8388607])
    r = arr(m, "r", U24, 4)
    s = arr(m, "s", S24, 2)
    op(ua[0], lambda v: v + 65792)
    op(ua[3], lambda v: v - 1)
    r[0].set(op(ua[1], lambda v: v | 11534336))
    r[1].set(op(ua[2], lambda v: v ^ 16777215))
    post(ua[2], 1)
    r[2].set(post(ua[0], 1))
    r[3].set(post(ua[3], -1))
    op(sa[1], lambda v: v & -16)
    s[0].set(op(sa[0], lambda v: v - 8388607))
    s[1].set(post(sa[2], -1))


@twin("ptrnull1.c")
def ptrnull1(m):
    arr(m, "tab", U8, 3, [7, 8, 9])
    ram = arr(m, "ram", U8, 3, [1, 2, 3])
    nul, nonnul, cnul, cnonnul = scalars(m, U8, "nul nonnul cnul cnonnul")
    ram[0].set(ram[2].get() + 9)
    null_tests([ram.addr, 0, ram.addr + 2, ram.addr + 2], nul, nonnul)
    null_tests([1, 0, 3, 4], cnul, cnonnul)   # any non-null code address


@twin("ptrminus.c")
def ptrminus(m):
    buf = arr(m, "buf", U8, 6, [1, 2, 3, 4, 5, 6])
    tab = [9, 8, 7, 6, 5]
    k, kw = 2, 3
    r1, r2, r3, r4, r5, r6 = scalars(m, U8, "r1 r2 r3 r4 r5 r6")
    p = 5
    r1.set(buf[p - 1].get())
    r2.set(buf[p - k].get() + buf[p - 5].get())
    buf[p - kw].set(40)
    c = 4
    r3.set(tab[c - k] + tab[c - 4])
    r4.set(tab[c - kw])
    r5.set(tab[3 - 2])            # k is not 0: m points into tab
    r6.set(buf[4 - kw].get() + buf[4 - 1].get())


@twin("argwiden.c")
def argwiden(m):
    text = b"gamma"
    buf = arr(m, "buf", S8, 8, list(text) + [0] * 3)
    names = [b"alpha\0", b"be\0", b"gamma\0"]
    v1, v2, v3, v4 = scalars(m, S8, "v1 v2 v3 v4")
    ram = bytes(buf[i].get() & 0xFF for i in range(8))
    v1.set(names[0][0] - names[1][0])
    v2.set(c_strcmp_steps(names[2], ram)[1])
    v3.set(c_strcmp_steps(names[0], names[2])[1])
    v4.set((ram[1] - names[1][0]) + c_strcmp_steps(ram, b"gam\0")[1])


@twin("linkedlist.c")
def linkedlist(m):
    primes = [2, 3, 5, 7, 11, 13]
    vals = [primes[i + 2] for i in range(4)][::-1]   # pushed at the head: walked last first
    sum_, cnt, maxv, x2 = scalars(m, U8, "sum cnt maxv x2")
    total = m.obj("total", S16)
    sum_.set(sum(vals))
    cnt.set(len(vals))
    maxv.set(max(vals))
    x2.set(4 + 3)
    recs = [(1, (10, -20), b"ab"), (2, (30, 40), b"cd")]
    total.set(sum(v[0] + v[1] + name[1] for _, v, name in recs))
