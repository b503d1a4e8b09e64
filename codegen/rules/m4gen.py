"""Shared pieces of the stage-M4 rule writers (genm4calls.py,
genm4float.py): the rule emitter, the stores of call arguments into the
parameter area, and writing or checking the generated file."""
import os
import sys


class Out:
    def __init__(self):
        self.lines = []

    def emit(self, s=""):
        self.lines.append(s)

    def rule(self, goal, rhs, name, pred=None, lines=None, kind="none", result=None, flags=None,
             locs=None, cost=None, clobber='wreg "status,2" "status,0"', scratch=None):
        e = self.emit
        e("rule %s <- %s" % (goal, rhs))
        e("  name %s" % name)
        e("  cond KORMID")
        if pred:
            e("  pred %s" % " ".join(pred))
        if cost is not None:
            e("  cost %d" % cost)
        if lines:
            e("  code | " + lines[0])
            for l in lines[1:]:
                e("       | " + l)
        if result:
            e("  result %s" % result)
        if scratch:
            e('  scratch "%s"' % scratch)
        e("  kind %s" % kind)
        if flags:
            e("  flags %s" % flags)
        if lines and clobber:
            e("  clobber %s" % clobber)
        for l in locs or []:
            e('  loc "%s"' % l)
        e("end")

    def write(self, name):
        """Writes codegen/rules/<name>, or with --check exits 1 when the
        file differs from what the script writes."""
        text = "\n".join(self.lines) + "\n"
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
        if "--check" in sys.argv[1:]:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
            if not same:
                print("%s is not what %s writes; run the script" % (path, os.path.basename(sys.argv[0])),
                      file=sys.stderr)
            sys.exit(0 if same else 1)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def rd(path, i, size):
    """W = byte i of a value of size bytes at J path (an object, a
    temporary or a constant)."""
    if size == 1:
        return ["E66%s" % path, "movE33%s %s~E34%s" % (path, path[:-1], path)]
    if size == 2:
        return ["E40%smovf ~%d/2%s,w" % (path, i, path)]
    return ["E66%smovE33%s ~%d/%d%sE34%s" % (path, path, i, size, path, path)]


def store_arg(path, size, off):
    """Byte by byte into the parameter area at off: path is the J path of
    the argument's value (an object, a temporary or a constant)."""
    t = []
    for i in range(size):
        t += rd(path, i, size)
        t.append("E5Nmovwf (E6N+%d)E7N" % (off + i))
    return t
