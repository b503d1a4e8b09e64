// Interrupt levels of the baseline and mid-range writer: which functions
// are interrupt functions, the level masks (bit 0 the main line, bit n
// level n), the functions registered per level, their names and label
// prefixes, and the choices of the --undefints= and --ivtinit= options.
//
// Two masks: the current level (the level of the function being read or
// generated, 1 = main line; int_getLevelMask/int_setLevelMask) and the
// levels in use by the program (never bit 0; int_levelsInUse).
#pragma once
#include <cstdint>

struct cg_symbol;
struct Vector;

// A function type with the interrupt (or __fiq) qualifier, an interrupt
// specification or the "__interrupt" attribute.
bool int_isISR(const cg_symbol *fn);
bool notISR(const cg_symbol *fn);
bool int_isMain(const cg_symbol *fn); // named exactly "_main"
// The levels above the main line: 1 when the chip has interrupts.
uint32_t numIntLevels(void);
// The current level mask (1: main line).
uint32_t int_getLevelMask(void);
void int_setLevelMask(uint32_t mask);
// The levels in use (--interrupts= and registered interrupt functions).
uint32_t int_levelsInUse(void);
void int_addLevelMask(uint32_t mask);
bool int_isMultiBit(uint32_t mask);
uint32_t int_maskToLevel(uint32_t mask);
// "" for the main line (mask 1 or 0), else "i%u" with the level number.
const char *int_levelPrefix(uint32_t mask);
// The prefix for the function being generated ("" for a reentrant one or
// one named by -B, and on the main line).
const char *int_curLevelPrefix(const cg_symbol *fn);
// "main" for 0, "interrupt" for 1, "interrupt-level %u" for the others.
const char *levelName(uint32_t level);
// Lowest and highest bit of a mask (0 for none).
uint32_t int_lowestLevel(uint32_t mask);
uint32_t int_highestLevel(uint32_t mask);

// Registers a function at the current level (an interrupt function at its
// default level): errors 692 and 1506 (two interrupt functions at one
// level of a chip without vector tables), warning 1179.
void int_registerISR(cg_symbol *fn);
Vector *int_getLevelFuncs(uint32_t level); // null when none
uint32_t int_getFuncLevel(const cg_symbol *fn);
Vector *int_allLevelFuncs(void); // a new Vector
void int_reset(void);

// --undefints= and --ivtinit=; a bad value is error 1236 and the choice
// stays.
enum : int {
  UNDEFINTS_UNKNOWN,
  UNDEFINTS_IGNORE,
  UNDEFINTS_RESET,
  UNDEFINTS_SWBP,
  UNDEFINTS_SELFJMP
};
void int_setUndefHandling(const char *text);
int int_getUndefHandling(void);
enum : int64_t { IVTBASE_UNKNOWN = -3, IVTBASE_NONE = -2, IVTBASE_DEFAULT = -1 };
void int_setIvtBase(const char *text);
int64_t int_getIvtBase(void);

// ---- interrupt functions and the end of the program ----
// Normalises an interrupt function's qualifiers for the chip (warnings
// 1324 and 1469; error 1505 on a chip without interrupts, after which the
// function is an ordinary one).
void setupInterruptFunc(cg_symbol *fn);
// Vector tables: none of these cores has one, so nothing is assigned.
void assignVectors(void);
// The last output step: the vector tables (none here), the program tail.
void outputProgram(void);
// The start-up selection of a vector table's base (the --ivtinit choice),
// written with the program data: only when tables exist, and with none
// assigned on these cores it writes nothing (no 2023, no 2024).
void emitIvtBase(void);
void noteAbsInitError(const cg_symbol *sym);
struct cg_node;
const char *arithHelperSuffix(const cg_node *node);
void emitByteMacros(void);
uint32_t framePtrAddress(void);
