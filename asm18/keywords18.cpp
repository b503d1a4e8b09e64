// 18-series keyword tables.  Rows are fixed; the indexes and the main
// table's screening bitmap are derived from them on the first lookup.
#include "keywords18.h"
#include "kwindex.h"
#include "lexer.h"
#include "tokens.h"

// Maps the words of 18-series source to token groups through five fixed tables: main keywords,
// psect flags, controls, and the arguments of two directives. A caller passes kw18_lookup a word
// and the finder of the table that fits the context; the finder searches that table's index and
// yields a row or null. The row's group is the return value, while its other data goes out through
// three globals, which must be read before the next lookup changes them. The remaining functions
// expose the rows and slots of the indexes by table number.
int64_t kw18_value;
// Written only by a row with a nonzero aux, so otherwise it still holds what was there before the
// lookup.
int64_t kw18_aux;
// Follows the last matched row that names an architecture. Operator, psect flag and control rows
// have none and leave the mask of an earlier word in place, so it says nothing about them.
uint32_t kw18_archmask;

// Pastes the prefix on before the argument can be macro-expanded, so short names such as IF or NUL
// stay intact even if a header defines them.
#define K(k) TK_##k
// The architecture column is 0, which makes kw18_lookup leave kw18_archmask alone. An operator
// inside an instruction's operands therefore does not disturb the mask that the mnemonic set.
#define OPR(name, group, value)                                                                    \
  { name, group, value, 0, 0, 0, 0, 0 }
// Unlike OPR it names all architectures, so a directive or operand letter resets kw18_archmask and
// does not inherit the restriction of an earlier ARCH18_X mnemonic.
#define DIR(name, group, value)                                                                    \
  { name, group, value, 0, 0, ARCH18_ALL, 0, 0 }

// Words of one group share a grammar rule and differ by value: "=" and "eq" are both RELOP 3.
// Instruction values are bare opcodes, into which the statement actions later merge fields, as
// gr18_lfsr does with the FSR number. Synonyms such as bn and bmi, or goto and ljmp, repeat group
// and opcode and must be changed together. The STATUS columns must match what the instruction
// does: addwfc reads C, addwf does not. movsf and movss are listed for all architectures because
// their actions check for --xinst themselves.
static const kw18_entry main_rows[] = {
    // Operators and radix words.
    OPR("nul", K(NUL), 8),
    OPR("float24", K(UNFUNC), 26),
    OPR("normalize32", K(UNFUNC), 27),
    OPR("low", K(UNFUNC), 20),
    OPR("high", K(UNFUNC), 21),
    OPR("highword", K(UNFUNC), 22),
    OPR("seg", K(UNFUNC), 14),
    OPR("defined", K(DEFINED), 0),
    OPR("mod", K(MULOP), 10),
    OPR("shl", K(SHIFTOP), 15),
    OPR("shr", K(SHIFTOP), 16),
    OPR("rol", K(SHIFTOP), 24),
    OPR("ror", K(SHIFTOP), 23),
    OPR("eq", K(RELOP), 3),
    OPR("=", K(RELOP), 3),
    OPR("ne", K(RELOP), 12),
    OPR("<>", K(RELOP), 12),
    OPR("gt", K(RELOP), 6),
    OPR(">", K(RELOP), 6),
    OPR("ge", K(RELOP), 5),
    OPR(">=", K(RELOP), 5),
    OPR("lt", K(RELOP), 8),
    OPR("<", K(RELOP), 8),
    OPR("le", K(RELOP), 7),
    OPR("<=", K(RELOP), 7),
    OPR("not", K(NOTOP), 19),
    OPR("^", K(OROP), 18),
    OPR("&", K(ANDOP), 1),
    OPR("and", K(ANDOP), 1),
    OPR("|", K(OROP), 25),
    OPR("hex", K(RADIXVAL), 16),
    OPR("dec", K(RADIXVAL), 10),
    OPR("oct", K(RADIXVAL), 8),

    // Operand letters; the empty name stands for an access not written.
    DIR("w", K(W), 0),
    DIR("f", K(F), 0),
    DIR("b", G18_BANKED, 0),
    DIR("c", G18_ACCESS, 0),
    DIR("a", G18_ALETTER, 0),
    DIR("", G18_NOACCESS, 0),

    // Instructions: opcode base, architectures, STATUS written and read.
    {"addwf", G18_ADDF, 0x2400, 0, 0, ARCH18_ALL, ST_C | ST_DC | ST_Z | ST_OV | ST_N, 0},
    {"addwfc", G18_ADDF, 0x2000, 0, 0, ARCH18_ALL, ST_C | ST_DC | ST_Z | ST_OV | ST_N, ST_C},
    {"andwf", G18_LOGF, 0x1400, 0, 0, ARCH18_ALL, ST_Z | ST_N, 0},
    {"iorwf", G18_LOGF, 0x1000, 0, 0, ARCH18_ALL, ST_Z | ST_N, 0},
    {"xorwf", G18_LOGF, 0x1800, 0, 0, ARCH18_ALL, ST_Z | ST_N, 0},
    {"comf", G18_INCF, 0x1C00, 0, 0, ARCH18_ALL, ST_Z | ST_N, 0},
    {"decf", G18_INCF, 0x0400, 0, 0, ARCH18_ALL, ST_C | ST_DC | ST_Z | ST_OV | ST_N, 0},
    {"decfsz", G18_SKIPF, 0x2C00, 0, 0, ARCH18_ALL, 0, 0},
    {"dcfsnz", G18_SKIPF, 0x4C00, 0, 0, ARCH18_ALL, 0, 0},
    {"incf", G18_INCF, 0x2800, 0, 0, ARCH18_ALL, ST_C | ST_DC | ST_Z | ST_OV | ST_N, 0},
    {"incfsz", G18_SKIPF, 0x3C00, 0, 0, ARCH18_ALL, 0, 0},
    {"infsnz", G18_SKIPF, 0x4800, 0, 0, ARCH18_ALL, 0, 0},
    {"movf", G18_MOVF, 0x5000, 0, 0, ARCH18_ALL, ST_Z | ST_N, 0},
    {"rlcf", G18_ROTF, 0x3400, 0, 0, ARCH18_ALL, ST_C | ST_Z | ST_N, ST_C},
    {"rlncf", G18_ROTF, 0x4400, 0, 0, ARCH18_ALL, ST_Z | ST_N, 0},
    {"rrcf", G18_ROTF, 0x3000, 0, 0, ARCH18_ALL, ST_C | ST_Z | ST_N, ST_C},
    {"rrncf", G18_ROTF, 0x4000, 0, 0, ARCH18_ALL, ST_Z | ST_N, 0},
    {"subwf", G18_SUBWF, 0x5C00, 0, 0, ARCH18_ALL, ST_C | ST_DC | ST_Z | ST_OV | ST_N, 0},
    {"subwfb", G18_SUBWF, 0x5800, 0, 0, ARCH18_ALL, ST_C | ST_DC | ST_Z | ST_OV | ST_N, ST_C},
    {"subfwb", G18_SUBWF, 0x5400, 0, 0, ARCH18_ALL, ST_C | ST_DC | ST_Z | ST_OV | ST_N, ST_C},
    {"swapf", G18_SWAPF, 0x3800, 0, 0, ARCH18_ALL, 0, 0},
    {"movff", G18_MOVFF, 0xC000, 0, 0, ARCH18_ALL, 0, 0},
    {"movffl", G18_MOVFFL, 0x0060, 0, 0, ARCH18_X, 0, 0},
    {"bc", G18_BCOND, 0xE200, 0, 0, ARCH18_ALL, 0, ST_C},
    {"bmi", G18_BCOND, 0xE600, 0, 0, ARCH18_ALL, 0, ST_N},
    {"bnc", G18_BCOND, 0xE300, 0, 0, ARCH18_ALL, 0, ST_C},
    {"bn", G18_BCOND, 0xE600, 0, 0, ARCH18_ALL, 0, ST_N},
    {"bnn", G18_BCOND, 0xE700, 0, 0, ARCH18_ALL, 0, ST_N},
    {"bnv", G18_BCOND, 0xE500, 0, 0, ARCH18_ALL, 0, ST_OV},
    {"bnov", G18_BCOND, 0xE500, 0, 0, ARCH18_ALL, 0, ST_OV},
    {"bnz", G18_BCOND, 0xE100, 0, 0, ARCH18_ALL, 0, ST_Z},
    {"bz", G18_BCOND, 0xE000, 0, 0, ARCH18_ALL, 0, ST_Z},
    {"bov", G18_BCOND, 0xE400, 0, 0, ARCH18_ALL, 0, ST_OV},
    {"bra", G18_BRA, 0xD000, 0, 0, ARCH18_ALL, 0, 0},
    {"rcall", G18_RCALL, 0xD800, 0, 0, ARCH18_ALL, 0, 0},
    {"clrf", G18_CLRF, 0x6A00, 0, 0, ARCH18_ALL, ST_Z, 0},
    {"setf", G18_CLRF, 0x6800, 0, 0, ARCH18_ALL, 0, 0},
    {"negf", G18_CLRF, 0x6C00, 0, 0, ARCH18_ALL, ST_C | ST_DC | ST_Z | ST_OV | ST_N, 0},
    {"movwf", G18_MOVWF, 0x6E00, 0, 0, ARCH18_ALL, 0, 0},
    {"cpfseq", G18_CPFS, 0x6200, 0, 0, ARCH18_ALL, 0, 0},
    {"cpfsgt", G18_CPFS, 0x6400, 0, 0, ARCH18_ALL, 0, 0},
    {"cpfslt", G18_CPFS, 0x6000, 0, 0, ARCH18_ALL, 0, 0},
    {"tstfsz", G18_CPFS, 0x6600, 0, 0, ARCH18_ALL, 0, 0},
    {"mulwf", G18_MULWF, 0x0200, 0, 0, ARCH18_ALL, 0, 0},
    {"tblrd", G18_TBL, 0x0008, 0, 0, ARCH18_ALL, 0, 0},
    {"tblwt", G18_TBL, 0x000C, 0, 0, ARCH18_ALL, 0, 0},
    {"tblwtpostinc", G18_TBLMOD, 0x000D, 0, 0, ARCH18_ALL, 0, 0},
    {"tblwtpostdec", G18_TBLMOD, 0x000E, 0, 0, ARCH18_ALL, 0, 0},
    {"tblwtpreinc", G18_TBLMOD, 0x000F, 0, 0, ARCH18_ALL, 0, 0},
    {"tblrdpostdec", G18_TBLMOD, 0x000A, 0, 0, ARCH18_ALL, 0, 0},
    {"tblrdpostinc", G18_TBLMOD, 0x0009, 0, 0, ARCH18_ALL, 0, 0},
    {"tblrdpreinc", G18_TBLMOD, 0x000B, 0, 0, ARCH18_ALL, 0, 0},
    {"daw", G18_NOARG, 0x0007, 0, 0, ARCH18_ALL, ST_C, ST_C | ST_DC},
    {"clrw", G18_NOARG, 0x6AF3, 0, 0, ARCH18_ALL, ST_Z, 0},
    {"clrwdt", G18_NOARG, 0x0004, 0, 0, ARCH18_ALL, 0, 0},
    {"halt", G18_NOARG, 0x0001, 0, 0, ARCH18_ALL, 0, 0},
    {"nop", G18_NOARG, 0xF000, 0, 0, ARCH18_ALL, 0, 0},
    {"nop2", G18_NOARG, 0xFFFF, 0, 0, ARCH18_ALL, 0, 0},
    {"sleep", G18_NOARG, 0x0003, 0, 0, ARCH18_ALL, 0, 0},
    {"reset", G18_NOARG, 0x00FF, 0, 0, ARCH18_ALL, ST_C | ST_DC | ST_Z | ST_OV | ST_N, 0},
    {"trap", G18_TRAP, 0x00E0, 0, 0, ARCH18_ALL, 0, 0},
    {"tret", G18_TRET, 0x00E1, 0, 0, ARCH18_ALL, 0, 0},
    {"dboff", G18_DEBUG, 0x0070, 0, 0, ARCH18_ALL, 0, 0},
    {"dbout", G18_DEBUG, 0x0071, 0, 0, ARCH18_ALL, 0, 0},
    {"extexit", G18_DEBUG, 0x0072, 0, 0, ARCH18_ALL, 0, 0},
    {"dbin", G18_DEBUG, 0x0073, 0, 0, ARCH18_ALL, 0, 0},
    {"push", G18_STACK, 0x0005, 0, 0, ARCH18_ALL, 0, 0},
    {"pop", G18_STACK, 0x0006, 0, 0, ARCH18_ALL, 0, 0},
    {"retfie", G18_RET, 0x0010, 0, 0, ARCH18_ALL, 0, 0},
    {"return", G18_RET, 0x0012, 0, 0, ARCH18_ALL, 0, 0},
    {"bcf", G18_BITF, 0x9000, 0, 0, ARCH18_ALL, 0, 0},
    {"bsf", G18_BITF, 0x8000, 0, 0, ARCH18_ALL, 0, 0},
    {"btfsc", G18_BTFSX, 0xB000, 0, 0, ARCH18_ALL, 0, 0},
    {"btfss", G18_BTFSX, 0xA000, 0, 0, ARCH18_ALL, 0, 0},
    {"btg", G18_BITF, 0x7000, 0, 0, ARCH18_ALL, 0, 0},
    {"addlw", G18_LITW, 0x0F00, 0, 0, ARCH18_ALL, ST_C | ST_DC | ST_Z | ST_OV | ST_N, 0},
    {"sublw", G18_LITW, 0x0800, 0, 0, ARCH18_ALL, ST_C | ST_DC | ST_Z | ST_OV | ST_N, 0},
    {"andlw", G18_LITW, 0x0B00, 0, 0, ARCH18_ALL, ST_Z | ST_N, 0},
    {"iorlw", G18_LITW, 0x0900, 0, 0, ARCH18_ALL, ST_Z | ST_N, 0},
    {"mullw", G18_LITW, 0x0D00, 0, 0, ARCH18_ALL, 0, 0},
    {"movlw", G18_MOVLW, 0x0E00, 0, 0, ARCH18_ALL, 0, 0},
    {"xorlw", G18_LITW, 0x0A00, 0, 0, ARCH18_ALL, ST_Z | ST_N, 0},
    {"setcnt", G18_SETCNT, 0x0140, 0, 0, ARCH18_ALL, 0, 0},
    {"retlw", G18_RETLW, 0x0C00, 0, 0, ARCH18_ALL, 0, 0},
    {"call", G18_CALL, 0xEC00, 0, 0, ARCH18_ALL, 0, 0},
    {"fcall", G18_CALL, 0xEC00, 0, 0, ARCH18_ALL, 0, 0},
    {"callw", G18_CALLW, 0x0014, 0, 0, ARCH18_X, 0, 0},
    {"lfsr", G18_LFSR, 0xEE00, 0, 0, ARCH18_ALL, 0, 0},
    {"addfsr", G18_FSRARITH, 0xE800, 0, 0, ARCH18_X, 0, 0},
    {"subfsr", G18_FSRARITH, 0xE900, 0, 0, ARCH18_X, 0, 0},
    {"goto", G18_GOTO, 0xEF00, 0, 0, ARCH18_ALL, 0, 0},
    {"ljmp", G18_GOTO, 0xEF00, 0, 0, ARCH18_ALL, 0, 0},
    {"movlb", G18_MOVLB, 0x0100, 0, 0, ARCH18_ALL, 0, 0},
    {"addulnk", G18_ULNK, 0xE8C0, 0, 0, ARCH18_ALL, 0, 0},
    {"movsf", G18_MOVSF, 0xEB00, 0, 0, ARCH18_ALL, 0, 0},
    {"movsfl", G18_MOVSFL, 0x0002, 0, 0, ARCH18_ALL, 0, 0},
    {"movss", G18_MOVSS, 0xEB80, 0, 0, ARCH18_ALL, 0, 0},
    {"pushl", G18_PUSHL, 0xEA00, 0, 0, ARCH18_ALL, 0, 0},
    {"subulnk", G18_ULNK, 0xE9C0, 0, 0, ARCH18_ALL, 0, 0},

    // Directives and controls.
    DIR("banksel", K(BANKSEL), 0),
    DIR("bankisel", K(BANKISEL), 0),
    DIR("pagesel", K(PAGESEL), 0),
    DIR("public", K(PUBLIC), 0),
    DIR("extrn", K(EXTRN), 0),
    DIR("global", K(GLOBAL), 0),
    DIR("end", K(END), 0),
    DIR("org", K(ORG), 0),
    DIR("equ", K(EQU), 0),
    DIR("set", K(SET), 0),
    DIR("db", K(DB), 1),
    DIR("dw", K(DB), 2),
    DIR("ddw", K(DB), 4),
    DIR("df", K(DF), 4),
    DIR("ds", K(DS), 0),
    DIR("dabs", K(DABS), 0),
    DIR("if", K(IF), 0),
    DIR("else", K(ELSE), 0),
    DIR("elsif", K(ELSIF), 0),
    DIR("endif", K(ENDIF), 0),
    DIR("psect", K(PSECT), 0),
    DIR("line", K(LINE), 0),
    DIR("file", K(FILE), 0),
    DIR("signat", K(SIGNAT), 0),
    DIR("fncall", K(FNCALL), 0),
    DIR("fnbreak", K(FNBREAK), 0),
    DIR("fnconf", K(FNCONF), 0),
    DIR("fnalign", K(FNALIGN), 0),
    DIR("fnarg", K(FNARG), 0),
    DIR("fnindir", K(FNINDIR), 0),
    DIR("fnaddr", K(FNADDR), 0),
    DIR("fnsize", K(FNSIZE), 0),
    DIR("fnroot", K(FNROOT), 0),
    DIR("processor", K(PROCESSOR), 0),
    DIR("opt", K(OPT), 0),
    // Listed twice, both rows alike; the lookup finds the first.
    DIR("include", K(INCLUDE), 1),
    DIR("include", K(INCLUDE), 1),
    DIR("messg", K(MESSG), 0),
    DIR("error", K(MESSG), 1),
    DIR("warn", K(MESSG), 2),
    DIR("align", K(ALIGN), 0),
    DIR("__badram", G18_BADRAM, 0),
    DIR("__badrom", G18_BADRAM, 1),
    DIR("__maxram", G18_MAXRAM, 0),
    DIR("__maxrom", G18_MAXRAM, 1),
    DIR("config", K(CONFIG), 0),
    DIR("radix", K(RADIX), 0),
    DIR("asmopt", K(ASMOPT), 0),
    DIR("debug_source", K(DEBUG_SOURCE), 0),
    DIR("callstack", K(CALLSTACK), 1),
    DIR("pagelength", K(PAGELENGTH), 1),
    DIR("pagewidth", K(PAGEWIDTH), 1),
    DIR("cond", K(COND), 1),
    DIR("nocond", K(COND), 0),
    DIR("expand", K(EXPAND), 1),
    DIR("noexpand", K(EXPAND), 0),
    DIR("list", K(LIST), 1),
    DIR("nolist", K(LIST), 0),
    DIR("title", K(TITLE), 1),
    DIR("subtitle", K(SUBTITLE), 1),
    DIR("macro", K(MACRO), 0),
    DIR("endm", K(ENDM), 0),
    DIR("local", K(LOCAL), 0),
    DIR("rept", K(REPT), 0),
    DIR("irp", K(IRP), 0),
    DIR("irpc", K(IRPC), 0),
    DIR("exitm", K(EXITM), 0),
};

// A PSFLAG value is a distinct single bit, so several flags can be combined: abs with ovrld is
// 0x80 | 0x40 = 0xC0. A new flag needs an unused bit. The other words have a group of their own
// and value 0, since the group alone identifies them. The table is separate because words such as
// "global" and "local" are directives in the main table.
static const kw18_entry psectflag_rows[] = {
    OPR("abs", K(PSFLAG), 0x80),   OPR("global", K(PSFLAG), 0x10),  OPR("local", K(PSFLAG), 0x800),
    OPR("ovrld", K(PSFLAG), 0x40), OPR("pure", K(PSFLAG), 0x20),    OPR("note", K(PSFLAG), 0x1000),
    OPR("bit", K(PSFLAG), 0x400),  OPR("common", K(PSFLAG), 0x200), OPR("reloc", K(P_RELOC), 0),
    OPR("size", K(P_SIZE), 0),     OPR("limit", G18_LIMIT, 0),      OPR("class", K(P_CLASS), 0),
    OPR("space", K(P_SPACE), 0),   OPR("delta", K(P_DELTA), 0),     OPR("with", K(P_WITH), 0),
    OPR("inline", K(P_INLINE), 0), OPR("optim", K(P_OPTIM), 0),     OPR("keep", K(P_KEEP), 0),
    OPR("noexec", K(P_NOEXEC), 0), OPR("lowdata", G18_LOWDATA, 0),  OPR("minqcg", K(P_MINQCG), 0),
    OPR("group", K(P_GROUP), 0),   OPR("codecov", K(P_CODECOV), 0), OPR("pa", K(P_PA), 0),
    OPR("jump", K(P_JUMP), 0),     OPR("peep", K(P_PEEP), 0),       OPR("remove", K(P_REMOVE), 0),
};

// The words shared with the main table, such as "list" and "nocond", have the same group and value
// there, so both spellings reach the same token; keep the two in step. "stack" and the asmopt_
// words are found only here. Paired words share a group and are told apart by 1 and 0, as
// asmopt_push and asmopt_pop are.
static const kw18_entry control_rows[] = {
    OPR("stack", K(CALLSTACK), 1),
    OPR("callstack", K(CALLSTACK), 1),
    OPR("pagelength", K(PAGELENGTH), 1),
    OPR("pagewidth", K(PAGEWIDTH), 1),
    OPR("cond", K(COND), 1),
    OPR("nocond", K(COND), 0),
    OPR("expand", K(EXPAND), 1),
    OPR("noexpand", K(EXPAND), 0),
    OPR("include", K(INCLUDE), 1),
    OPR("list", K(LIST), 1),
    OPR("nolist", K(LIST), 0),
    OPR("title", K(TITLE), 1),
    OPR("subtitle", K(SUBTITLE), 1),
    OPR("asmopt_on", K(ASMOPT_ONOFF), 1),
    OPR("asmopt_off", K(ASMOPT_ONOFF), 0),
    OPR("asmopt_push", K(ASMOPT_PUSHPOP), 1),
    OPR("asmopt_pop", K(ASMOPT_PUSHPOP), 0),
};

// Needs its own table because "push" and "pop" are stack instructions in the main one. Each word
// has both its own group and its own number.
static const kw18_entry asmopt_rows[] = {
    OPR("off", K(AO_OFF), 0),
    OPR("on", K(AO_ON), 1),
    OPR("push", K(AO_PUSH), 2),
    OPR("pop", K(AO_POP), 3),
};

// Separate for the same reason: in the main table "c" is the access letter and "push" an
// instruction. Here push and pop share the value 0 and differ only by group.
static const kw18_entry debugsrc_rows[] = {
    OPR("c", K(DS_C), 1),
    OPR("asm", K(DS_ASM), 2),
    OPR("push", K(DS_PUSH), 0),
    OPR("pop", K(DS_POP), 0),
};

// Valid only for a true array; given a pointer it would compile and yield a wrong count.
#define NROWS(a) (int)(sizeof(a) / sizeof((a)[0]))
// The row size is passed along because the shared index code knows nothing of kw18_entry. The last
// two members start empty and belong to the part derived on the first lookup.
#define KW18_INDEX(rows, slots, main)                                                              \
  {                                                                                                \
    rows, sizeof(kw18_entry), NROWS(rows), slots, true, main, nullptr, {}                          \
  }
// The position in this array is the table number used by the finders below and by the kw18_row
// family, so the order must not change without them. Each table has more slots than rows, for
// example 27 psect flags in 59 slots; keep that margin when adding rows. The array is not const
// because the first lookup completes it.
static kw_index tables[5] = {
    KW18_INDEX(main_rows, 419, true),     KW18_INDEX(psectflag_rows, 59, false),
    KW18_INDEX(control_rows, 43, false),  KW18_INDEX(asmopt_rows, 11, false),
    KW18_INDEX(debugsrc_rows, 11, false),
};

// The cast back is valid only while each entry of tables is built from kw18_entry rows. The result
// points into the static tables, so it stays valid and is not to be freed.
static const kw18_entry *kw18_find(int t, const char *w) {
  return (const kw18_entry *)kwindex_find(&tables[t], w);
}

// This and the four finders after it differ only in table number. They share one signature, so
// that any of them can be handed to kw18_lookup as its finder. Table names are in lower case, and
// kw18_lookup lowers the word first; a direct caller should pass it lowered too.
const kw18_entry *kw18_find_keyword(const char *w) {
  return kw18_find(0, w);
}
const kw18_entry *kw18_find_psectflag(const char *w) {
  return kw18_find(1, w);
}
const kw18_entry *kw18_find_control(const char *w) {
  return kw18_find(2, w);
}
const kw18_entry *kw18_find_asmopt(const char *w) {
  return kw18_find(3, w);
}
const kw18_entry *kw18_find_debugsrc(const char *w) {
  return kw18_find(4, w);
}

// Returns the group, or -1 if the word is no keyword in that table. For example "ADDWFC" is
// lowered, found in the main table and returned as G18_ADDF with kw18_value 0x2000 and
// kw18_archmask ARCH18_ALL.
int kw18_lookup(const char *word, kw18_finder finder) {
  char buf[KWINDEX_WORDMAX + 1];
  kwindex_lower(buf, word);
  const kw18_entry *e = finder(buf);
  // A miss leaves all three globals as they were, so they mean something only after a result other
  // than -1.
  if (!e) return -1;
  // While lex_namekind is nonzero, "config" is reported as no keyword, which leaves it usable as
  // an ordinary word. The test stands before the assignments so that this case, too, changes no
  // global.
  if (lex_namekind != 0 && e->group == TK_CONFIG) return -1;
  // Stored even when it is 0, since 0 is a real value: it is what tells "nolist" from "list".
  kw18_value = e->value;
  if (e->aux) kw18_aux = e->aux;
  // Zero means the row says nothing about architectures, not that it allows none.
  if (e->arch) kw18_archmask = e->arch;
  return e->group;
}

// Counts rows, not distinct words, so the second "include" is counted as well. Here and in the
// functions below t must be 0 to 4, as nothing checks it.
int kw18_rows(int t) {
  return tables[t].nrows;
}
int kw18_slots(int t) {
  return tables[t].nslots;
}
// The cast binds before the addition, so r steps over whole rows. It must lie between 0 and
// kw18_rows(t) - 1; with that bound a caller can walk a table in source order.
const kw18_entry *kw18_row(int t, int r) {
  return (const kw18_entry *)tables[t].rows + r;
}
// The row should come from the same table t, for instance from kw18_row(t, r), because the index
// of t is the one consulted.
int kw18_slotOf(int t, const kw18_entry *row) {
  return kwindex_slotOf(&tables[t], row);
}
