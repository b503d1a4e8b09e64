"""Seeded random 18-series programs for the optimiser tests: straight-line
code on eight RAM cells, forward skips and jumps, counted loops, calls to
later functions that end in return or retlw.  Every program ends in
"bra $" with W stored in a cell, so the simulator's RAM after the run is
the program's whole result."""

import random

CELLS = [0x60 + i for i in range(8)]
W_CELL = 0x6F
STATUS = 0xFD8


class Gen:
    def __init__(self, seed):
        self.r = random.Random(seed)
        self.lines = []
        self.labels = 0
        self.pending = []  # forward labels to place

    def label(self):
        self.labels += 1
        return "L%d" % self.labels

    def emit(self, text):
        self.lines.append("\t" + text)

    def cell(self):
        return "0x%X" % self.r.choice(CELLS)

    def simple(self):
        r = self.r
        c = self.cell()
        d = r.choice(["w", "f"])
        choices = [
            "movlw %d" % r.choice([0, 1, 3, 5, 0xFF, 0x80, r.randrange(256)]),
            "movwf %s" % c,
            "movf %s,%s" % (c, d),
            "addwf %s,%s" % (c, d),
            "addwfc %s,%s" % (c, d),
            "subwf %s,%s" % (c, d),
            "andwf %s,%s" % (c, d),
            "iorwf %s,%s" % (c, d),
            "xorwf %s,%s" % (c, d),
            "incf %s,%s" % (c, d),
            "decf %s,%s" % (c, d),
            "comf %s,%s" % (c, d),
            "rlcf %s,%s" % (c, d),
            "rlncf %s,%s" % (c, d),
            "swapf %s,%s" % (c, d),
            "clrf %s" % c,
            "setf %s" % c,
            "negf %s" % c,
            "bcf %s,%d" % (c, r.randrange(8)),
            "bsf %s,%d" % (c, r.randrange(8)),
            "btg %s,%d" % (c, r.randrange(8)),
            "movff %s,%s" % (c, self.cell()),
            "movf %s,w\n\tmovff 0xFE8,%s" % (c, self.cell()),
            "movff %s,0xFE8\n\tmovwf %s" % (c, self.cell()),
            "addlw %d" % r.randrange(256),
            "andlw %d" % r.choice([0, 0xFF, r.randrange(256)]),
            "iorlw %d" % r.choice([0, r.randrange(256)]),
            "xorlw %d" % r.choice([0, 0xFF, r.randrange(256)]),
            "sublw %d" % r.randrange(256),
            "bcf 0x%X,0" % STATUS,
            "bsf 0x%X,0" % STATUS,
            "movlb 0",
            "clrw",
            "nop",
        ]
        self.emit(r.choice(choices))

    def block(self, depth, calls):
        r = self.r
        for _ in range(r.randrange(3, 9)):
            k = r.random()
            if k < 0.62:
                self.simple()
            elif k < 0.72:
                # A forward skip over one op, or a test over a jump.
                test = r.choice(["btfsc", "btfss"])
                reg = r.choice([self.cell(), "0x%X" % STATUS])
                bit = r.choice([0, 2, r.randrange(8)])
                self.emit("%s %s,%d" % (test, reg, bit))
                if r.random() < 0.5:
                    self.simple()
                else:
                    l = self.label()
                    self.emit("goto %s" % l)
                    shape = r.random()
                    if shape < 0.15:  # the same jump again
                        self.emit("goto %s" % l)
                    elif shape < 0.3:  # a jump over a jump
                        m = self.label()
                        self.emit("goto %s" % m)
                        self.lines.append(l + ":")
                        self.simple()
                        l = m
                    elif shape < 0.45:  # a second test into the same jump
                        self.emit("%s %s,%d" % (r.choice(["btfsc", "btfss"]), self.cell(),
                                                r.randrange(8)))
                        self.emit("goto %s" % l)
                    self.simple()
                    if r.random() < 0.5:
                        self.simple()
                    self.lines.append(l + ":")
            elif k < 0.8:
                cond = r.choice(["bz", "bnz", "bc", "bnc", "bn", "bov"])
                l = self.label()
                self.emit("%s %s" % (cond, l))
                self.simple()
                self.lines.append(l + ":")
            elif k < 0.84:
                # Both ways of a branch begin alike.
                cond = r.choice(["bz", "bnz", "bc", "bnc", "bn"])
                l, m = self.label(), self.label()
                mark = len(self.lines)
                self.simple()
                same = self.lines[mark:]
                del self.lines[mark:]
                self.emit("%s %s" % (cond, l))
                self.lines += same
                self.emit("goto %s" % m)
                self.lines.append(l + ":")
                self.lines += same
                self.simple()
                self.lines.append(m + ":")
            elif k < 0.86:
                # Both ways of a test write one register.
                c = self.cell()
                pair = r.choice([("bcf %s,%d" % (c, 3), "bsf %s,%d" % (c, 3), "bra"),
                                 ("bsf %s,%d" % (c, 5), "bcf %s,%d" % (c, 5), "bra"),
                                 ("movlw %d" % r.randrange(256), "movlw %d" % r.randrange(256),
                                  "goto"),
                                 ("movwf %s" % c, "clrf %s" % c, "goto"),
                                 ("swapf %s,f" % c, "setf %s" % c, "goto"),
                                 ("movwf %s" % c, "negf %s" % c, "goto"),
                                 ("movwf %s" % c, "movwf %s" % c, "goto")])
                l1, l2 = self.label(), self.label()
                self.emit("%s %s,%d" % (r.choice(["btfsc", "btfss"]),
                                        r.choice([self.cell(), "0x%X" % STATUS]), r.randrange(8)))
                self.emit("goto %s" % l1)
                self.emit(pair[0])
                self.emit("%s %s" % (pair[2], l2))
                self.lines.append(l1 + ":")
                self.emit(pair[1])
                self.lines.append(l2 + ":")
            elif k < 0.88:
                # The carry set or cleared, then read by an add.
                self.emit(r.choice(["bcf 0x%X,0" % STATUS, "bsf 0x%X,0" % STATUS,
                                    "movlw 0\n\tsubwf %s,f" % self.cell(),
                                    "movlw 0\n\taddwf %s,f" % self.cell()]))
                if r.random() < 0.3:
                    self.simple()
                self.emit("addwfc %s,%s" % (self.cell(), r.choice(["w", "f"])))
            elif k < 0.89:
                # The same ops before a jump and before its target.
                same = []
                mark = len(self.lines)
                for _ in range(r.randrange(1, 3)):
                    self.simple()
                same = self.lines[mark:]
                del self.lines[mark:]
                a, l = self.label(), self.label()
                self.emit("btfss %s,%d" % (self.cell(), r.randrange(8)))
                self.emit("goto %s" % a)
                self.lines += same
                self.emit("goto %s" % l)
                self.lines.append(a + ":")
                self.simple()
                self.lines += same
                self.lines.append(l + ":")
            elif k < 0.9 and calls:
                self.emit("call %s" % r.choice(calls))
            elif k < 0.94 and depth < 1:
                cnt = "0x68"
                l = self.label()
                self.emit("movlw %d" % r.randrange(1, 4))
                self.emit("movwf %s" % cnt)
                self.lines.append(l + ":")
                for _ in range(r.randrange(1, 4)):
                    self.simple()
                self.emit("decf %s,f" % cnt)
                self.emit("btfss 0x%X,2" % STATUS)
                self.emit("bra %s" % l)
            else:
                self.simple()

    def program(self):
        r = self.r
        nfun = r.randrange(0, 4)
        funs = ["fn%d" % i for i in range(nfun)]
        self.lines += ["\tpsect\ttext,abs,class=CODE,delta=1", "\torg\t0"]
        for c in CELLS + [0x68, W_CELL]:
            self.emit("clrf 0x%X" % c)
        for c in CELLS:
            self.emit("movlw %d" % r.randrange(256))
            self.emit("movwf 0x%X" % c)
        self.block(0, funs)
        self.block(0, funs)
        self.emit("movwf 0x%X" % W_CELL)
        self.emit("bra $")
        for i, f in enumerate(funs):
            self.lines.append(f + ":")
            if i == 0 and r.random() < 0.5:
                # Its code lies after the last function (an interrupt
                # function's layout).
                self.emit("goto int_fun0")
                continue
            self.block(1, funs[i + 1:])
            if r.random() < 0.5:
                self.emit("retlw %d" % r.randrange(256))
            else:
                self.emit("return")
        if "\tgoto int_fun0" in self.lines:
            self.lines.append("int_fun0:")
            self.block(1, funs[1:])
            self.emit("return")
            self.lines.append("save_regs0:")
            self.emit("return")
        return "\n".join(self.lines) + "\n"


def program(seed):
    return Gen(seed).program()


if __name__ == "__main__":
    import sys
    print(program(int(sys.argv[1]) if len(sys.argv) > 1 else 1))
