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
void endBlock(void);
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
void funcParamLayout(cg_symbol *fn);
// The parameter-area ("?f") and locals-block ("??f") symbols, made once.
void ensureParamInfo(cg_symbol *fn);
cg_symbol *paramAreaSym(cg_symbol *fn);
cg_symbol *paramBlockSym(cg_symbol *fn);
// The return-pointer symbol "sp_f", made once.
cg_symbol *funcSpSym(cg_symbol *fn);
// The parameters of a function known by its prototype only, laid out.
void funcProtoParams(cg_symbol *fn);
void funcFinish(cg_symbol *fn);

// The type name of an attribute entry of the "[t" records.
const char *attrTypeName(const void *attr);
// The "__interrupt" attributes among a declaration's attribute entries (in
// declaration order) give the function its interrupt specification (merged
// with an earlier declaration's); an unknown word in one is fatal 1318.
void applyInterruptAttr(cg_symbol *sym, Vector *attrs);

// Initialisers: bytes an initialiser covers (713 and 240 reported).
uint32_t initMeasure(cg_symbol *sym);
