// qvgen's command line and the option settings every pass reads.  All are
// fixed once the command line is parsed, except the address-qualifier mode
// and the compatibility mode, which pragmas may change while reading.
#pragma once
#include "hash.h"
#include "vector.h"
#include <cstdint>
#include <cstdio>

struct chipinfo_t;
struct mem_space;
struct Metadata;

// An entry of the -B, -N and -Q tables, keyed by its first name (the
// first entry for a name wins): -B a = the extra call count (1 when absent
// or 0); -N a = the minimum auto-area size, b = the minimum parameter
// size (not applied yet); -Q callee = the function the named caller calls
// outside C.
struct asm_name_entry {
  const char *name;
  uint32_t a, b;
  const char *callee;
};

// Condition words: bits 3..17 in table order (-M<n> sets bit n).
struct cond_word {
  const char *name;
  uint32_t bit;
};
extern const cond_word cond_words[];
extern const unsigned cond_word_count;
enum : uint32_t {
  COND_GLOBOPT = 1u << 3,
  COND_AUTOSTATIC = 1u << 4,
  COND_IEEE_DBL = 1u << 5,
  COND_IEEE_FLT = 1u << 6,
  COND_FORCEBANK = 1u << 7,
  COND_KOR12 = 1u << 8,
  COND_KOR14 = 1u << 9,
  COND_KOR14E = 1u << 10,
  COND_KORREGULAR = 1u << 11,
  COND_KORMID = 1u << 12,
  COND_SPEEDOPT = 1u << 13,
  COND_SPACEOPT = 1u << 14,
  COND_KOR12E = 1u << 15,
  COND_KOR12IE = 1u << 16,
  COND_KOR12COM = 1u << 17,
};

enum : uint32_t { STACK_COMPILED = 1, STACK_HYBRID = 2, STACK_REENTRANT = 4, STACK_AUTOHYBRID = 8 };
enum : uint32_t {
  RT_KEEP = 1,
  RT_INIT = 2,
  RT_CLEAR = 4,
  RT_FLP = 8,
  RT_CONFIG = 16,
  RT_STACKCALL = 32
};

struct volsfr_range {
  uint32_t lo, hi;
};

struct cg_options {
  uint32_t condWord;
  int8_t optLevel;
  int valueTrackMask;
  bool optK;
  bool fileListMode;
  const char *outputName;
  int layoutMode;
  int warnLevel;
  bool warnLevelSet;
  bool warningsAsErrors;
  const char *chipName, *chipDb;
  const char *chipOptionWord;
  Vector *chipOptions;
  mem_space *spaces;
  bool sdbEnabled;
  const char *sdbFile;
  bool featureScan;
  bool asmComments;
  bool decimalConsts;
  HashTable *asmRefCounts, *asmFrameSizes, *asmCalls; // name -> asm_name_entry
  Vector *asmRefOrder;                                // first names of -B/-N/-Q, in order
  bool codecovRam;
  bool c90Mode, c90Library, stdlibGiven;
  const char *cfgPrefix;
  uint32_t runtimeFlags;
  int pragmaConfigMode;
  HashTable *sfrAddrs, *intFuncAddrs;
  Vector *sfrOrder, *intFuncOrder; // names in file order
  const char *funcdatFile;
  uint32_t stackModel;
  bool debugFlp;
  uint32_t minqcg;
  bool maxikor;
  bool duplicates;
  bool indirCalls;
  uint32_t interruptMask;
  int llSetting;
  bool legacyConfig;
  const char *cgenInc;
  const char *mdFile;
  uint32_t cacheConstMode;
  int addrqualMode, addrqualMax;
  Vector *volsfrRanges; // volsfr_range, sorted and merged
  const char *cfgdataFile;
  bool cfgDisabled;
  Vector *testSwitches;
  const char *udfFile;
  Vector *undefintsValues, *ivtinitValues; // --undefints= and --ivtinit= values, in order
};
extern cg_options cg_opt;

void optInit(void);
// Parses the option words; returns the index of the first non-option.
int optParse(int argc, char **argv);
const char *optSummary(void);
void parseAddrqual(const char *word);
bool isVolatileSfrAddr(uint32_t addr);
void readNameAddrFile(const char *file, HashTable **table, Vector **order, const char *desc);
// The assembly header (subtitle, processor, include, equ lines).
void writeAsmHeader(FILE *out, const chipinfo_t *chip);
