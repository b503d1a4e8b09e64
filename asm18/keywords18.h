// 18-series keyword tables: the main table of instructions, directives,
// operators and operand letters (205 rows, a 419-slot screened index), and
// the small tables for psect flags, list/opt controls, ASMOPT and
// debug_source arguments.  Lookups ignore case (A to Z only); the index
// is the shared keyword index (asm/kwindex.h).
#pragma once
#include <cstdint>

// Grammar groups of the 18-series words.  Words whose rules the grammar
// shares with the baseline/mid-range assembler (directives, operators)
// have the shared token kinds (TK_*); the groups below are the
// 18-series ones, numbered above every shared token kind.
enum kw18_group : uint16_t {
  G18_ADDF = 1000,
  G18_LOGF,
  G18_INCF,
  G18_SKIPF,
  G18_MOVF,
  G18_ROTF,
  G18_SUBWF,
  G18_SWAPF,
  G18_MOVFF,
  G18_MOVFFL,
  G18_BCOND,
  G18_BRA,
  G18_RCALL,
  G18_CLRF,
  G18_MOVWF,
  G18_CPFS,
  G18_MULWF,
  G18_TBL,
  G18_TBLMOD,
  G18_NOARG,
  G18_TRAP,
  G18_TRET,
  G18_DEBUG,
  G18_STACK,
  G18_RET,
  G18_BITF,
  G18_BTFSX,
  G18_LITW,
  G18_MOVLW,
  G18_SETCNT,
  G18_RETLW,
  G18_CALL,
  G18_CALLW,
  G18_LFSR,
  G18_FSRARITH,
  G18_GOTO,
  G18_MOVLB,
  G18_ULNK,
  G18_MOVSF,
  G18_MOVSFL,
  G18_MOVSS,
  G18_PUSHL,
  // Operand letters: banked, access, the access letter, unspecified access.
  G18_BANKED,
  G18_ACCESS,
  G18_ALETTER,
  G18_NOACCESS,
  // Directives and psect flags the shared grammar does not have.
  G18_BADRAM,
  G18_MAXRAM,
  G18_LIMIT,
  G18_LOWDATA,
};

// STATUS bits in the written and read columns.
enum : uint32_t { ST_C = 0x01, ST_DC = 0x02, ST_Z = 0x04, ST_OV = 0x08, ST_N = 0x10 };
// Architecture masks: the extended cores, and every 18-series core.
enum : uint32_t { ARCH18_X = 0x100, ARCH18_ALL = 0x380 };

struct kw18_entry {
  const char *name;  // lower case
  uint16_t group;    // token kind returned to the parser
  uint16_t value;    // opcode base, operator code or sub-kind
  uint16_t aux;      // second value, 0 in every row
  uint16_t reserved; // 0
  uint32_t arch;     // architectures that have the word; 0 for operators
  uint32_t written;  // STATUS bits the instruction changes
  uint64_t read;     // STATUS bits the instruction reads
};

// The row of a lower-case word in each table, or null.
const kw18_entry *kw18_find_keyword(const char *w);
const kw18_entry *kw18_find_psectflag(const char *w);
const kw18_entry *kw18_find_control(const char *w);
const kw18_entry *kw18_find_asmopt(const char *w);
const kw18_entry *kw18_find_debugsrc(const char *w);

// Values published by the last successful lookup: the row's value
// (zero-extended), its auxiliary word when non-zero, and the last non-zero
// architecture mask (kept for the instruction check).
extern int64_t kw18_value;
extern int64_t kw18_aux;
extern uint32_t kw18_archmask;

// Looks the word up (lower-cased, cut at 767 characters) with the finder:
// the row's group and its values published, or -1.  While the lexer reads
// a PSECT directive's flags (lex_namekind non-zero) the CONFIG directive
// is no keyword, so a psect may be named config.
typedef const kw18_entry *(*kw18_finder)(const char *lowerWord);
int kw18_lookup(const char *word, kw18_finder finder);

// For the tests: rows and slots of table t (0 main, 1 psect flags,
// 2 controls, 3 ASMOPT, 4 debug_source), row r, and the slot of a row.
int kw18_rows(int t);
int kw18_slots(int t);
const kw18_entry *kw18_row(int t, int r);
int kw18_slotOf(int t, const kw18_entry *row);
