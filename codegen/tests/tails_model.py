#!/usr/bin/env python3
"""Model of string-literal tail sharing, for the dump tests.

    tails_model.py FILE.p

Reads the "[a" records of one p-code file (labels without module offset)
and prints the dump's "strings" section: strings are ordered by their
bytes from the last towards the first (greater byte first, a proper tail
after its host, equal strings in reading order, empty strings last); each
string that is a tail of the current host joins it, any other becomes the
next host. Hosts are listed first, then the tails in the same order.
"""
import functools
import sys


def order(a, b):
    (sa, na), (sb, nb) = a, b
    if not sa or not sb:
        if not sa and not sb:
            return na - nb
        return -1 if sb == b"" else 1
    i, j = len(sa), len(sb)
    while i and j:
        i -= 1
        j -= 1
        if sa[i] != sb[j]:
            return -1 if sa[i] > sb[j] else 1
    if len(sa) != len(sb):
        return -1 if len(sa) > len(sb) else 1
    return na - nb


def main():
    recs = []
    for seq, line in enumerate(l for l in open(sys.argv[1]) if l.startswith("[a ")):
        words = line.split()[1:-1]
        recs.append((bytes(int(w) for w in words[1:]), seq, int(words[0])))
    items = sorted(((r[0], r[1]) for r in recs), key=functools.cmp_to_key(order))
    number = {r[1]: r[2] for r in recs}
    hosts, tails = [], []
    if items:
        host = items[0]
        for s in items[1:]:
            hb, sb = host[0], s[0]
            if len(sb) <= len(hb) and (sb or not hb) and hb.endswith(sb):
                tails.append((s, host, len(hb) - len(sb)))
            else:
                hosts.append(host)
                host = s
        hosts.append(host)
    print("strings")
    for s in hosts:
        print("  STR_%d len=%d bytes=%s" % (number[s[1]], len(s[0]), ",".join(str(b) for b in s[0])))
    for s, h, off in tails:
        print("  STR_%d len=%d tail-of=STR_%d+%d bytes=%s"
              % (number[s[1]], len(s[0]), number[h[1]], off, ",".join(str(b) for b in s[0])))


if __name__ == "__main__":
    main()
