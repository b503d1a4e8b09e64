// The p-code reader: records, declarations, expressions and statements,
// and the program-wide reader state.
//
// Limits: expressions and type strings nest at most READ_MAXDEPTH levels
// (fatal 1121 beyond); labels and string numbers lie in 1..2^31-1 after
// the module offset; counts lie in 0..2^32-1.  A record cut off by the end
// of input is 714 and never reaches tree building or a handler.
#pragma once
#include "cg.h"
#include "lex.h"
#include "sets.h"

enum : uint32_t { READ_MAXDEPTH = 1000, READ_MAXLABEL = 0x7fffffffu };

// One string literal ("[a" record).
struct cg_strlit {
  cg_symbol *sym;
  cg_strlit *host; // containing string after tail sharing, or null
  uint8_t *bytes;
  uint32_t offset; // offset in host
  uint32_t length;
  uint32_t number;
  uint32_t seq;
};

struct reader_state {
  cg_symbol *curFunc;   // function whose body is being read
  func_rec *curRec;     // its record, made by the first statement
  uint32_t moduleNo;    // number of the module being read (label scope)
  uint32_t labelOffset; // labels of earlier modules
  uint32_t libNum;      // library being read (0 outside libraries)
  bool libraryMode;
  uint32_t nextLevelMask, refLevelMask;
  int switchRequest;
  int libnumPragma;
  uint32_t subsetCount, subsetCursor;
  bool mainExit, stackMode, qualDump;
  Vector *functions;     // function symbols in the order their bodies end
  Vector *strings;       // cg_strlit, hosts after tail sharing
  Vector *sharedStrings; // cg_strlit that are tails of a host
  Vector *allocList;     // variables to place
  Vector *configs;       // cg_config
  Vector *files;         // source-file names in first-seen order
  Vector *asmNames;      // names referenced from assembly, in order
  HashTable *asmNameSet; // the same names, for lookups
  HashTable *attrTypes, *attrs, *sections;
};
extern reader_state rd;

void readerInit(void);
// Frees what an earlier program left in the reader state (before its
// symbols go).
void readerFree(void);
void parsePcode(pc_stream *s, bool fileStream);
void pushLine(void);
// Enters a name referenced from assembly (once).
void noteAsmName(const char *name);
bool isAsmName(const char *name);
// Adds to each symbol named from assembly its extra reference count (the
// -B entry's count, else 1), so that a reference count made from the
// trees also counts what assembly modules and in-line assembly name.
// only, when given, chooses the symbols that take their count.
void asmNamesAddCounts(bool (*only)(const cg_symbol *sym, void *ctx) = nullptr,
                       void *ctx = nullptr);
// Whether a name is an assembler identifier: a letter, '_', '?' or '$',
// then those, digits and '@'.
bool is_asm_ident(const char *n);
void endBlock(void);
// The line stack back to its one entry (0), the block level unchanged:
// the whole-program step replays the block scopes of a function's locals
// from there.
void resetLineStack(void);
void setSourceFile(const char *name);

// Expressions: appends one prefix expression to seq; false when the input
// ended inside it (714 reported).
bool readExpr(pc_stream *s, Vector *seq);
// Set by readExpr when the input ended inside the expression.
extern bool readExprEof;
// An in-line assembly line (\"[;\" record); null for a comment line.
cg_node *readInlineAsm(pc_stream *s);
cg_node *treeFromSeq(Vector *seq);
// Reads one expression and builds its tree (null on truncation).
cg_node *getexpr(pc_stream *s);
cg_node *buildtree(uint32_t op, cg_node *l, cg_node *r);

// Declaration records (the stream is just behind the head word).
void varDefine(pc_stream *s);
void structDefine(pc_stream *s, int token);
void constDefine(pc_stream *s);
void tagNames(pc_stream *s);
// Reads words up to and including "]" (714 once on end of input).
void skipToEnd(pc_stream *s);
// The same without a message (the record was already reported).
void skipQuietly(pc_stream *s);

// Functions.
func_rec *new_func(cg_symbol *sym);
void funcAddExpr(func_rec *f, Vector *seq);
// Lays the parameters out: the first one-byte parameter arrives in W (its
// tracked value known in W, storage auto, s_paroff -1) unless the function's
// address is taken, it is called through the software call mechanism, or
// it is an unreferenced __minqcg parameter; a reentrant function takes W
// only for a defined function whose return value is passed in memory or
// which is not variadic.  The others are memory-passed: s_paroff is their
// aligned position in the parameter area; a reentrant function's
// parameters get their software-stack offset in s_offset (b - end, b = -1
// for a variadic function without a memory-passed return value, else 0,
// less s_argfudge when not variadic), the others the parameter area's
// space and s_offset = area offset + s_argfudge + position (a changed
// space appends the function to paramsMovedFuncs when that exists).
// Returns the bytes laid out in memory (also kept in s_parbytes).
uint32_t funcParamLayout(cg_symbol *fn);
// The parameters laid out again (funcParamLayout), for the whole-program
// step; the memory-passed bytes.
uint32_t funcUsedRegs(cg_symbol *fn);
// Functions whose parameters moved to another space: set by the
// whole-program step during its allocation passes (null otherwise).
extern Vector *paramsMovedFuncs;
// The parameter-area ("?f") and locals-block ("??f") symbols, made once.
void ensureParamInfo(cg_symbol *fn);
cg_symbol *paramAreaSym(cg_symbol *fn);
cg_symbol *paramBlockSym(cg_symbol *fn);
// The return-pointer symbol "sp_f", made once.
cg_symbol *funcSpSym(cg_symbol *fn);
// The parameters of a function known by its prototype only, laid out.
void funcProtoParams(cg_symbol *fn);
void funcFinish(cg_symbol *fn);

// A declaration's attributes applied and the object completed: unless it
// is main under "mainexit", an interrupt function or qualified
// nonreentrant, a function (or an object that is not extern or static)
// is marked reentrant under the reentrant stack model or the reentrant
// qualifier (funcMarkLevels, when the whole-program step provides it), a
// heap function is noted, the "__interrupt" attributes give the
// interrupt specification, and symComplete finishes the object.
void funcApplyAttrs(cg_symbol *sym, Vector *attrs);
// The whole-program step's reentrancy walk over a symbol and its type
// (its own module defines it; a weak reference, null until linked).
void funcMarkLevels(cg_symbol *sym, cg_type *type) __attribute__((weak));

// Reentrancy callbacks of the call graph: nothing for an interrupt
// function, a built-in (s_track 0x800) or one whose parameter location is
// given (s_flags 0x100000).  Otherwise the reentrant-seen flag is set (and
// the __minqcg-seen flag and --minqcg bit 0x1 when the type of the
// function or of its owner is qualified __minqcg), and the frame is marked:
// markCalledFunc with the reentrant mark unless it has it, markReachedFunc
// with the reentrant and recursive marks (0x80004000) unless it is marked
// recursive.  True when the symbol changed.
bool markCalledFunc(cg_symbol *fn);
bool markReachedFunc(cg_symbol *fn);
// Marks a function's frame: bits into s_track of the function, its
// parameters and locals; for the reentrant mark they move to STACK.
void funcMarkFrame(cg_symbol *fn, uint64_t bits);
// Program features the marking and the declarations note (metadata).
extern bool func_reentSeen, func_minqcgSeen, func_heapSeen;

// Parameter sizes recorded per call: s_parsize only grows, s_parmin
// follows the latest call (fixed arguments) or the smallest (variadic).
// A call that is the value of ":=" records twice its bytes.  During the
// allocation passes (allocPass not 0) a change of s_parmin queues the
// function in rebuildSet (made on first use), except compiler-made
// functions and extern ones whose type is prototyped-empty.
void symSetParsize(cg_symbol *fn, uint32_t parcur, bool inCompassign);
// A call through a pointer (CALL over STAR), after pointer-graph
// completion: every function target taking that many arguments records
// the callee symbol's s_parcur.
void setParsizeIndirect(cg_node *call);
// A call whose arguments are still the front end's list: the callee's
// s_parcur becomes the bytes the arguments take in memory (a register
// parameter none) and is recorded with symSetParsize; a call through a
// pointer goes to setParsizeIndirect. Built-ins record nothing.
void callSetParsize(cg_node *call);
// The arguments of a front end's argument list, in order: the operands of
// COMMA, the argument markers and the value of ";" are walked through;
// EMPTY is none. visit returns false to stop.
void callArgsEach(const cg_node *args, bool (*visit)(const cg_node *arg, void *ctx), void *ctx);
extern uint32_t allocPass; // set by the whole-program step
extern PtrSet *rebuildSet; // functions to rebuild (cg_symbol *)

// Compiler temporaries: "<fn>$<serial>", storage auto, owned by fn, of the
// node's type (bit types become unsigned char), in s_locals (and s_temps
// when kept), on the software stack for a reentrant function.  funcTemp
// reuses the temporary made before for the same (function, number) and
// counts funcTempCounter up; the whole-program step resets the counter at
// each statement.
cg_symbol *funcNewTemp(cg_symbol *fn, cg_node *node, bool keep);
cg_symbol *funcTemp(cg_symbol *fn, cg_node *node);
extern uint32_t funcTempCounter;
// A kept temporary of fn for a statement that the trees make again at
// every rebuild of fn (which first drops fn's kept temporaries): by the
// statement's source line (that of its first node with a position) and
// its order on the line, the same symbol each time, so the pointer graph
// sees no new object and completes, and the frame holds one copy.  Within
// one build of the trees each request gets a symbol of its own.  Its type
// is node's, as funcTemp gives it.
cg_symbol *funcLineTemp(cg_symbol *fn, const cg_node *statement, cg_node *node);

// An extern array of count unsigned chars (qualified quals) at a fixed
// address, compiler-made and marked absolute.
cg_symbol *symNewAbsArray(const char *name, uint64_t quals, uint32_t count, uint64_t address);
// The function at a fixed address ("Absolute function"), one per address;
// a second request of a non-zero address with another type is fatal 1098.
cg_symbol *absFuncSym(uint64_t address, cg_type *type);
// The symbol standing for a pointer value given as a number: the function
// at that address for a pointer to a function, else the address-target
// pseudo-symbol (null, program memory, RAM, the default value). known
// tells whether the number is a constant (an unknown function address has
// no symbol: null); valueType is the integer's type.
cg_symbol *symForAddress(uint64_t address, cg_type *pointerType, cg_type *valueType, bool known);
// Function-level profiling (--runtime=flp): clears the profiling mark and
// sets it again when the hardware stack has a level left below the
// function's calls; otherwise false, with warning 1461 once when warn.
bool funcCanProfile(cg_symbol *fn, bool warn);
enum : uint64_t { SF_PROFILED = 0x20000000 };

// Register annotations of tracked values: a statement that loads sym into
// reg (EMPTY when the tracked value is there already) or stores reg into
// sym.  Outside muted output each writes its SDB records and, with -S, the
// comment "; <sym> loaded to <reg>" / ";<sym> stored from <reg>".
cg_node *regLoaded(cg_symbol *sym, uint32_t reg);
cg_node *regStored(cg_symbol *sym, uint32_t reg);

// Forgets the temporaries, absolute functions and flags of an earlier
// program (readerInit calls it).
void funcRecordsReset(void);

// The type name of an attribute entry of the "[t" records.
const char *attrTypeName(const void *attr);
// The "__interrupt" attributes among a declaration's attribute entries (in
// declaration order) give the function its interrupt specification (merged
// with an earlier declaration's); an unknown word in one is fatal 1318.
void applyInterruptAttr(cg_symbol *sym, Vector *attrs);

// Initialisers: bytes an initialiser covers (713 and 240 reported).
uint32_t initMeasure(cg_symbol *sym);
