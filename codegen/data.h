// Program data: everything of the assembly file that is not code.
//
// emitProgramData runs once, after the code of every function: the
// initialised objects (kept for the start-up copy, their initial values in
// the spaces' idata psects), the constant objects with their alignment
// padding, the cleared and persistent objects, the string literals, the
// floating constants, the configuration words, and last the start-up code
// with the storage of every space (emitSpaceGroups).
//
// initWalk walks one initialiser (a scalar tree, or the sequences of an
// aggregate's initialiser list) to learn the bytes it covers and, with
// emit, writes its data statements.  emitLineInfo keeps the "file" and
// "line" records of the assembly in step with the code written.
//
// Ownership: nothing here allocates what callers keep; the end-label table
// and the line-record state live for the run (dataReset starts afresh).
#pragma once
#include "cg.h"
#include <cstdint>

// Writes all program data; 0, or -1 when the last line cannot be written.
int emitProgramData(void);
// Writes the strings psect alone, as emitProgramData does (the string-table
// header when the psect first starts, the strings, the tail-shared ones as
// equates); nothing when the program has no strings.
void emitStrings(void);

// Bytes an initialiser covers.  tree is the value (a scalar's tree, or the
// first sequence's tree of an aggregate, whose further sequences come from
// the current initialiser list); owner, when given, receives the pointer
// targets of pointer values.  Errors: 713 (list too short), 240 (too many
// values), 732 (a bit initialised while writing), 1376 (a bit-field value
// wider than its field, warning).
uint32_t initWalk(cg_type *type, cg_node *tree, bool emit, bool nested, cg_symbol *owner);

// Writes the source-line records for code about to be written: a "file"
// line when forced or when the file changes, then a "line" line (the
// output file itself gives "line #").  Nothing while the output is muted.
void emitLineInfo(uint32_t line, const char *file, bool force);
// The current record's line becomes line (its file stays): the next
// emitLineInfo of another line writes its "line".  Nothing is written.
void lineRecordSetLine(uint32_t line);
// Writes the current record again ("file" and "line"); nothing before the
// first record or while the output is muted.
void lineRecordRepeat(void);

// For each space of the vector: its objects to clear and to initialise
// (v_clearobjs, v_initobjs) written with their storage and counted into
// v_clearsize and v_initsize; then the start-up copy and clear code for
// the spaces that need it.
void emitSpaceGroups(Vector *spaces);

// Forgets the end labels and the line-record state of an earlier run.
void dataReset(void);
