// The code generator's program model: types, symbols, expression-tree nodes
// and function records, shared by every module of qvgen (and of qvgen18,
// which builds the same modules with QV_KOR18 defined).
//
// Ownership: every record here is allocated zeroed (xmalloc) and lives
// until the process exits, except nodes, which go back to the node pool
// (node.cpp) when a tree is freed.  Strings are interned (cache_string) and
// shared; compare them by address only where a comment says so.
#pragma once
#include "bitset.h"
#include "hash.h"
#include "vector.h"
#include <cstdint>
#include <cstdio>

struct cg_symbol;
struct cg_type;
struct cg_node;
struct func_rec;
struct varspace;
struct ptr_target;

// ---- types ----------------------------------------------------------------
enum : uint32_t {
  T_PTR = 1,
  T_FTN = 2,
  T_ARRAY = 3,
  T_QUAL = 4,
  T_BASIC = 5,
  T_STRUCT = 6,
  T_ENUM = 7
};

// Arithmetic classes.
enum : uint8_t { AR_VOID = 0, AR_SIGNED = 1, AR_UNSIGNED = 2, AR_FLOAT = 3, AR_LOGICAL = 4 };

// t_flags bits.
enum : uint64_t {
  TF_FTNPTR = 0x2,             // a pointer to a function lies in this type
  TF_HOLDSPTR = 0x4,           // a struct that holds pointers lies in this type
  TF_PTR = 0x8,                // set on every pointer type
  TF_VARARGS = 0x10,           // function: variable argument list
  TF_INHERIT = 0x1e,           // the bits every derived type inherits
  TF_FMARK = 0x40,             // function: the declaration's 'f' mark
  TF_COMPARING = 0x200,        // struct: comparison in progress
  TF_UNION = 0x800,            // struct: it is a union
  TF_NOPROTO = 0x100000000ull, // function: parameters unknown
};

// Qualifier bits used by name in the code.
enum : uint64_t {
  Q_VOLATILE = 0x2,
  Q_NEAR = 0x8,
  Q_PERSISTENT = 0x20,
  Q_REENTRANT = 0x40,
  Q_MINQCG = 0x1000,
#ifdef QV_KOR18
  Q_CONST = 0x200000,
#else
  Q_CONST = 0x400000,
#endif
};

// More qualifier bits the shared modules test, by name (the qualifier
// table of target.cpp gives the letters that set them; the 18-series
// table puts const, eeprom, the bank qualifiers, __rom and __ram at other
// bits and has no control qualifier).
enum : uint64_t {
  Q_FAR = 0x4,
  Q_INTERRUPT_BIT = 0x10,
  Q_FIQ_BIT = 0x200,
  Q_NONREENTRANT = 0x400,
  Q_LOW_PRIORITY = 0x2000,
  Q_HIGH_PRIORITY = 0x4000,
#ifdef QV_KOR18
  Q_CONTROL = 0,
  Q_BANK0 = 0x8000,
  Q_EEPROM = 0x4000000,
  Q_ROM = 0x400000,
  Q_RAM = 0x800000,
#else
  Q_CONTROL = 0x8000,  // baseline control registers
  Q_BANK0 = 0x10000,   // bank0..bank3 are Q_BANK0 << n
  Q_EEPROM = 0x200000, // eeprom (its letter also sets Q_VOLATILE)
  Q_ROM = 0x1000000,   // __rom
  Q_RAM = 0x2000000,   // __ram
#endif
  Q_LOW_BITS = 0x7fff,  // the bits up to high_priority
  Q_PLACING = 0xff800c, // far, near and the bits from Q_CONTROL to 1 << 23:
                        // qualifiers that choose where an object goes
};

struct cg_type {
  uint32_t t_item;
  cg_type *t_sub;
  uint32_t t_dim;     // array: element count; function: declared parameter count
  uint32_t t_avgsize; // cached average member size (0: not computed)
  uint8_t t_arith;
  uint64_t t_quals;
  const char *t_code; // basic code, or the S-name of a struct
  cg_symbol *t_tag;
  uint32_t t_size;
  uint32_t t_align; // alignment mask
  uint32_t t_ptrclass;
  Vector *t_members; // struct/enum members; function parameter types
  uint64_t t_flags;
  uint32_t t_serial;  // creation order, for stable dumps
  const char *t_text; // the type string, made on first use
};

// ---- symbols ----------------------------------------------------------------
enum : char { C_VAR = 'G', C_SDECL = 'D', C_EDECL = '>', C_TYPENAME = 'P' };
enum : uint32_t { ST_PARAM = 1, ST_AUTO = 2, ST_GLOBAL = 4, ST_STATIC = 5 };

// s_flags bits.
enum : uint64_t {
  SF_STATICREF = 0x2,
  SF_PARAM = 0x40,
  SF_ABSADDR = 0x80,
  SF_INTERNAL = 0x400,
  SF_UNIONTAG = 0x800,
  SF_BUILTIN = 0x1000,
  SF_MEMPARAM = 0x4000,
  SF_AREA = 0x8000,
  SF_UNDEFINED = 0x10000,
  SF_STRLIT = 0x80000,
  SF_UNSET_WARNED = 0x200000,
  SF_DYNABSADDR = 0x400000,
  SF_RETURNED = 0x800000,
  SF_MEMBER = 0x2000000,
  SF_VISITING = 0x8000000,
  SF_CACHED = 0x1000000000ull, // a const object moved to RAM by const caching
  // Marks of the declaration records, above every bit the later passes use.
  SF_LIBRARY = 0x100000000000ull,   // read from a library module
  SF_FUNCTION = 0x200000000000ull,  // a function
  SF_REGISTER = 0x400000000000ull,  // a register parameter
  SF_VOLACCESS = 0x800000000000ull, // accessed as volatile
};

// s_track bits.
enum : uint64_t {
  TR_UNKNOWN = 0x9,
  TR_KNOWN = 0x6,
  TR_VOLUSE = 0x10,
  TR_NOLATERUSE = 0x20,
  TR_PARAM = 0x40,
  T_ADDR = 0x100,
  TR_BUILTIN = 0x800,
  TR_STACK = 0x4000,
  TR_CALLED = 0x20000000,
};

struct cg_symbol {
  const char *s_basename;
  const char *s_lexname;
  const char *s_filename;
  const char *s_callname;
  const char *s_realname;
  uint32_t s_line;
  uint32_t s_fileno;
  uint32_t s_serial;
  uint32_t s_scope;
  uint32_t s_level; // block level (32 bits: nesting is limited elsewhere)
  cg_symbol *s_shadow;
  char s_class;
  uint32_t s_storage;
  cg_type *s_type;
  uint8_t s_ismemb;
  cg_type *s_struct;
  uint32_t s_idx;
  uint32_t s_offset; // member offset; label of a function or static
  int32_t s_paroff;  // parameter offset in the parameter area (-1: in W)
  uint32_t s_bitwidth, s_bitpos;
  uint8_t s_bitfield;
  uint8_t s_parno;
  uint8_t s_smallsize;
  cg_symbol *s_owner;
  uint32_t s_depth;
  Vector *s_instances;
  cg_symbol *s_canon;
  uint64_t s_flags;
  uint64_t s_track;
  uint32_t s_trackval;
  uint32_t s_refcount;
  BitSet *s_regs;
  // Parameters: the register the parameter arrives in (0: in memory) and
  // the one holding it now; functions: the registers holding parameters
  // on entry (funcUsedRegs; a shared interned set, null when none).
  uint32_t s_reg, s_curreg;
  const BitSet *s_entryregs;
  uint64_t s_pfusage, s_sfusage;
  varspace *s_space;
  uint64_t s_absaddr;
  cg_symbol *s_basis;
  uint64_t s_basisoff;
  Vector *s_paramlist;
  cg_symbol *s_area;  // parameter/return area
  cg_symbol *s_block; // the locals block
  cg_symbol *s_sp;    // the return-pointer symbol
  Vector *s_locals, *s_temps, *s_statics;
  Vector *s_usedby, *s_spacelist;
  Vector *s_usedbyAll; // s_usedby and every function those reach (symNoteUser)
  uint32_t s_parsize;
  int32_t s_parmin;
  uint32_t s_parcur, s_parbytes, s_retextra;
  uint8_t s_vastart;
  func_rec *s_func;
  uint16_t s_intlevel;
  HashTable *s_attrs;
  const char *s_section;
  cg_node *s_init;    // initial value of a scalar
  Vector *s_initlist; // initialiser sequences of an aggregate
  const char *s_initfile;
  uint32_t s_initline;
  uint32_t s_deflevel; // block level of a function's body
  uint32_t s_endline;
  uint32_t s_autosize;     // raised by the auto-size pragma
  ptr_target *s_point;     // the object's pointer-target record, made on first use
  ptr_target *s_addrpoint; // the record of its address after pointer-graph completion
  // Function frame, call-stack planning and interrupt levels (set by the
  // whole-program optimiser and the call-stack planning, read by the
  // function entry and exit code). Depths of all ones are unknown.
  uint32_t s_tempsize, s_savesize, s_parsavesize;
  uint32_t s_nused; // const caching: uses counted in the program's statements
  uint32_t s_argsize, s_vargsize, s_argfudge;
  uint32_t s_stackdepth; // hardware-stack levels the calls below the function use
  uint32_t s_entrydepth; // hardware-stack levels in use when it is entered
  uint32_t s_levelcost;  // hardware-stack levels a call of it takes
  uint16_t s_ointlevel;  // every level it is called from (bit 0 the main line)
  Vector *s_dupgroup;    // its copies per interrupt level; element 0 the function
  Vector *s_groupset;    // functions that share the non-stack-call mark and frame
  struct intspec *s_intspec;
};

// ---- nodes --------------------------------------------------------------------
// Operator codes: 0..78 are the p-code tokens in byte order, 79..95 internal.
enum cg_opcode : uint32_t {
  OP_NONE = 0,
  OP_NOT = 1,
  OP_NE = 2,
  OP_SIZEOF = 3,
  OP_SIZEOFT = 4,
  CBRANCH = 5,
  OP_JUMP = 6,
  OP_JUMPEND = 7,
  OP_MOD = 8,
  OP_AND = 9,
  OP_ANDAND = 10,
  OP_ADDR = 11,
  CALL = 12,
  ARGRV = 13,
  OP_ARG1 = 14,
  OP_ARG4 = 17,
  OP_RETURN = 18,
  OP_MUL = 19,
  STAR = 20,
  OP_PLUS = 21,
  OP_POSTINC = 22,
  OP_UPLUS = 23,
  COMMA = 24,
  OP_MINUS = 25,
  OP_POSTDEC = 26,
  CONV = 27,
  OP_NEG = 28,
  MEMBER = 29,
  EMPTY = 30,
  OP_DIV = 31,
  COLON = 32,
  OP_INITASSIGN = 33,
  LABEL = 34,
  OP_ENDLABEL = 35,
  OP_STRING = 36,
  OP_SEQ = 37,
  OP_SEQSEQ = 38,
  OP_LT = 39,
  OP_SHL = 40,
  OP_LE = 41,
  ASSIGN = 42,
  OP_AMOD = 43,
  OP_AAND = 44,
  OP_AMUL = 45,
  OP_APLUS = 46,
  OP_AMINUS = 47,
  OP_ADIV = 48,
  OP_ASHL = 49,
  OP_EQ = 50,
  OP_ASHR = 51,
  OP_AXOR = 52,
  OP_AOR = 53,
  OP_GT = 54,
  OP_GE = 55,
  OP_SHR = 56,
  OP_COND = 57,
  INITOP = 58,
  OP_ASM = 59,
  OP_SWITCH = 60,
  OP_REC_A = 61,
  OP_REC_C = 62,
  OP_REC_E = 63,
  OP_REC_F = 64,
  OP_REC_I = 65,
  OP_REC_N = 66,
  OP_REC_P = 67,
  OP_REC_S = 68,
  OP_REC_T = 69,
  OP_REC_U = 70,
  OP_REC_V = 71,
  OP_REC_X = 72,
  OP_XOR = 73,
  OP_LBRACE = 74,
  OP_OR = 75,
  OP_OROR = 76,
  OP_RBRACE = 77,
  OP_COMPL = 78,
  OP_RECIP = 79,
  TYPE = 80,
  ID = 81,
  CONST = 82,
  FCONST = 83,
  REG = 84,
  OP_INAREG = 85,
  BITFIELD = 86,
  CALLARGS = 87,
  OP_CALLZAP = 88,
  OP_CALLRESULT = 89,
  OP_SEQCALL = 90,
  OP_LITERAL = 91,
  OP_ROTL = 92,
  OP_ROTR = 93,
  OP_PUSH = 94,
  OP_PUSHSP = 95,
  OP_COUNT = 96,
  OP_LASTTOKEN = 78,
};

// Operator property words (low 17 bits).
enum : uint64_t {
  ARITY = 0xc,
  NULLARY = 0,
  UNARY = 4,
  BINARY = 8,
  RESW = 12,
  DOPTYPE = 0x30,
  DT_CONST = 0x10,
  DT_LOGICAL = 0x20,
  DT_VOID = 0x30,
  COMMUTE = 0x40,
  SHIFT = 0x80,
  SEQPT = 0x100,
  FLOW = 0x200,
  NOWIDEN = 0x400,
  LOWBITS = 0x800,
  ASSOC = 0x2000,
  CONTROL = 0x4000,
  SIDEFX = 0x8000,
  OPASSIGN = 0x10000,
};
extern const uint64_t dopetab[OP_COUNT];
extern const char *const opnames[OP_COUNT];

// t_flag bits.
enum : uint32_t {
  NODEMEMWRITE = 0x1,
  NODEVOLATILE = 0x2,
  NODEVOLKNOWN = 0x8,
  NODENOWARN = 0x40,
  NODEINTERFERE = 0x200,
  NODEINDEPENDENT = 0x400,
  NODEINUSE = 0x2000,
  NODEWALKMARK = 0x8000,
  NODEOLDPROTO = 0x800000,
  NODEFROMSYM = 0x1000000,
  NODEINITCALL = 0x2000000,
  NODEVARARGS = 0x4000000,
  NODELEFTREQ = 0x80,       // code selection: the left operand must be evaluated first
  NODENOTLEFT = 0x100,      // code selection: the left operand must not be evaluated first
  NODEPLACED = 0x1000,      // an argument's value is already placed
  NODELEFTFIRST = 0x80000,  // code selection: evaluate the left operand first
  NODERECURSIVE = 0x400000, // the subtree calls a function marked recursive
};

struct cg_node {
  uint32_t t_op;
  uint32_t t_flag;
  cg_type *t_type; // while free: links the free list (through t_left)
  uint64_t t_label;
  uint64_t t_serial;
  uint32_t t_height;
  int64_t t_val;
  const char *t_file;
  uint32_t t_line;
  const char *t_comment;
  Vector *t_args;
  cg_symbol *t_funptr;
  uint32_t t_level;
  cg_node *t_left, *t_right;
  cg_symbol *t_sym;
  double t_fval;
  const char *t_text;
  cg_symbol *t_member;
  cg_node *t_other;
  ptr_target *t_point; // pointer-target record of the node's value (t_level: indirection)
  // Code selection (written by the matcher, read by the emitter, the
  // special sequences and the optimiser's register bookkeeping). Register
  // sets are interned, shared and never changed in place.
  uint32_t t_nrules;    // rules recorded (at most 9)
  uint16_t t_rules[10]; // [0] the operator rule, then chain rules; [t_nrules] the candidate
  uint32_t t_xreg[9];   // per rule: own result register (>= 100 a memory temporary)
  uint32_t t_ret[9];    // per rule: the register holding the node's result
  uint32_t t_yreg[9];   // per rule: scratch register
  const BitSet *t_clob, *t_hold, *t_keep, *t_reads;
  uint32_t t_goal;     // the goal of the last failure for lack of registers
  uint64_t t_facts[2]; // a label's recorded select-register state (known, values)
};

static inline uint64_t opArity(uint32_t op) {
  return dopetab[op] & ARITY;
}

// ---- functions ------------------------------------------------------------------
// A basic block of a function (made by the whole-program optimiser); the
// coverage fields are the code-coverage pass's.
enum : uint32_t { B_SKIP = 0x1, B_REMOVED = 0x4, B_KEEPEMPTY = 0x8 };
struct basic_block {
  uint32_t b_index;
  Vector *b_succ;  // basic_block *, in successor order
  Vector *b_stmts; // statement trees
  const char *b_file;
  uint32_t b_line;
  uint32_t b_flags;
  uint8_t b_covstate;       // 0 none, 1 picked, 2 instrumented
  Vector *b_covered;        // basic_block * the block's coverage point proves
  const char *b_startlabel; // "__ccov%u_start_blk%u"
  const char *b_endlabel;
  // Flow graph and variable records of constant replacement.
  Vector *b_pred;        // basic_block *, by b_index
  basic_block *b_next;   // reached when no branch is taken (null after a switch)
  basic_block *b_merged; // an earlier identical block that replaces it, or null
  uint64_t b_label;      // label number of the block (0 none)
  Vector *b_vars;        // var_rec *, one per variable of f_vars, in that order
  HashTable *b_varmap;   // cg_symbol * -> var_rec *
  uint32_t b_cur;        // index of the tree being walked
  // Block formation and emission (the optimiser's block module).
  const char *b_comment;     // comment of the block's label statement
  const char *b_jumpcomment; // comment of the jump removed from its end
  uint32_t b_lastline;       // source line of the last statement
  const BitSet *b_regs;      // registers the block's code uses (interned)
  // Select-register words: entry known/values, at the end the known and
  // changed bits, tracked values and unchanged bits, exit known/values.
  uint64_t b_entryK, b_entryV, b_endC, b_endT, b_endU, b_exitK, b_exitV;
};
// More b_flags bits: on the current path of the unreachability search;
// the emission wrote a jump at the block's end.
enum : uint32_t { B_ONPATH = 0x2, B_JUMPED = 0x10 };

// A function's statements as read: f_seqs holds the node sequences in order
// (the first a LABEL); trees are built from them when they are used.
struct func_rec {
  cg_symbol *f_sym;
  Vector *f_seqs;  // Vector of node-sequence Vectors
  Vector *f_trees; // statement trees (built by funcAddTree)
  uint32_t f_libnum;
  Vector *f_blocks;    // basic_block *, by index (0 the entry block)
  Vector *f_vars;      // cg_symbol *: the variables the blocks track
  HashTable *f_labels; // label number -> basic_block * (the block module's)
  // The interrupt levels declared for the body (the reader's level mask
  // when the body was made: bit 0 the main line); 0 for a level copy.
  uint16_t f_levels;
};
