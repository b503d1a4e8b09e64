#!/usr/bin/env python3
"""Case table of one run-time helper: lines "x y expected" (the operands
and the result as unsigned numbers of the helper's width), computed with
C's rules and the library's definitions of the undefined cases: x / 0 is
0, x % 0 is x, MIN / -1 is MIN, MIN % -1 is 0; signed division truncates
toward zero and the remainder takes the dividend's sign.

    cases.py OP BYTES SIGNED [RANDOM]    (OP mul, div or mod; SIGNED 0 or 1)
"""
import random
import sys


def table(op, size, signed, nrandom):
    bits = 8 * size
    mask = (1 << bits) - 1
    lo, hi = (-(1 << (bits - 1)), (1 << (bits - 1)) - 1) if signed else (0, mask)

    def val(u):
        u &= mask
        return u - (1 << bits) if signed and u >> (bits - 1) else u

    def ref(x, y):
        if op == "mul":
            return x * y
        if y == 0:
            return 0 if op == "div" else x
        q = abs(x) // abs(y)
        if (x < 0) != (y < 0):
            q = -q
        return q if op == "div" else x - q * y

    edges = [0, 1, -1, lo, hi, lo + 1, 2, 3, 255, -128, 256, 257, -2]
    for b in range(1, bits):
        edges += [1 << b, (1 << b) - 1, (1 << b) + 1]
    edges = sorted({val(e) for e in edges})
    divisors = sorted({val(d) for d in [1, 2, -1, -2, 3, 255, -128, 0, 10, 7]})
    pairs = [(x, d) for x in edges for d in divisors]
    pairs += [(lo, val(-1))]
    rng = random.Random(bits * 4 + {"mul": 0, "div": 1, "mod": 2}[op] + 100 * signed)
    for _ in range(nrandom):
        x = val(rng.getrandbits(bits))
        y = val(rng.getrandbits(rng.choice([bits, bits // 2, 8])))
        pairs.append((x, y))
    return [(x & mask, y & mask, ref(x, y) & mask) for x, y in pairs]


def main():
    op, size, signed = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1"
    nrandom = int(sys.argv[4]) if len(sys.argv) > 4 else 1000
    for x, y, e in table(op, size, signed, nrandom):
        print(x, y, e)


if __name__ == "__main__":
    main()
