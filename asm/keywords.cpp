// Keyword tables.  Rows are fixed; the hash indexes and the main table's
// screening bitmap are derived from the rows once, on the first lookup.
#include "keywords.h"
#include "alert.h"
#include "chip.h"
#include "kwindex.h"
#include "lexer.h"
#include "strcache.h"
#include "symbols.h"
#include <cstring>

// Turns words of the source into token kinds and turns finished ops back into mnemonics. A lookup_
// function passes its finder to kw_lookup, which lowers the word, searches one table and returns
// the row's kind, or -1. The row's value goes to the shared kw_value and a non-zero chip mask to
// kw_archmask, which check_insn tests afterwards. Callers must therefore use both before another
// lookup replaces them. In the other direction, kw_opname searches the main rows for an op's kind
// and subop.
enum : uint32_t {
  A12 = 0x1,
  A12E = 0x2,
  A12IE = 0x4,
  A14 = 0x8,
  A14E = 0x10,
  A14EX = 0x20,
  // Sets every bit, so it differs from a row mask of 0, which makes kw_lookup leave kw_archmask as
  // it was.
  ALL = 0xFFFFFFFFu,
  // The groups are unions of the single bits: BASE is 0x7, MID 0x38 and ENH 0x30. ENH lies within
  // MID, so a MID row also covers the two enhanced kinds.
  BASE = A12 | A12E | A12IE,
  MID = A14 | A14E | A14EX,
  ENH = A14E | A14EX,
};

#define K(k) TK_##k

// The main table.  Row order decides which word kw_opname gives for rows
// that share kind and value ("rlf" before "rlcf").
static const kw_entry main_rows[] = {
    {"nul", K(NUL), 8, 0},
    {"float24", K(UNFUNC), 26, 0},
    {"normalize32", K(UNFUNC), 27, 0},
    {"low", K(UNFUNC), 20, 0},
    {"high", K(UNFUNC), 21, 0},
    {"highword", K(UNFUNC), 22, 0},
    {"seg", K(UNFUNC), 14, 0},
    {"defined", K(DEFINED), 0, 0},
    {"mod", K(MULOP), 10, 0},
    {"shl", K(SHIFTOP), 15, 0},
    {"shr", K(SHIFTOP), 16, 0},
    {"rol", K(SHIFTOP), 24, 0},
    {"ror", K(SHIFTOP), 23, 0},
    {"eq", K(RELOP), 3, 0},
    {"ne", K(RELOP), 12, 0},
    {"gt", K(RELOP), 6, 0},
    {"ge", K(RELOP), 5, 0},
    {"lt", K(RELOP), 8, 0},
    {"le", K(RELOP), 7, 0},
    {"not", K(NOTOP), 19, 0},
    {"and", K(ANDOP), 1, 0},

    {"addwf", K(ADDWF), 14, ALL},
    {"addwfc", K(ADDWF), 16, ENH},
    {"andwf", K(LOGWF), 10, ALL},
    {"iorwf", K(LOGWF), 8, ALL},
    {"xorwf", K(LOGWF), 12, ALL},
    {"comf", K(INCF), 18, ALL},
    {"decf", K(INCF), 6, ALL},
    {"incf", K(INCF), 20, ALL},
    {"decfsz", K(DECFSZ), 22, ALL},
    {"incfsz", K(DECFSZ), 30, ALL},
    {"movf", K(MOVF), 16, ALL},
    {"rlf", K(ROTF), 26, ALL},
    {"rrf", K(ROTF), 24, ALL},
    {"rlcf", K(ROTF), 26, ALL},
    {"rrcf", K(ROTF), 24, ALL},
    {"subwf", K(SUBWF), 4, ALL},
    {"subwfb", K(SUBWF), 2, ENH},
    {"swapf", K(SWAPF), 28, ALL},
    {"clrf", K(CLRF), 3, ALL},
    {"movwf", K(MOVWF), 1, ALL},
    {"tris", K(TRIS), 0, BASE},
    {"clrw", K(NOARG), 0, ALL},
    {"clrwdt", K(NOARG), 1, ALL},
    {"nop", K(NOARG), 2, ALL},
    {"nop2", K(NOARG), 255, ALL},
    {"option", K(NOARG), 3, BASE},
    {"sleep", K(NOARG), 4, ALL},
    {"reset", K(NOARG), 26, ENH},
    {"trap", K(TRAP), 3, MID},
    {"tulo_ret", K(TULO_RET), 4, ENH},
    {"tulo_push", K(TULO_PUSH), 5, ENH},
    {"tulo_pop", K(TULO_POP), 6, ENH},
    {"retfie", K(RETURN), 5, A12IE | MID},
    {"return", K(RETURN), 6, A12IE | MID},
    {"bcf", K(BCF), 4, ALL},
    {"bsf", K(BCF), 5, ALL},
    {"btfsc", K(BTFSC), 6, ALL},
    {"btfss", K(BTFSC), 7, ALL},
    {"addlw", K(LITOP), 7, MID},
    {"sublw", K(LITOP), 8, MID},
    {"andlw", K(LITOP), 9, ALL},
    {"iorlw", K(LITOP), 10, ALL},
    {"xorlw", K(LITOP), 12, ALL},
    {"movlw", K(MOVLW), 11, ALL},
    {"retlw", K(RETLW), 13, ALL},
    {"call", K(CALL), 2304, ALL},
    {"lcall", K(LCALL), 2304, ALL},
    {"fcall", K(FCALL), 2304, ALL},
    {"setcnt", K(SETCNT), 0, MID},
    {"tulo_irq", K(TULO_IRQ), 2, ENH},
    {"goto", K(GOTO), 0, ALL},
    {"bra", K(GOTO), 23, ENH},
    {"ljmp", K(LJMP), 0, ALL},
    {"movlb", K(MOVLB), 15, A12E | A12IE | ENH},
    {"asrf", K(SHIFTF), 18, ENH},
    {"lslf", K(SHIFTF), 19, ENH},
    {"lsrf", K(SHIFTF), 20, ENH},
    {"movlp", K(MOVLP), 22, ENH},
    {"brw", K(BRW), 24, ENH},
    {"callw", K(CALLW), 25, ENH},
    {"addfsr", K(ADDFSR), 27, ENH},
    {"moviw", K(MOVIW), 28, ENH},
    {"movwi", K(MOVWI), 29, ENH},
    {"movi_op", K(MOVI_OP), 16, ENH},
    {"movi_off", K(MOVI_OFF), 16128, ENH},
    {"banksel", K(BANKSEL), 0, ALL},
    {"bankisel", K(BANKISEL), 0, ALL},
    {"pagesel", K(PAGESEL), 0, ALL},

    {"w", K(W), 0, 0},
    {"f", K(F), 0, 0},
    {"fsr0", K(FSR), 0, 0},
    {"fsr1", K(FSR), 1, 0},

    {"public", K(PUBLIC), 0, ALL},
    {"extrn", K(EXTRN), 0, ALL},
    {"global", K(GLOBAL), 0, ALL},
    {"end", K(END), 0, ALL},
    {"org", K(ORG), 0, ALL},
    {"equ", K(EQU), 0, ALL},
    {"set", K(SET), 0, ALL},
    {"db", K(DB), 1, ALL},
    {"dw", K(DB), 2, ALL},
    {"ddw", K(DB), 4, ALL},
    {"df", K(DF), 4, ALL},
    {"ds", K(DS), 0, ALL},
    {"dabs", K(DABS), 0, ALL},
    {"dlabs", K(DLABS), 0, ENH},
    {"if", K(IF), 0, ALL},
    {"else", K(ELSE), 0, ALL},
    {"elsif", K(ELSIF), 0, ALL},
    {"endif", K(ENDIF), 0, ALL},
    {"psect", K(PSECT), 0, ALL},
    {"line", K(LINE), 0, ALL},
    {"file", K(FILE), 0, ALL},
    {"signat", K(SIGNAT), 0, ALL},
    {"fncall", K(FNCALL), 0, ALL},
    {"fnbreak", K(FNBREAK), 0, ALL},
    {"fnconf", K(FNCONF), 0, ALL},
    {"fnalign", K(FNALIGN), 0, ALL},
    {"fnarg", K(FNARG), 0, ALL},
    {"fnindir", K(FNINDIR), 0, ALL},
    {"fnaddr", K(FNADDR), 0, ALL},
    {"fnsize", K(FNSIZE), 0, ALL},
    {"fnroot", K(FNROOT), 0, ALL},
    {"processor", K(PROCESSOR), 0, ALL},
    {"opt", K(OPT), 0, ALL},
    {"include", K(INCLUDE), 0, ALL},
    {"hex", K(RADIXVAL), 16, ALL},
    {"dec", K(RADIXVAL), 10, ALL},
    {"oct", K(RADIXVAL), 8, ALL},
    {"messg", K(MESSG), 0, ALL},
    {"error", K(MESSG), 1, ALL},
    {"warn", K(MESSG), 2, ALL},
    {"align", K(ALIGN), 0, ALL},
    {"config", K(CONFIG), 0, ALL},
    {"radix", K(RADIX), 0, ALL},
    {"asmopt", K(ASMOPT), 0, ALL},
    {"debug_source", K(DEBUG_SOURCE), 0, ALL},
    {"callstack", K(CALLSTACK), 1, ALL},
    {"pagelength", K(PAGELENGTH), 1, ALL},
    {"pagewidth", K(PAGEWIDTH), 1, ALL},
    {"cond", K(COND), 1, ALL},
    {"nocond", K(COND), 0, ALL},
    {"expand", K(EXPAND), 1, ALL},
    {"noexpand", K(EXPAND), 0, ALL},
    {"list", K(LIST), 1, ALL},
    {"nolist", K(LIST), 0, ALL},
    {"title", K(TITLE), 1, ALL},
    {"subtitle", K(SUBTITLE), 1, ALL},
    {"macro", K(MACRO), 0, ALL},
    {"endm", K(ENDM), 0, ALL},
    {"local", K(LOCAL), 0, ALL},
    {"rept", K(REPT), 0, ALL},
    {"irp", K(IRP), 0, ALL},
    {"irpc", K(IRPC), 0, ALL},
    {"exitm", K(EXITM), 0, ALL},
};

// PSFLAG rows carry the flag bit itself as their value; the others are told apart by kind and have
// value 0. "local" and "inpage" share the bit 0x800, so a parser cannot tell them apart by kind or
// value. Words such as "global" also stand in the main table with another kind, which is why these
// rows need a table of their own.
static const kw_entry psectflag_rows[] = {
    {"abs", K(PSFLAG), 0x80, 0},    {"global", K(PSFLAG), 0x10, 0},
    {"local", K(PSFLAG), 0x800, 0}, {"ovrld", K(PSFLAG), 0x40, 0},
    {"pure", K(PSFLAG), 0x20, 0},   {"note", K(PSFLAG), 0x1000, 0},
    {"bit", K(PSFLAG), 0x400, 0},   {"inpage", K(PSFLAG), 0x800, 0},
    {"reloc", K(P_RELOC), 0, 0},    {"size", K(P_SIZE), 0, 0},
    {"class", K(P_CLASS), 0, 0},    {"space", K(P_SPACE), 0, 0},
    {"delta", K(P_DELTA), 0, 0},    {"with", K(P_WITH), 0, 0},
    {"pad", K(P_PAD), 0, 0},        {"merge", K(P_MERGE), 0, 0},
    {"split", K(P_SPLIT), 0, 0},    {"inline", K(P_INLINE), 0, 0},
    {"optim", K(P_OPTIM), 0, 0},    {"keep", K(P_KEEP), 0, 0},
    {"remove", K(P_REMOVE), 0, 0},  {"noexec", K(P_NOEXEC), 0, 0},
    {"pa", K(P_PA), 0, 0},          {"jump", K(P_JUMP), 0, 0},
    {"peep", K(P_PEEP), 0, 0},      {"minqcg", K(P_MINQCG), 0, 0},
    {"group", K(P_GROUP), 0, 0},    {"codecov", K(P_CODECOV), 0, 0},
};

// Opposite words share a kind and differ in value: "list" gives 1 and "nolist" 0. The same word
// can differ from its main row, as "include" has value 1 here and 0 there. The masks are 0, so a
// control word leaves kw_archmask alone.
static const kw_entry control_rows[] = {
    {"stack", K(CALLSTACK), 0, 0},
    {"callstack", K(CALLSTACK), 1, 0},
    {"pagelength", K(PAGELENGTH), 1, 0},
    {"pagewidth", K(PAGEWIDTH), 1, 0},
    {"cond", K(COND), 1, 0},
    {"nocond", K(COND), 0, 0},
    {"expand", K(EXPAND), 1, 0},
    {"noexpand", K(EXPAND), 0, 0},
    {"include", K(INCLUDE), 1, 0},
    {"list", K(LIST), 1, 0},
    {"nolist", K(LIST), 0, 0},
    {"title", K(TITLE), 1, 0},
    {"subtitle", K(SUBTITLE), 1, 0},
    {"asmopt_on", K(ASMOPT_ONOFF), 1, 0},
    {"asmopt_off", K(ASMOPT_ONOFF), 0, 0},
    {"asmopt_push", K(ASMOPT_PUSHPOP), 1, 0},
    {"asmopt_pop", K(ASMOPT_PUSHPOP), 0, 0},
};

static const kw_entry asmopt_rows[] = {
    {"off", K(AO_OFF), 0, 0},
    {"on", K(AO_ON), 1, 0},
    {"push", K(AO_PUSH), 2, 0},
    {"pop", K(AO_POP), 3, 0},
};

// "push" and "pop" both have value 0, so only the kind separates them.
static const kw_entry debugsrc_rows[] = {
    {"c", K(DS_C), 1, 0},
    {"asm", K(DS_ASM), 2, 0},
    {"push", K(DS_PUSH), 0, 0},
    {"pop", K(DS_POP), 0, 0},
};

// The tables' indexes.  The main table hashes its bytes as signed
// characters and is screened; the others hash them unsigned.
#define NROWS(a) (int)(sizeof(a) / sizeof((a)[0]))
// The row size is stored so that the shared index code can step through rows of any type. NROWS
// follows the table when rows are added, but the slot count is given by hand and must be kept
// above it, as with 28 psect flag rows in 59 slots.
#define KW_INDEX(rows, slots, main)                                                                \
  {                                                                                                \
    rows, sizeof(kw_entry), NROWS(rows), slots, main, main, nullptr, {}                            \
  }
// The finders and kw_tableinfo select a table by its position here, so the order must not change.
// The array is not const because the index parts are filled in on first use.
static kw_index tables[5] = {
    KW_INDEX(main_rows, 337, true),     KW_INDEX(psectflag_rows, 59, false),
    KW_INDEX(control_rows, 43, false),  KW_INDEX(asmopt_rows, 11, false),
    KW_INDEX(debugsrc_rows, 11, false),
};

// The rows are spelled in lower case, and it is kw_lookup that lowers a word; a finder called
// directly gets its word as it stands.
static const kw_entry *kw_find(kw_index *t, const char *w) {
  return (const kw_entry *)kwindex_find(t, w);
}

// This finder and the four after it share one signature, so that kw_lookup can take the table to
// search as an argument.
const kw_entry *kw_find_main(const char *w) {
  return kw_find(&tables[0], w);
}
const kw_entry *kw_find_psectflag(const char *w) {
  return kw_find(&tables[1], w);
}
const kw_entry *kw_find_control(const char *w) {
  return kw_find(&tables[2], w);
}
const kw_entry *kw_find_asmopt(const char *w) {
  return kw_find(&tables[3], w);
}
const kw_entry *kw_find_debugsrc(const char *w) {
  return kw_find(&tables[4], w);
}

// Tables 0 to 4 are the ones above and 5 is the list option table kept elsewhere. The number is
// not checked, so it must lie in 0 to 5.
void kw_tableinfo(int table, int *rows, int *slots) {
  const kw_index *t = table == 5 ? kw_listopt_index() : &tables[table];
  *rows = t->nrows;
  *slots = t->nslots;
}

static void kw_lower(char *buf, const char *word) {
  kwindex_lower(buf, word);
}

// For "RETFIE" the row "retfie" matches: the result is TK_RETURN, kw_value becomes 5 and
// kw_archmask 0x3C, which is A12IE with MID. When the result is -1, both variables keep their
// earlier contents.
int kw_lookup(const char *word, kw_finder finder) {
  char buf[KW_WORDMAX + 1];
  kw_lower(buf, word);
  const kw_entry *e = finder(buf);
  if (!e) return -1;
  // Inside PSECT flags a class or psect called "config" stays a name.
  if (lex_namekind != 0 && e->kind == TK_CONFIG) return -1;
  kw_value = e->value;
  // Operand words have mask 0 and must not disturb the mask of their instruction. In "addwfc x,f"
  // the mnemonic sets 0x30, and the later lookup of "f" leaves it there.
  if (e->mask) kw_archmask = e->mask;
  return e->kind;
}

int lookup_keyword(const char *w) {
  return kw_lookup(w, kw_find_main);
}
// "global" gives TK_PSFLAG with value 0x10 here, but TK_GLOBAL from lookup_keyword, so the
// parser's context has to pick the function.
int lookup_psectflag(const char *w) {
  return kw_lookup(w, kw_find_psectflag);
}
int lookup_control(const char *w) {
  return kw_lookup(w, kw_find_control);
}
int lookup_asmopt(const char *w) {
  return kw_lookup(w, kw_find_asmopt);
}
int lookup_debugsrc(const char *w) {
  return kw_lookup(w, kw_find_debugsrc);
}

// Scans the main rows in order and returns the first match, or null if there is none; TK_RETURN
// with code 5 gives "retfie". The code is narrowed to a signed 16-bit number before comparing, so
// 65535 is compared as -1.
const char *kw_name(int kind, int code) {
  for (const kw_entry &e : main_rows)
    if (e.kind == kind && e.value == (int16_t)code) return e.name;
  return nullptr;
}

// Judges the mask left by the last lookup whose row had one, so it must run before the next
// mnemonic or directive is looked up.
void check_insn(void) {
  // Without a selected chip the test reports 814 itself and fails.
  if (!chip_archIs(kw_archmask)) alert_num(849);
}

// Never returns null, so the result can be printed directly. It works only while op_subop still
// holds a row's value, so code that changes an op's kind must set the matching subop too, as
// inline_copy does with 11 for movlw.
const char *kw_opname(const asm_op *op) {
  if (const char *n = kw_name((int)op->op_kind, op->op_subop)) return n;
  alert_num(992);
  return "???";
}
