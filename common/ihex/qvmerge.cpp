// The hex engine's interface: the option table, adding arguments, and the
// run that applies them in their fixed order and writes output and log.
#include "ihex/qvmerge.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

#include "debug.h"
#include "fileid.h"
#include "ihex/hexerr.h"
#include "osdep.h"
#include "outfile.h"
#include "strcache.h"
#include "vector.h"

// Holds the engine's single shared record and drives a run over it. Adding an argument creates the
// engine if needed, offers the text to the parsers and appends the result to a list; nothing is
// applied until qvmerge_run. The run then walks that list once per group of option ids, calling
// the action stored in each matching argument, so the order of effects comes from the passes and
// not from the command line alone. Output goes to the hex file first and the reports to the log
// after it, and the log is closed even when the run fails.
qvmerge_record qvmerge_engine;
#define qvm qvmerge_engine

// Rows hold id, name, usage, help and example, in the order in which doHELP lists them, and the
// loops stop at the row of id 0. Usage and example are printed as formats, so a literal percent
// sign there must be doubled; help is printed as an argument and needs no such care. optionById
// indexes ids up to ARGT_HELP, so an option with a higher id would be listed but get no usage
// text.
const qvmerge_option qvmerge_options[] = {
    {ARGT_INFILE, "file.hex", "[r[start]-[end]][sOffset],%s",
     "Specify a hex input file. Optionally restrict input to r[start]-[end] range. Optionally "
     "address-shift code by [Offset]",
     "r0-1FFs1F00%s,"},
    {ARGT_ADDRESSING, "-ADDRESSING", "%s=addrFormat",
     "Specify the native input format for all address components in qvmerge options. (1 = byte "
     "address, 2 = word address)",
     "%s=1"},
    {ARGT_BREAK, "-BREAK", "%s=addr1[,addr2,...,addr10]",
     "Continuous data will break and recommence with a new record at these addresses.",
     "%s=4000,8000"},
    {ARGT_CK, "-CK",
     "%s=start-end@dest[+offset][wWidth][tCode][gAlgorithm][pPolynomial][oXor][rWidth][sWidth[."
     "Bytes]]",
     "Calculate a checksum between start and end addresses, store result at destination "
     "address.\n\tOptional controls are '+' add initial offset,\n\t'w' non-zero width of result "
     "(in bits for SHA, bytes for all other algorithms; use negative width for little-endian "
     "result),\n\t't' specify trailing hexcode for each byte in result and optionally the number "
     "of bytes to output before each trailing code (defaults to one),\n\t'g' select which "
     "algorithm to use when calculating a hash,\n\t'p' specify polynomial value when using CRC "
     "algorithms,\n\t'o' specify a value to xor the final result of CRC algorithms with,\n\t'r' "
     "calculate hash with data reserved in word of this width,\n\t's' skip bytes in each word "
     "when calculating a hash, specify the word width and optionally the number of bytes to skip "
     "(defaults to one)",
     "%s=0-1FFF@5FFC+1234g5t34w-2p1021offffr2s4.2"},
    {ARGT_DELETE, ",DELETE", "",
     "Only used in conjunction with -FIND and not with any other specification. If the find code "
     "is found, delete it\n\tSee also -FIND",
     "%s=5200FFFFMFF00FFFF"},
    {ARGT_FILL, "-FILL", "%s=[wN:]fill_expr@address[:end_address]",
     "Specify a code for filling unused memory locations within an address range, where\n\t\""
     "fill_expr\" can be a constant (e.g. 0x1234), a comma-separated list of constants (e.g. "
     "5,076,0b1101)\n\tor a constant followed by an increment/decrement value (e.g. 0+=1 or "
     "0xAA55-=0x1111).\n\t\"wN\" is the width of each constant in bytes, specified by the "
     "numeral, N.\n\tSpecifying \"@address\" will put the fill expression at the address, while "
     "\"@address:end_address\" will fill an address range.\n",
     "%s=0x1234+=0x78@1:0x7FF"},
    {ARGT_FIND, "-FIND",
     "%s=findcode[Mbitmask]@start-end[/align][w][tTitle]([,REPLACE=...]|[,DELETE])",
     "Find occurances of an opcode within an address range, optionally masked with "
     "Mbitmask.\n\tThe numeral following the '/' specifies the X byte boundary that matching "
     "op-codes must align with.\n\tBy adding 'w' qvmerge will issue a warning each time the "
     "opcode is found.\n\tText trailing the optional 't' is an explanitory title for this "
     "search. (Titles make warnings/logs more descriptive)\n\t-FIND can be trailed with a "
     ",REPLACE or DELETE specification.",
     "%s=C000FFE8MF000F000@0-FFFF/2wt\"ADD Instruction\",REPLACE..."},
    {ARGT_FORMAT, "-FORMAT", "%s=INHXtype[,reclength]",
     "Specify what type of Intel HEX file to generate [INHX8M/INHX16/INHX32/INHX032] and maximum "
     "number of bytes per record",
     "%s=INHX8M,16"},
    {ARGT_HELP, "-HELP", "%s=option",
     "Display all command line options, or show usage of one specific option.", "%s=CK"},
    {ARGT_LOGFILE, "-LOGFILE", "%s=filename", "Save a descriptive report to this file",
     "%s=logfile.txt"},
    {ARGT_MASK, "-MASK", "%s=hexcode@start-end",
     "This hexadecimal mask will be logically ANDed with data in the address range given",
     "%s=3FFF@0-1FFF"},
    {ARGT_O, "-O", "%sfilename", "Save the output to the file specified", "%soutput.hex"},
    {ARGT_SERIAL, "-SERIAL", "%s=value[+/-incr]@address[+/-interval][r<repetitions>]",
     "Store a hex code (or series of codes) at a fixed address. Eg. serial number", "%s=1234@3000"},
    {ARGT_SIZE, "-SIZE", "%s", "Calculate the total data size of the HEX file", "%s"},
    {ARGT_STRING, "-STRING", "%s@address[tCode]=\"Some string\"",
     "Embed an ASCII string at a fixed address Eg. time stamp. Optional 't' control = trail each "
     "byte in string with this hexcode",
     "%s@3000=\"My favourite string\\n\""},
    {ARGT_STRPACK, "-STRPACK", "%s@address=\"Some string\"",
     "Embed and string-pack an ASCII string at a fixed address",
     "%s@3000=\"My favourite packed string\\n\""},
    {ARGT_REPLACE, ",REPLACE", "%s=replacecode[Mbitmask]",
     "Only used in conjunction with -FIND and not with any other specification. If the find code "
     "is found, replace it with this code\n\tSee also -FIND",
     "%s=5200FFFFMFF00FFFF"},
    {ARGT_SLA, "--SLA", "%s=address",
     "Set type 5 record, Start Linear Address, to the given address", "%s=0x40000"},
    {ARGT_SSA, "--SSA", "%s=address",
     "Set type 3 record, Start Segment Address, to the given address", "%s=0x40000"},
    {0, nullptr, nullptr, nullptr, nullptr},
};

// ------------------------------------------------------------ messages, log

// Message num ("\"%s\" argument : %s") with the argument and the explanation.
static void argReport(unsigned num, qvmerge_arg *arg, const char *fmt, va_list ap) {
  // A null argument is allowed and leaves the first part of the message empty.
  alert_num(num, arg ? arg->str : "", cache_vsprintf(fmt, ap));
}

// Only prints: the caller still has to return false for the run to stop.
void argError(qvmerge_arg *arg, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  argReport(1600, arg, fmt, ap);
  va_end(ap);
}

void argWarning(qvmerge_arg *arg, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  argReport(1601, arg, fmt, ap);
  va_end(ap);
}

void logPrintf(const char *fmt, ...) {
  // Does nothing without an open log, so actions can log without testing for one first.
  if (!qvm.log.fp) return;
  va_list ap;
  va_start(ap, fmt);
  vfprintf(qvm.log.fp, fmt, ap);
  va_end(ap);
}

void qvmerge_touch(uint64_t low, uint64_t high) {
  // The first range is taken as it is; later ones can only widen it. 0x100 to 0x1FF followed by
  // 0x80 to 0x90 gives 0x80 to 0x1FF, with the gap between them included.
  if (qvm.touched.empty) {
    qvm.touched.low = low;
    qvm.touched.high = high;
    qvm.touched.empty = 0;
    return;
  }
  if (low < qvm.touched.low) qvm.touched.low = low;
  if (high > qvm.touched.high) qvm.touched.high = high;
}

// ----------------------------------------------------------------- help

void qvmerge_printUsageBlock(const char *name, const char *help, const char *usage,
                             const char *example) {
  printf(" %s : %s\n  USAGE: ", name, help);
  // The usage and example texts are formats whose one "%s" is the name.
  printf(usage, name);
  printf("\n  Example: ");
  printf(example, name);
  printf("\n");
}

// Row index by option id, built on first use.
static const qvmerge_option *optionById(uint32_t id) {
  static const qvmerge_option *index[ARGT_HELP + 1];
  static bool built;
  if (!built) {
    // Static storage starts out null, so an id without a row stays null and printOptionUsage
    // prints nothing for it.
    for (const qvmerge_option *o = qvmerge_options; o->id; o++)
      if (o->id <= ARGT_HELP) index[o->id] = o;
    built = true;
  }
  return id <= ARGT_HELP ? index[id] : nullptr;
}

void printOptionUsage(uint32_t id) {
  const qvmerge_option *o = optionById(id);
  if (o) qvmerge_printUsageBlock(o->name, o->help, o->usage, o->example);
}

bool doHELP(qvmerge_arg *arg) {
  // Id 0 means that no option was named, and the whole table is listed.
  if (arg->helpId) {
    printOptionUsage(arg->helpId);
    return true;
  }
  // Names are padded to 9 columns; a longer one such as -ADDRESSING is printed whole and pushes
  // its colon to the right.
  for (const qvmerge_option *o = qvmerge_options; o->id; o++)
    alert_raw("  %-*s : %s\n", 9, o->name, o->help);
  return true;
}

// ------------------------------------------------------------ interface

static void resetRecord(void) {
  qvm.mode = 0;
  qvm.addressing = 0;
  // State 1 lets input files supply the start records until an option or the chosen format changes
  // it.
  qvm.sla.state = qvm.ssa.state = 1;
  qvm.sla.current.definedBy = qvm.ssa.current.definedBy = nullptr;
  qvm.sla.current.value = qvm.ssa.current.value = 0;
  qvm.output.path = nullptr;
  qvm.output.suppress = 0;
  qvm.output.format = nullptr;
  qvm.output.maxLength = 0;
  qvm.log.path = nullptr;
  qvm.log.arg = nullptr;
  qvm.log.fp = nullptr;
  qvm.log.findHeader = 0;
  qvm.log.size = 0;
  // Lowest above highest marks a range without addresses; qvmerge_touch goes by the empty flag and
  // not by these values.
  qvm.touched.low = ~(uint64_t)0;
  qvm.touched.high = 0;
  qvm.touched.empty = 1;
  hex_free(qvm.image);
  // The pointer must not outlive the freed image; ensureEngine and runOnce create a new one when
  // they find null.
  qvm.image = nullptr;
}

bool qvmerge_reset(void) {
  // The records stay allocated: messages and notes may still point at them.
  if (qvm.args) vec_removeAll(qvm.args);
  resetRecord();
  return true;
}

// Creates the argument list and an empty image on first use.
static bool ensureEngine(void) {
  // A missing list is the sign of first use. The record is reset before the image is made, since
  // resetRecord frees the image and sets it to null.
  if (!qvm.args) {
    qvm.args = vec_new(16);
    resetRecord();
  }
  if (!qvm.image) qvm.image = hex_new();
  return qvm.args && qvm.image;
}

// Expects the argument list to exist, which its callers in this file ensure through ensureEngine.
// The parsers are tried in order until one gives an answer other than MATCH_NONE. A parser that
// returns MATCH_ERROR must have set arg->id, because the usage text is chosen by it.
qvmerge_arg *qvmerge_parseArg(const char *text) {
  qvmerge_arg *arg = (qvmerge_arg *)xmalloc(sizeof *arg);
  arg->str = cache_string(text);
  int r = MATCH_NONE;
  for (const qvmerge_parser *p = qvmerge_parsers; *p && r == MATCH_NONE; p++)
    r = (*p)(arg);
  if (r == MATCH_OK) {
    // The list now holds the record, and qvmerge_reset empties the list without freeing it. A text
    // that failed to parse is freed below instead.
    vec_add(qvm.args, arg);
    return arg;
  }
  if (r == MATCH_ERROR)
    printOptionUsage(arg->id);
  else
    alert_num(168, arg->str);
  free(arg);
  return nullptr;
}

bool qvmerge_addArg(const char *text) {
  if (!text || !ensureEngine()) return false;
  return qvmerge_parseArg(text) != nullptr;
}

bool qvmerge_addArgVector(Vector *texts) {
  if (!texts || !ensureEngine()) return false;
  for (uint32_t i = 0, n = vec_size(texts); i < n; i++) {
    const char *t = (const char *)vec_elementAt(texts, i);
    // Null entries are skipped. The first bad text ends the loop, but the arguments added before
    // it stay in the list.
    if (t && !qvmerge_parseArg(t)) return false;
  }
  return true;
}

bool qvmerge_vaddArgf(const char *fmt, va_list ap) {
  if (!fmt) return false;
  return qvmerge_addArg(cache_vsprintf(fmt, ap));
}

bool qvmerge_addArgf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  bool r = qvmerge_vaddArgf(fmt, ap);
  va_end(ap);
  return r;
}

uint32_t qvmerge_argCount(void) {
  return vec_size(qvm.args);
}

const char *qvmerge_argText(uint32_t index) {
  qvmerge_arg *a =
      index < vec_size(qvm.args) ? (qvmerge_arg *)vec_elementAt(qvm.args, index) : nullptr;
  return a ? a->str : nullptr;
}

// ------------------------------------------------------------------- run

static qvmerge_arg *argAt(uint32_t i) {
  return (qvmerge_arg *)vec_elementAt(qvm.args, i);
}

// Calls the action of every argument whose id is one of ids (0-ended), in
// list order or reversed; false at the first action that fails.
static bool pass(bool reversed, std::initializer_list<uint32_t> ids) {
  uint32_t n = vec_size(qvm.args);
  // Walks the arguments, not the ids, so several ids in one pass keep the order the user gave them
  // in. Reversed, three arguments are visited as 2, 1, 0.
  for (uint32_t k = 0; k < n; k++) {
    qvmerge_arg *a = argAt(reversed ? n - 1 - k : k);
    for (uint32_t id : ids)
      if (a->id == id && a->action) {
        if (!a->action(a)) return false;
        // One call per argument and pass, even if an id were listed twice.
        break;
      }
  }
  return true;
}

static bool hasArg(uint32_t id) {
  for (uint32_t i = 0, n = vec_size(qvm.args); i < n; i++)
    if (argAt(i)->id == id) return true;
  return false;
}

// The log must not be truncated over the hex output or another output
// argument (the inputs are checked before, with every output).
static bool logClashes(void) {
  // The output arguments have not been applied when the log is opened, so the record may hold a
  // path from elsewhere while those of this run are still in the list. Both places have to be
  // looked at.
  if (qvm.output.path && outfile_sameFile(qvm.log.path, qvm.output.path)) return true;
  for (uint32_t i = 0, n = vec_size(qvm.args); i < n; i++) {
    qvmerge_arg *a = argAt(i);
    if (a->id == ARGT_O && a->outPath && outfile_sameFile(qvm.log.path, a->outPath)) return true;
  }
  return false;
}

// No output of the run (any "-O" file, the log) may name one of its
// input files: fatal 398 before anything is opened.
static void checkOutputs(void) {
  uint32_t n = vec_size(qvm.args);
  // Borrows the path pointers of the arguments, so just the array is freed at the end.
  const char **inputs = (const char **)xmalloc((n ? n : 1) * sizeof(char *));
  uint32_t count = 0;
  for (uint32_t i = 0; i < n; i++)
    if (argAt(i)->id == ARGT_INFILE) inputs[count++] = argAt(i)->infile.path;
  // Output arguments that a later one will override are checked too.
  for (uint32_t i = 0; i < n; i++)
    if (argAt(i)->id == ARGT_O) outfile_checkInputs(argAt(i)->outPath, inputs, count);
  outfile_checkInputs(qvm.log.path, inputs, count);
  free(inputs);
}

// The log file being written; it replaces the old log when closed.
static OutFile *logOut;

static bool openLog(void) {
  if (logClashes()) {
    argError(qvm.log.arg, "log-file is also an input or output file");
    return false;
  }
  logOut = outfile_open(qvm.log.path, "w");
  if (!logOut) {
    alert_num(141, "qvmerge log-file", qvm.log.path);
    return false;
  }
  // Setting the stream is what turns logPrintf on, so it comes before the first heading.
  qvm.log.fp = logOut->fp;
  logPrintf("### QVMerge logfile and output summary ###\n\n");
  logPrintf("### Command-line arguments ###\n");
  for (uint32_t i = 0, n = vec_size(qvm.args); i < n; i++)
    logPrintf(" %s\n", argAt(i)->str);
  logPrintf("\n");
  return true;
}

// Puts the log in place, also after a failed run (it says what went
// wrong); false after a write error, which is reported.
static bool closeLog(void) {
  // Called at the end of runOnce and again by qvmerge_run; the second call finds nothing open and
  // succeeds.
  if (!logOut) return true;
  OutFile *of = logOut;
  // Both pointers are cleared before the commit, so logPrintf cannot reach the stream any more and
  // a repeated call cannot commit twice, even if this one fails.
  logOut = nullptr;
  qvm.log.fp = nullptr;
  if (outfile_commit(of)) return true;
  alert_num(413, qvm.log.path);
  return false;
}

static const char *ehexText(uint32_t cls) {
  switch (cls) {
  case 0:
    return "data at address > 0xFFFF";
  case 1:
    return "data at address > 0xFFFFF";
  case 2:
    return "data at address > 0xFFFFFFFF";
  default:
    return "unknown";
  }
}

// Writes the image to the output file (through a file beside it that
// replaces it once complete; a device or pipe is written in place) or to
// standard output.
static bool writeOutput(void) {
  FILE *fp = stdout;
  OutFile *of = nullptr;
  if (qvm.output.path) {
    of = outfile_open(qvm.output.path, "w");
    if (!of) {
      alert_num(378, "output hex-file", qvm.output.path);
      return false;
    }
    fp = of->fp;
  }
  const char *name = qvm.output.path ? qvm.output.path : "stdout";
  // The loop below takes the whole error list as the writer's, which is why runOnce clears the
  // list shortly before the call.
  bool written = ihex_write(qvm.image, fp, qvm.output.format->mode);
  uint32_t violations = 0;
  for (uint32_t i = 0, n = hex_errorCount(); i < n; i++) {
    hex_error e = hex_getError(i);
    if (e.code == HEX_EIO) {
      outfile_abandon(of);
      alert_num(413, name);
      // Each address violation gets its message before the output is given up. Classes 3 and 4 are
      // passed over here, so for them the writer's own result decides.
      return false;
    } else if (e.code == HEX_EHEX && e.arg1 != 3 && e.arg1 != 4) {
      alert_num(1602, ehexText(e.arg1), qvm.output.format->name);
      violations++;
    }
  }
  // Nothing is committed unless the writer succeeded and no violation was seen, so an earlier
  // output file is not replaced by a bad one.
  if (!written || violations) {
    outfile_abandon(of);
    return false;
  }
  // Standard output has no file to commit. It is flushed and tested instead, because buffered text
  // may fail to be written only at that point.
  if (of ? !outfile_commit(of) : fflush(stdout) != 0 || ferror(stdout)) {
    alert_num(413, name);
    return false;
  }
  return true;
}

// The checksum reports of the log.
static void logChecksums(void) {
  uint32_t counter = 0;
  for (uint32_t i = 0, n = vec_size(qvm.args); i < n; i++) {
    qvmerge_arg *a = argAt(i);
    // A checksum without a result failed or was not calculated, and takes no number in the report.
    if (a->id != ARGT_CK || !a->checksum.result) continue;
    if (counter == 0) logPrintf("### Checksum Reports ###\n");
    // The applied copy holds byte addresses; the parsed spec is still in the user's units.
    const ckspec *ck = a->checksum.applied ? &a->checksum.done : a->checksum.spec;
    logPrintf(" Checksum %u (%s): ", counter++, a->str);
    logPrintf("(%lXh to %lXh) = 0x", ck->rangeStart, ck->rangeEnd);
    // In little-endian storage order whatever order was chosen.
    const codebytes *r = a->checksum.result;
    // A result stored big-endian as 12 34 is read backwards and one stored little-endian as 34 12
    // forwards, so both print as 3412.
    for (uint32_t k = 0; k < r->count; k++)
      logPrintf("%02X", r->bytes[ck->bigEndianResult ? r->count - 1 - k : k]);
    logPrintf("\n");
  }
  if (counter) logPrintf("\n");
}

static bool runOnce(void) {
  // Clears what the passes build up, so that a second run starts afresh. Paths, format and record
  // length are kept, since a reset is what clears those.
  qvm.addressing = 0;
  hex_free(qvm.image);
  // Null makes doINFILE adopt the first file as the image instead of merging it into the empty one
  // from ensureEngine.
  qvm.image = nullptr;
  qvm.touched.low = ~(uint64_t)0;
  qvm.touched.high = 0;
  qvm.touched.empty = 1;
  qvm.log.findHeader = 0;

  // Help replaces the run: no other action is called and neither log nor output is opened.
  if (hasArg(ARGT_HELP)) return pass(false, {ARGT_HELP});

  checkOutputs();
  hex_clearErrors();
  if (qvm.log.path && !openLog()) return false;
  // Comes first because address conversion needs the unit, and the start-record actions read the
  // format without testing it for null.
  if (!pass(false, {ARGT_ADDRESSING, ARGT_FORMAT})) return false;
  // The default goes through qvmerge_takeFormat as well, so that the start-record states match it.
  if (!qvm.output.format) qvmerge_takeFormat(hex_defaultFormat());
  if (!qvm.output.maxLength) qvm.output.maxLength = 16;
  // The options precede the files so that their state 2 silences the records found in the files.
  if (!pass(false, {ARGT_SLA, ARGT_SSA}) || !pass(false, {ARGT_INFILE})) return false;
  // A run without input files still needs an image for the later actions to work on.
  if (!qvm.image) qvm.image = hex_new();
  // The order decides what each step sees. Searches work on masked input, before serials and
  // strings are added; fills come after those, and checksums after the fills so that they can
  // cover them. The mask runs again for the bytes added since, and once more after the checksums.
  // Reversed passes apply the last argument first, so serials A, B, C are stored as C, B, A.
  if (!pass(false, {ARGT_MASK}) || !pass(true, {ARGT_FIND, ARGT_DELETE, ARGT_REPLACE}) ||
      !pass(true, {ARGT_SERIAL}) || !pass(true, {ARGT_STRING, ARGT_STRPACK}) ||
      !pass(false, {ARGT_FILL}) || !pass(false, {ARGT_MASK}) || !pass(false, {ARGT_CK}) ||
      !pass(false, {ARGT_MASK}) || !pass(false, {ARGT_BREAK, ARGT_O}) || !pass(false, {ARGT_SIZE}))
    return false;

  hex_clearErrors();
  // A record needs both an active state and a definer, since state 1 alone just says that one
  // would have been accepted. 0x12340010 is split into CS 0x1234 and IP 0x0010.
  if (qvm.ssa.state != 0 && qvm.ssa.current.definedBy) {
    hex_setStartSegment(qvm.image, qvm.ssa.current.value >> 16, qvm.ssa.current.value & 0xFFFF);
    if (hex_errorCount()) return false;
  }
  hex_clearErrors();
  if (qvm.sla.state != 0 && qvm.sla.current.definedBy) {
    hex_setStartLinear(qvm.image, qvm.sla.current.value);
    if (hex_errorCount()) return false;
  }
  hex_clearErrors();
  // The record length also sets the memory map's width, with or without output.
  hex_setMaxRecordLength(qvm.image, qvm.output.maxLength);
  // Written before the reports, so a failure here leaves the log with what was logged up to this
  // point.
  if (!qvm.output.suppress && !writeOutput()) return false;

  hex_clearErrors();
  if (!qvm.log.fp) return true;
  if (!prMemUsage()) return false;
  if (qvm.log.size) {
    uint64_t n = hex_countBytes(qvm.image->mem);
    logPrintf("Total data: %lu (%lXh) bytes", n, n);
    logPrintf("\n\n");
  }
  if (hex_errorCount()) return false;
  logChecksums();
  if (!prMemMap()) return false;
  return closeLog() && hex_errorCount() == 0;
}

bool qvmerge_run(uint32_t mode) {
  // Mode 0 is refused quietly, while other values besides 1 also trip the assertion.
  if (mode == 0) return false;
  if (mode != 1) {
    DB_ASSERT(mode == 1);
    return false;
  }
  // Also covers a run without a single argument added, where the list and the image do not exist
  // yet.
  if (!ensureEngine()) return false;
  qvm.mode = mode;
  bool ok = runOnce();
  // closeLog stands first on purpose: with ok in front, a failed run would skip it, leaving the
  // log uncommitted and its stream still set for the next run.
  return closeLog() && ok;
}
