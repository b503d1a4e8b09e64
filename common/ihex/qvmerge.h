// The hex engine's driving half: a programming interface that takes the
// engine's arguments as strings and parses each at once into an argument
// record, and a run that applies them to one image in a fixed order,
// writes Intel HEX and, on request, a log.  The stand-alone qvmerge and the
// compiler driver call it alike:
//
//   qvmerge_reset();
//   qvmerge_addArgVector(args);   // input files and options, as strings
//   qvmerge_run(1);
//
// All state of a run is process-wide: one run is prepared and executed at a
// time.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "alert.h"
#include "ihex/hexmem.h"
#include "ihex/ihexio.h"

struct Vector;
struct PtrSet;
typedef PtrSet NumSet;

// Option ids.
enum {
  ARGT_INFILE = 1,
  ARGT_SLA = 2,
  ARGT_SSA = 3,
  ARGT_ADDRESSING = 4,
  ARGT_BREAK = 5,
  ARGT_CK = 6,
  ARGT_FIND = 7,
  ARGT_DELETE = 8,
  ARGT_REPLACE = 9,
  ARGT_FORMAT = 10,
  ARGT_MASK = 11,
  ARGT_O = 12,
  ARGT_SERIAL = 13,
  ARGT_SIZE = 14,
  ARGT_STRING = 15,
  ARGT_STRPACK = 16,
  ARGT_FILL = 17,
  ARGT_LOGFILE = 18,
  ARGT_HELP = 19,
};

// Parser answers.
enum { MATCH_NONE = 0, MATCH_OK = 1, MATCH_ERROR = 2 };

// Radixes; a negative radix is a default that a prefix may change.
enum {
  RADIX_16 = 16,
  RADIX_10 = 10,
  RADIX_8 = 8,
  RADIX_2 = 2,
  RADIX_DEFAULT_10 = -10,
  RADIX_DEFAULT_16 = -16,
};
enum { MAX_ARG_BYTES = 8 };

struct qvmerge_arg;
typedef bool (*qvmerge_action)(qvmerge_arg *arg);

// One parsed argument.  Only the part of its option kind is used.
struct qvmerge_arg {
  uint32_t id;
  const char *str; // the argument exactly as given (interned)
  qvmerge_action action;
  uint8_t forced;       // written with the "+" prefix
  const char *key;      // memory-map key, given by the map writer
  const char *trailKey; // memory-map key of its trailing code bytes

  struct {
    const char *path;
    ihex_readspec *spec;
  } infile;
  uint32_t sla;
  uint32_t ssa;
  uint32_t addressing;
  NumSet *breaks;
  struct {
    ckspec *spec;
    codebytes *result; // the stored result, for the log
    ckspec done;       // the record as applied (byte addresses)
    uint8_t applied;
  } checksum;
  struct {
    findspec *spec;
    uint32_t warn;
    const char *title;
    codebytes *replaceCode;
    codebytes *replaceMask;
    Vector *matches;
    uint8_t alignGiven;
  } find;
  struct {
    const hex_format *format;
    uint32_t length;
  } format;
  maskspec *mask;
  fillspec *fill;
  serialspec *serial;
  struct {
    stringspec *spec;
    stringspec done; // as applied (byte address)
    uint8_t applied;
  } string;
  const char *outPath;
  uint32_t helpId;
};

// One row of the option table (help and usage blocks).
struct qvmerge_option {
  uint32_t id;
  const char *name;
  const char *usage;
  const char *help;
  const char *example;
};
extern const qvmerge_option qvmerge_options[];

// A start-address record to be written: state 0 none, 1 from the inputs,
// 2 set by --SLA/--SSA; the argument that supplied it and its value.
struct qvmerge_start {
  uint32_t state;
  struct {
    qvmerge_arg *definedBy;
    uint32_t value;
  } current;
};

// The process-wide engine record.
struct qvmerge_record {
  Vector *args;
  uint32_t mode;
  uint32_t addressing;
  qvmerge_start sla;
  qvmerge_start ssa;
  hex_data *image;
  struct {
    const char *path;
    uint8_t suppress;
    const hex_format *format;
    uint32_t maxLength;
  } output;
  struct {
    const char *path;
    qvmerge_arg *arg; // the -LOGFILE argument that named it
    FILE *fp;
    uint8_t findHeader;
    uint8_t size;
  } log;
  struct {
    uint64_t low;
    uint64_t high;
    uint8_t empty;
  } touched;
};
extern qvmerge_record qvmerge_engine;

// ---- the programming interface ----
bool qvmerge_reset(void);
bool qvmerge_addArgVector(Vector *texts);
bool qvmerge_addArg(const char *text);
bool qvmerge_addArgf(const char *fmt, ...) QV_PRINTF(1, 2);
bool qvmerge_vaddArgf(const char *fmt, va_list ap) QV_PRINTF(1, 0);
uint32_t qvmerge_argCount(void);
const char *qvmerge_argText(uint32_t index);
bool qvmerge_run(uint32_t mode);

// ---- shared by the parsers, actions and reports ----
qvmerge_arg *qvmerge_parseArg(const char *text);
void argError(qvmerge_arg *arg, const char *fmt, ...) QV_PRINTF(2, 3);
void argWarning(qvmerge_arg *arg, const char *fmt, ...) QV_PRINTF(2, 3);
void logPrintf(const char *fmt, ...) QV_PRINTF(1, 2);
void printOptionUsage(uint32_t id);
// The usage block layout, shared with the front end's own options.
void qvmerge_printUsageBlock(const char *name, const char *help, const char *usage,
                             const char *example);
bool doHELP(qvmerge_arg *arg);
// Widens the touched range by low..high.
void qvmerge_touch(uint64_t low, uint64_t high);

// ---- parsers (one per option, tried in table order) ----
typedef int (*qvmerge_parser)(qvmerge_arg *arg);
extern const qvmerge_parser qvmerge_parsers[];

// ---- actions ----
bool doINFILE(qvmerge_arg *arg);
bool doSLA(qvmerge_arg *arg);
bool doSSA(qvmerge_arg *arg);
bool doADDRESSING(qvmerge_arg *arg);
bool doBREAK(qvmerge_arg *arg);
bool doCHECKSUM(qvmerge_arg *arg);
bool doFIND(qvmerge_arg *arg);
bool doDELETE(qvmerge_arg *arg);
bool doREPLACE(qvmerge_arg *arg);
bool doFORMAT(qvmerge_arg *arg);
bool doMASK(qvmerge_arg *arg);
bool doOUTFILE(qvmerge_arg *arg);
bool doSERIAL(qvmerge_arg *arg);
bool doSIZE(qvmerge_arg *arg);
bool doSTRING(qvmerge_arg *arg);
bool doFILL(qvmerge_arg *arg);
// The default format, chosen at the run when no -FORMAT was given, with
// the start-record rule of -FORMAT.
void qvmerge_takeFormat(const hex_format *format);

// ---- log reports ----
bool prMemUsage(void);
bool prMemMap(void);
