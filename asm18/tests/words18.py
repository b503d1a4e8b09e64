"""Expected 18-series instruction words, written independently of the
assembler's own tables: the instruction list (mnemonic, group, opcode,
whether only the extended-architecture chips have it) and the encoding
formats, from which every mnemonic is generated in every operand form
(each tail, the b/c bit forms, fast forms, table modifiers, lfsr 0-2,
indexed and extended forms) and the branches at their relaxation edges.

cases(chip, xinst) gives [(source line, expected words)] for one chip;
the lines are assembled in that order at ORIGIN in an absolute psect."""

ORIGIN = 0x1000

# (mnemonic, group, opcode, extended-architecture only)
INSTRUCTIONS = [
    ("addwf", "ADDF", 0x2400, False), ("addwfc", "ADDF", 0x2000, False),
    ("andwf", "LOGF", 0x1400, False), ("iorwf", "LOGF", 0x1000, False),
    ("xorwf", "LOGF", 0x1800, False), ("comf", "INCF", 0x1C00, False),
    ("decf", "INCF", 0x0400, False), ("decfsz", "SKIPF", 0x2C00, False),
    ("dcfsnz", "SKIPF", 0x4C00, False), ("incf", "INCF", 0x2800, False),
    ("incfsz", "SKIPF", 0x3C00, False), ("infsnz", "SKIPF", 0x4800, False),
    ("movf", "MOVF", 0x5000, False), ("rlcf", "ROTF", 0x3400, False),
    ("rlncf", "ROTF", 0x4400, False), ("rrcf", "ROTF", 0x3000, False),
    ("rrncf", "ROTF", 0x4000, False), ("subwf", "SUBWF", 0x5C00, False),
    ("subwfb", "SUBWF", 0x5800, False), ("subfwb", "SUBWF", 0x5400, False),
    ("swapf", "SWAPF", 0x3800, False), ("movff", "MOVFF", 0xC000, False),
    ("movffl", "MOVFFL", 0x0060, True), ("bc", "BCOND", 0xE200, False),
    ("bmi", "BCOND", 0xE600, False), ("bnc", "BCOND", 0xE300, False),
    ("bn", "BCOND", 0xE600, False), ("bnn", "BCOND", 0xE700, False),
    ("bnv", "BCOND", 0xE500, False), ("bnov", "BCOND", 0xE500, False),
    ("bnz", "BCOND", 0xE100, False), ("bz", "BCOND", 0xE000, False),
    ("bov", "BCOND", 0xE400, False), ("bra", "BRA", 0xD000, False),
    ("rcall", "RCALL", 0xD800, False), ("clrf", "CLRF", 0x6A00, False),
    ("setf", "CLRF", 0x6800, False), ("negf", "CLRF", 0x6C00, False),
    ("movwf", "MOVWF", 0x6E00, False), ("cpfseq", "CPFS", 0x6200, False),
    ("cpfsgt", "CPFS", 0x6400, False), ("cpfslt", "CPFS", 0x6000, False),
    ("tstfsz", "CPFS", 0x6600, False), ("mulwf", "MULWF", 0x0200, False),
    ("tblrd", "TBL", 0x0008, False), ("tblwt", "TBL", 0x000C, False),
    ("tblwtpostinc", "TBLMOD", 0x000D, False), ("tblwtpostdec", "TBLMOD", 0x000E, False),
    ("tblwtpreinc", "TBLMOD", 0x000F, False), ("tblrdpostdec", "TBLMOD", 0x000A, False),
    ("tblrdpostinc", "TBLMOD", 0x0009, False), ("tblrdpreinc", "TBLMOD", 0x000B, False),
    ("daw", "NOARG", 0x0007, False), ("clrw", "NOARG", 0x6AF3, False),
    ("clrwdt", "NOARG", 0x0004, False), ("halt", "NOARG", 0x0001, False),
    ("nop", "NOARG", 0xF000, False), ("nop2", "NOARG", 0xFFFF, False),
    ("sleep", "NOARG", 0x0003, False), ("reset", "NOARG", 0x00FF, False),
    ("trap", "TRAP", 0x00E0, False), ("tret", "TRET", 0x00E1, False),
    ("dboff", "DEBUG", 0x0070, False), ("dbout", "DEBUG", 0x0071, False),
    ("extexit", "DEBUG", 0x0072, False), ("dbin", "DEBUG", 0x0073, False),
    ("push", "STACK", 0x0005, False), ("pop", "STACK", 0x0006, False),
    ("retfie", "RET", 0x0010, False), ("return", "RET", 0x0012, False),
    ("bcf", "BITF", 0x9000, False), ("bsf", "BITF", 0x8000, False),
    ("btfsc", "BTFSX", 0xB000, False), ("btfss", "BTFSX", 0xA000, False),
    ("btg", "BITF", 0x7000, False), ("addlw", "LITW", 0x0F00, False),
    ("sublw", "LITW", 0x0800, False), ("andlw", "LITW", 0x0B00, False),
    ("iorlw", "LITW", 0x0900, False), ("mullw", "LITW", 0x0D00, False),
    ("movlw", "MOVLW", 0x0E00, False), ("xorlw", "LITW", 0x0A00, False),
    ("setcnt", "SETCNT", 0x0140, False), ("retlw", "RETLW", 0x0C00, False),
    ("call", "CALL", 0xEC00, False), ("fcall", "CALL", 0xEC00, False),
    ("callw", "CALLW", 0x0014, True), ("lfsr", "LFSR", 0xEE00, False),
    ("addfsr", "FSRARITH", 0xE800, True), ("subfsr", "FSRARITH", 0xE900, True),
    ("goto", "GOTO", 0xEF00, False), ("ljmp", "GOTO", 0xEF00, False),
    ("movlb", "MOVLB", 0x0100, False), ("addulnk", "ULNK", 0xE8C0, False),
    ("movsf", "MOVSF", 0xEB00, False), ("movsfl", "MOVSFL", 0x0002, False),
    ("movss", "MOVSS", 0xEB80, False), ("pushl", "PUSHL", 0xEA00, False),
    ("subulnk", "ULNK", 0xE9C0, False),
]

# The fixture chips: extended architecture (bit 0x100 of the code) and the
# address of WREG.
CHIPS = {
    "K18BIG": (False, 0xFE8),
    "K18V": (False, 0xFE8),
    "K18X": (True, 0x3FE8),
    "K18XV": (True, 0x3FE8),
}

# Forms needing the extended instruction set.
EXTENDED = {"ULNK", "PUSHL", "MOVSF", "MOVSFL", "MOVSS"}

# Destination and access tails: (text, destination F, banked).
FDA_TAILS = [(",w,b", 0, 1), (",w,c", 0, 0), (",f,b", 1, 1), (",f,c", 1, 0), (",b,w", 0, 1),
             (",a,f", 1, 0), (",w", 0, 1), (",f", 1, 1), ("", 1, 1), (",b", 1, 1), (",c", 1, 0),
             (",0,0", 0, 0), (",1,1", 1, 1), (",0", 0, 1), (",1", 1, 1)]
FA_TAILS = [(",b", 1), (",c", 0), (",a", 0), (",0", 0), (",1", 1), ("", 1)]
TBL_MODS = [("", 0), ("*", 0), ("*+", 1), ("*-", 2), ("+*", 3)]


def word(n):
    return n & 0xFFFF


def goto_words(opcode, target):
    return [opcode | ((target >> 1) & 0xFF), 0xF000 | ((target >> 9) & 0xFFF)]


def branch_words(opcode, address, n):
    """A conditional branch at address to address + n, relaxed."""
    d = n - 2
    if -256 <= d <= 254:
        return [opcode | ((d // 2) & 0xFF)]
    if -2044 <= d <= 2043:
        return [(opcode ^ 0x100) | 1, 0xD000 | (((n - 4) // 2) & 0x7FF)]
    return [(opcode ^ 0x100) | 2] + goto_words(0xEF00, address + n)


def forms(name, group, opcode, ext_arch, wreg, xinst):
    """[(operand text, words or a function of the address)] for one
    mnemonic."""
    f = 0x20
    out = []
    if group in ("ADDF", "LOGF", "INCF", "SKIPF", "MOVF", "ROTF", "SUBWF", "SWAPF"):
        for tail, dest, bank in FDA_TAILS:
            out.append(("0x%X%s" % (f, tail), [opcode | dest << 9 | bank << 8 | f]))
        out.append(("0x%X,w" % wreg, [opcode | (wreg & 0xFF)]))  # an access SFR
        out.append(("c:0x30,f", [opcode | 0x200 | 0x30]))
        if xinst:
            out += [("[5],w", [opcode | 5]), ("[95]", [opcode | 0x200 | 95]),
                    ("[0],1", [opcode | 0x200])]
    elif group in ("MOVWF", "MULWF", "CPFS", "CLRF"):
        for tail, bank in FA_TAILS:
            out.append(("0x%X%s" % (f, tail), [opcode | bank << 8 | f]))
        out.append(("0x%X" % wreg, [opcode | (wreg & 0xFF)]))
        if xinst:
            out.append(("[7]", [opcode | 7]))
    elif group in ("BITF", "BTFSX"):
        for bit in range(8):
            out.append(("0x%X,%d,b" % (f, bit), [opcode | 0x100 | bit << 9 | f]))
            out.append(("0x%X,c,%d" % (f + 1, bit), [opcode | bit << 9 | (f + 1)]))
        out += [("0x22,3", [opcode | 0x100 | 3 << 9 | 0x22]),
                ("0x23,b,4", [opcode | 0x100 | 4 << 9 | 0x23]),
                ("0x24,5,c", [opcode | 5 << 9 | 0x24])]
        if xinst:
            out.append(("[3],2", [opcode | 2 << 9 | 3]))
    elif group in ("LITW", "MOVLW", "RETLW"):
        out += [("%d" % k, [opcode | k]) for k in (0, 0x5A, 255)]
    elif group == "PUSHL":
        out += [("%d" % k, [opcode | k]) for k in (0, 0x12, 255)]
    elif group == "ULNK":
        out += [("%d" % k, [opcode | k]) for k in (0, 5, 63)]
    elif group == "FSRARITH":
        out += [("%d,%d" % (n, k), [opcode | n << 6 | k]) for n in range(3) for k in (0, 63)]
    elif group == "SETCNT":
        out.append(("5", [opcode | 5]))
    elif group == "MOVLB":
        out += [("5", [opcode | 5]), ("15", [opcode | 15])]
        if ext_arch:
            out.append(("0x25", [opcode | 0x25]))
    elif group == "LFSR":
        for n in range(3):
            k = 0x1234 if ext_arch else 0x123
            if ext_arch:
                w = [opcode | n << 4 | ((k >> 10) & 0xF), 0xF000 | (k & 0x3FF)]
            else:
                w = [opcode | n << 4 | ((k >> 8) & 0xF), 0xF000 | (k & 0xFF)]
            out.append(("%d,0x%X" % (n, k), w))
    elif group in ("MOVFF", "MOVFFL"):
        pairs = [(0x123, 0x456), (0x10, 0xFE8 if not ext_arch else 0x3FE8)]
        if ext_arch:
            pairs.append((0x123, 0x1456))
        for s, d in pairs:
            long_form = group == "MOVFFL" or (ext_arch and (s >= 0x1000 or d >= 0x1000))
            if long_form:
                w = [0x0060 | ((s >> 10) & 0xF), 0xF000 | ((s & 0x3FF) << 2) | ((d >> 12) & 3),
                     0xF000 | (d & 0xFFF)]
            else:
                w = [0xC000 | s, 0xF000 | d]
            out.append(("0x%X,0x%X" % (s, d), w))
        if group == "MOVFF":
            out.append(("0x11,c,0x12", [0xC011, 0xF012]))
    elif group == "MOVSF":
        out.append(("[5],0x123", [opcode | 5, 0xF123]))
        out.append(("[127],0x456", [opcode | 127, 0xF456]))
    elif group == "MOVSFL":
        fd = 0x1456
        out.append(("[5],0x%X" % fd, [opcode, 0xF000 | (5 << 2) | ((fd >> 12) & 3),
                                      0xF000 | (fd & 0xFFF)]))
    elif group == "MOVSS":
        out.append(("[5],[6]", [opcode | 5, 0xF006]))
    elif group in ("BRA", "RCALL"):
        for n in (0, 2, 4, -2046, 2048):
            out.append(("$%+d" % n if n else "$", [opcode | (((n - 2) // 2) & 0x7FF)]))
    elif group == "BCOND":
        for n in (0, 256, 258, -254, -256, 2044, 2046, -2042, -2044, 2200):
            out.append(("$%+d" % n if n else "$",
                        lambda a, n=n, c=opcode: branch_words(c, a, n)))
    elif group == "GOTO":
        out += [("0x12344", goto_words(opcode, 0x12344)), ("0x1F0", goto_words(opcode, 0x1F0))]
    elif group == "CALL":
        far = 0x12344
        out += [("0x%X" % far, goto_words(opcode, far)),
                ("0x%X,f" % far, goto_words(opcode | 0x100, far)),
                ("0x%X,1" % far, goto_words(opcode | 0x100, far)),
                ("0x%X,0" % far, goto_words(opcode, far)),
                # (a psect with "$" at an offset keeps calls at 4 bytes)
                ("$+20", lambda a: goto_words(0xEC00, a + 20)),
                ("$+20,f", lambda a: goto_words(0xED00, a + 20))]
    elif group == "RET":
        out += [("", [opcode]), ("f", [opcode | 1]), ("1", [opcode | 1]), ("0", [opcode])]
    elif group == "TBL":
        out += [(m, [opcode | v]) for m, v in TBL_MODS]
    elif group == "NOARG":
        if name == "clrw":
            out.append(("", [0x6A00 | (wreg & 0xFF)]))
        elif name == "nop2":
            out.append(("", [0xD000]))
        else:
            out.append(("", [opcode]))
    else:  # TBLMOD, TRAP, TRET, DEBUG, STACK, CALLW: the opcode alone
        out.append(("", [opcode]))
    return out


def cases(chip, xinst):
    """[(source line, expected words)] for chip, in assembly order."""
    ext_arch, wreg = CHIPS[chip]
    out = []
    address = ORIGIN
    for name, group, opcode, ext_only in INSTRUCTIONS:
        if ext_only and not ext_arch and not (xinst and group in ("CALLW", "FSRARITH")):
            continue
        if group in EXTENDED and not xinst:
            continue
        for text, words in forms(name, group, opcode, ext_arch, wreg, xinst):
            if callable(words):
                words = words(address)
            line = "\t%s\t%s" % (name, text) if text else "\t" + name
            out.append((line, [word(w) for w in words]))
            address += 2 * len(words)
    return out


def source(chip, xinst):
    lines = ["\tpsect\ttext,abs,class=CODE,delta=1", "\torg\t0x%X" % ORIGIN]
    lines += [line for line, _ in cases(chip, xinst)]
    return "\n".join(lines) + "\n"
