// The hex engine's actions: each applies one parsed argument to the run's
// image or to the engine record, converts its addresses to bytes, turns
// every error the engine operation recorded into a message naming the
// argument, and widens the touched range that the log reports cover.
// Option records are applied through copies, so that a record can
// be run again (a second run without a reset) with the same meaning.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ihex/checksum.h"
#include "ihex/hexerr.h"
#include "ihex/hexops.h"
#include "ihex/qvmerge.h"
#include "osdep.h"
#include "sets.h"
#include "strcache.h"
#include "vector.h"

#define qvm qvmerge_engine

// Wide enough that a 64-bit address times the addressing unit cannot wrap before it is compared
// with the highest address.
typedef unsigned __int128 u128;

// ------------------------------------------------------- address conversion

static bool outOfRange(qvmerge_arg *arg) {
  argError(arg, "address out of range");
  // The constant false lets a caller report the error and fail in a single return statement.
  return false;
}

// An address of the argument in bytes: start x a.
static bool convStart(qvmerge_arg *arg, uint64_t v, uint64_t *out) {
  // Addressing 0 means that no unit was chosen, and the value is then already in bytes. With
  // addressing 2, start 0x100 becomes byte 0x200.
  u128 r = qvm.addressing ? (u128)v * qvm.addressing : (u128)v;
  if (r > hex_maxAddress()) return outOfRange(arg);
  *out = (uint64_t)r;
  return true;
}

// The last byte of an end unit: (end + 1) x a - 1.
static bool convEnd(qvmerge_arg *arg, uint64_t v, uint64_t *out) {
  // An end names a whole unit, so the result is that unit's last byte: with addressing 2, end 0xFF
  // gives (0xFF + 1) x 2 - 1 = 0x1FF. Converting it like a start would give 0x1FE and lose one
  // byte.
  u128 r = qvm.addressing ? ((u128)v + 1) * qvm.addressing - 1 : (u128)v;
  if (r > hex_maxAddress()) return outOfRange(arg);
  *out = (uint64_t)r;
  return true;
}

// An offset, interval or alignment: value x a.
static bool convScale(qvmerge_arg *arg, int64_t v, int64_t *out) {
  // Signed, because offsets and intervals may point downwards: -0x10 with addressing 2 becomes
  // -0x20. The result is held to the int64_t range here, not to the highest address, since it is a
  // distance.
  __int128 r = qvm.addressing ? (__int128)v * qvm.addressing : (__int128)v;
  if (r > (__int128)INT64_MAX || r < (__int128)INT64_MIN) return outOfRange(arg);
  *out = (int64_t)r;
  return true;
}

// count bytes from start must end at or below the highest address.
static bool checkArea(qvmerge_arg *arg, uint64_t start, u128 count) {
  // The last byte is start + count - 1, so one byte at the highest address still fits. A count of
  // 0 covers no address and passes; without that test the subtraction would wrap.
  if (count && (u128)start + count - 1 > hex_maxAddress()) return outOfRange(arg);
  return true;
}

// ----------------------------------------------------------------- helpers

static hex_mem *imageMem(void) {
  return qvm.image ? qvm.image->mem : nullptr;
}

// Message 962: a forced write over data that another forced argument wrote.
static void reportClobbered(qvmerge_arg *arg, const hex_error &e) {
  // The note of a byte is the argument that wrote it, as findAction stores with
  // hexdata_setNoteRange. A byte without a note yields an empty name in the message.
  const qvmerge_arg *prev = (const qvmerge_arg *)e.note;
  alert_num(962, cache_sprintf("%lXh", e.address), prev ? prev->str : "", arg->str);
}

// Whether every recorded error is a forced-over-forced report.
static bool onlyClobbered(void) {
  // An empty list also gives true, so callers can use this as their test for success.
  for (uint32_t i = 0, n = hex_errorCount(); i < n; i++)
    if (hex_getError(i).code != HEX_ECLOBBERED) return false;
  return true;
}

// ------------------------------------------------------------ input files

static const char *startKind(bool linear) {
  return linear ? "\"Start Linear Address\"" : "\"Start Segment Address\"";
}

// The start-address record of one input file: kept, passed over or
// discarded with a warning according to the record's state.
static void takeStartRecord(qvmerge_arg *arg, qvmerge_start *st, bool linear, uint32_t value) {
  // Reads the output format, which must therefore be chosen before the first input file is
  // applied.
  bool permitted = linear ? qvm.output.format->allowSLA : qvm.output.format->allowSSA;
  // State 1 accepts records from input files, state 2 means that an option has set the record, and
  // state 0 discards what the files contain.
  if (permitted && st->state == 1) {
    if (st->current.definedBy && st->current.value != value) {
      argWarning(arg,
                 "contains a %s record (%08X) that conflicts with the record in \"%s\" (%08X), all "
                 "such records will be discarded",
                 startKind(linear), value, st->current.definedBy->str, st->current.value);
      // From here on later files get the discard warning too, and runOnce leaves the record out of
      // the image because it tests for state 0.
      st->state = 0;
    } else {
      // Also reached when a second file repeats the same value; the later file then becomes the
      // one named in a conflict message.
      st->current.definedBy = arg;
      st->current.value = value;
    }
  } else if (st->state == 2) {
    // --SLA / --SSA win silently.
  } else {
    const char *why =
        permitted ? ""
                  : cache_sprintf(" because chosen output format (%s) does not permit such records",
                                  qvm.output.format->name);
    argWarning(arg, "contains a %s record (%08X), which will be discarded%s", startKind(linear),
               value, why);
  }
}

// Reads the file into a hex_data of its own before the image is involved, so a file with reading
// errors leaves the image as it was. The first good file becomes the image itself, and later ones
// are merged into it.
bool doINFILE(qvmerge_arg *arg) {
  hex_clearErrors();
  const char *path = arg->infile.path;
  FILE *fp = fopen(path, "r");
  if (!fp) {
    argError(arg, "cannot open input hex-file (%s)", path);
    return false;
  }
  // The conversions below overwrite start, end and offset, so they work on a copy and the argument
  // keeps its values in the units the user gave.
  ihex_readspec rs = *arg->infile.spec;
  int64_t off;
  if ((rs.hasEnd && !convEnd(arg, rs.end, &rs.end)) ||
      (rs.hasStart && !convStart(arg, rs.start, &rs.start)) || !convScale(arg, rs.offset, &off)) {
    fclose(fp);
    return false;
  }
  rs.offset = off;
  hex_data *fd = hex_new();
  ihex_readSpecd(fd, fp, &rs);
  // Counts the errors that make the argument fail. Checksum and clobber reports use continue to
  // pass the increment by; codes that reach the default case print nothing but still count.
  uint32_t counted = 0;
  for (uint32_t i = 0, n = hex_errorCount(); i < n; i++) {
    hex_error e = hex_getError(i);
    switch (e.code) {
    case HEX_ECHECKSUM:
      argWarning(arg, "record fails checksum (%s:%u)", path, e.arg1);
      continue;
    case HEX_ECLOBBERED:
      reportClobbered(arg, e);
      continue;
    case HEX_EIO:
      argError(arg, "problem reading input hex-file (%s)", path);
      break;
    case HEX_ENOEOF:
      argError(arg, "input hex-file (%s) has no EOF record", path);
      break;
    case HEX_EIPCONFLICT:
      argError(arg, "input hex-file (%s:%u) has confliciting IP register records", path, e.arg1);
      break;
    case HEX_ECSCONFLICT:
      argError(arg, "input hex-file (%s:%u) has confliciting CS register records", path, e.arg1);
      break;
    case HEX_EUNKNOWNREC:
      argError(arg, "input hexfile (%s:%u) contains an unknown record type (%u)", path, e.arg1,
               e.arg2);
      break;
    case HEX_EBADCHAR:
      argError(arg, "input hexfile (%s:%u) contains an unexpected character", path, e.arg1);
      break;
    case HEX_EREADHEX:
      argError(arg, "input hexfile (%s:%u) contains an error", path, e.arg1);
      break;
    case HEX_EBELOWZERO:
      argError(arg, "offset (%" PRId64 ") would place data in hex-file (%s) at an address < 0",
               rs.offset, path);
      break;
    case HEX_ECLASH:
      // Two records of one file disagree about a byte.
      argError(arg, "data in \"%s\" conflicts with existing data at address 0x%lX", path,
               e.address);
      break;
    default:
      break;
    }
    counted++;
  }
  // Start records move to the engine record, where conflicts between files are settled, and are
  // then cleared from the file's data. runOnce puts the surviving value into the image at the end.
  // This happens before the error count is tested, so a file that fails can still draw these
  // warnings.
  if (fd->hasEIP) takeStartRecord(arg, &qvm.sla, true, (uint32_t)fd->EIP);
  hex_clearStartLinear(fd);
  // Either half is enough to form a record. CS goes into the upper 16 bits and IP into the lower:
  // CS 0x1234 with IP 0x0010 gives 0x12340010, which runOnce later splits the same way.
  if (fd->hasCS || fd->hasIP)
    takeStartRecord(arg, &qvm.ssa, false, (uint32_t)((fd->CS << 16) | fd->IP));
  hex_clearStartSegment(fd);
  fclose(fp);
  if (counted) {
    hex_free(fd);
    return false;
  }
  // A file without data bytes has no lowest or highest address to add to the range.
  if (fd->mem->hex_byteCount) qvmerge_touch(fd->mem->hex_loAddr, fd->mem->hex_hiAddr);
  if (!qvm.image) {
    // The image takes over fd here, so this path must not free it.
    qvm.image = fd;
    return true;
  }
  // Drops the tolerated reading reports, which were already printed, so that the loop below sees
  // just what the merge recorded.
  hex_clearErrors();
  bool ok = hexdata_merge(qvm.image, fd, arg->forced);
  for (uint32_t i = 0, n = hex_errorCount(); i < n; i++) {
    hex_error e = hex_getError(i);
    switch (e.code) {
    case HEX_ECLASH:
      argError(arg, "data in \"%s\" conflicts with existing data at address 0x%lX", path,
               e.address);
      counted++;
      break;
    case HEX_EMEMORY:
      counted++;
      break;
    case HEX_EPRESERVED:
      argError(arg, "cannot merge data in \"%s\" at address 0x%lX because existing is preserved",
               path, e.address);
      counted++;
      break;
    case HEX_ECLOBBERED:
      reportClobbered(arg, e);
      break;
    case HEX_EIPCONFLICT:
    case HEX_ECSCONFLICT:
      argError(
          arg,
          "Start Segment Address record (%08X) in \"%s\" conflicts with existing record (%08X)",
          (uint32_t)((fd->CS << 16) | fd->IP), path, (uint32_t)hex_getStartSegment(qvm.image));
      counted++;
      break;
    case HEX_EEIPCONFLICT:
      argError(arg,
               "Start Linear Address record (%08X) in \"%s\" conflicts with existing record (%08X)",
               (uint32_t)fd->EIP, path, (uint32_t)hex_getStartLinear(qvm.image));
      counted++;
      break;
    default:
      break;
    }
  }
  // Freed after the loop, because the conflict messages above still read the start records of fd.
  hex_free(fd);
  return ok && counted == 0;
}

// ------------------------------------------------- settings of the record

// --SLA and --SSA: the record the option sets, when the format permits it.
static bool setStartOption(qvmerge_arg *arg, qvmerge_start *st, bool linear, uint32_t value) {
  // Runs after the format is known and before the input files, so state 2 is in place when
  // takeStartRecord meets their records. When the option is repeated, the last value stands. A
  // format that forbids the record costs a warning, not the run, which is why the result is true
  // on both paths.
  hex_clearErrors();
  const char *kind = linear ? "Start Linear Address" : "Start Segment Address";
  if (linear ? qvm.output.format->allowSLA : qvm.output.format->allowSSA) {
    if (st->state == 2)
      argWarning(arg, "\"%s\" record respecified; was 0x%X", kind, st->current.value);
    st->state = 2;
    // runOnce writes the record only when definedBy is set, so the value alone would have no
    // effect.
    st->current.definedBy = arg;
    st->current.value = value;
  } else {
    argWarning(arg, "chosen output format (%s) does not permit \"%s\" records",
               qvm.output.format->name, kind);
  }
  return true;
}

bool doSLA(qvmerge_arg *arg) {
  return setStartOption(arg, &qvm.sla, true, arg->sla);
}
// The value holds CS in its upper 16 bits and IP in its lower 16 bits.
bool doSSA(qvmerge_arg *arg) {
  return setStartOption(arg, &qvm.ssa, false, arg->ssa);
}

bool doADDRESSING(qvmerge_arg *arg) {
  hex_clearErrors();
  // The last unit given wins, and repeating the same unit is silent. The pass for this action
  // precedes those that convert addresses, so one unit applies to the whole run wherever the
  // option stood.
  if (qvm.addressing && qvm.addressing != arg->addressing)
    argWarning(arg, "addressing redefined (was %u)", qvm.addressing);
  qvm.addressing = arg->addressing;
  return true;
}

// Keeps the start-record states in step with the format: a kind the format forbids goes to state
// 0. Nothing here raises a state again; resetRecord puts both back to 1.
void qvmerge_takeFormat(const hex_format *format) {
  qvm.output.format = format;
  if (!format->allowSLA) qvm.sla.state = 0;
  if (!format->allowSSA) qvm.ssa.state = 0;
}

bool doFORMAT(qvmerge_arg *arg) {
  hex_clearErrors();
  const hex_format *f = arg->format.format;
  if (qvm.output.format && qvm.output.format != f)
    argWarning(arg, "respecified output type; was %s", qvm.output.format->name);
  // Length 0 means that the argument gave none, so an earlier length stays; runOnce falls back to
  // 16 when no argument gave one.
  if (arg->format.length) {
    if (qvm.output.maxLength && qvm.output.maxLength != arg->format.length)
      argWarning(arg, "respecified maximum data record length; was %u bytes", qvm.output.maxLength);
    qvm.output.maxLength = arg->format.length;
  }
  qvmerge_takeFormat(f);
  return true;
}

bool doOUTFILE(qvmerge_arg *arg) {
  hex_clearErrors();
  if (qvm.output.path) argWarning(arg, "output file (%s) respecified", qvm.output.path);
  qvm.output.path = arg->outPath;
  // A null path in the argument asks for no hex output. It differs from having no such argument at
  // all, where path is null too but suppress is 0 and the hex goes to standard output.
  qvm.output.suppress = arg->outPath == nullptr;
  return true;
}

// Has the last pass of a run, after the output arguments, so path and suppress are final when the
// stream is chosen and the count includes the edits made by the other actions.
bool doSIZE(qvmerge_arg *) {
  hex_clearErrors();
  uint64_t n = hex_countBytes(imageMem());
  // With the hex itself on standard output the line goes to standard error.
  FILE *out = (qvm.output.path || qvm.output.suppress) ? stdout : stderr;
  fprintf(out, "Total data: %lu (%lXh) bytes\n", n, n);
  return hex_errorCount() == 0;
}

static int cmpU64(const void *a, const void *b) {
  uint64_t x = *(const uint64_t *)a, y = *(const uint64_t *)b;
  // Compares instead of subtracting, since a 64-bit difference cut down to int can lose its
  // meaning: 0x100000000 - 0 would become 0, that is, equal.
  return x < y ? -1 : x > y;
}

// Copies the set into an array and sorts it, so that breaks are added in ascending order whatever
// order the set yields them in.
bool doBREAK(qvmerge_arg *arg) {
  hex_clearErrors();
  uint32_t n = numset_size(arg->breaks);
  // Asks for at least one element, so an empty set does not lead to a request for zero bytes.
  uint64_t *v = (uint64_t *)xmalloc((n ? n : 1) * sizeof(uint64_t));
  uint32_t k = 0;
  numset_iterReset(arg->breaks);
  while (k < n && numset_iterHasNext(arg->breaks))
    v[k++] = numset_iterNext(arg->breaks);
  numset_iterDone(arg->breaks, 0);
  osdep_qsort(v, k, sizeof(uint64_t), cmpU64);
  bool ok = true;
  // Failures leave the loop through ok or break instead of returning, so that the array is freed
  // below.
  for (uint32_t i = 0; i < k && ok; i++) {
    uint64_t a;
    if (!convStart(arg, v[i], &a)) {
      ok = false;
      break;
    }
    if (!hex_addBreak(qvm.image, a)) {
      argError(arg, "address breaks must be <= 0x%lX", hex_maxAddress());
      ok = false;
    }
  }
  free(v);
  return ok && hex_errorCount() == 0;
}

// ------------------------------------------------------------------- mask

bool doMASK(qvmerge_arg *arg) {
  hex_clearErrors();
  // This action runs three times in a run, so converting the argument's own record would scale it
  // again each time: with addressing 2, start 0x100 would become 0x200, then 0x400.
  maskspec ms = *arg->mask;
  if ((ms.hasEnd && !convEnd(arg, ms.end, &ms.end)) ||
      (ms.hasStart && !convStart(arg, ms.start, &ms.start)))
    return false;
  bool ok = hexdata_mask(qvm.image, &ms);
  for (uint32_t i = 0, n = hex_errorCount(); i < n; i++) {
    hex_error e = hex_getError(i);
    if (e.code == HEX_EPRESERVED)
      argError(arg, "cannot mask data at address 0x%lX because existing data is preserved",
               e.address);
  }
  return ok && hex_errorCount() == 0;
}

// ----------------------------------------------------- find, replace, delete

static bool updateFindSpecAddressing(qvmerge_arg *arg, findspec *fs) {
  // Only an alignment the user wrote is in address units and needs scaling; /2 with addressing 2
  // becomes 4 bytes. The default is left as it is.
  if (arg->find.alignGiven) {
    int64_t a;
    if (!convScale(arg, fs->alignment, &a)) return false;
    // The field takes 32 bits, so a larger product has to be refused before the cast cuts it.
    if (a > UINT32_MAX) return outOfRange(arg);
    fs->alignment = (uint32_t)a;
  }
  if (fs->hasEnd && !convEnd(arg, fs->end, &fs->end)) return false;
  if (fs->hasStart && !convStart(arg, fs->start, &fs->start)) return false;
  return true;
}

// Shared by find, delete and replace, which differ by arg->id. The matches are collected first and
// edited afterwards, so the list being walked does not grow from bytes that a replacement writes.
static bool findAction(qvmerge_arg *arg) {
  hex_clearErrors();
  findspec fs = *arg->find.spec;
  if (!updateFindSpecAddressing(arg, &fs)) return false;
  // A second run finds the list of the first one still attached to the argument and must release
  // it.
  hex_freeMatches(arg->find.matches);
  arg->find.matches = hexdata_find(qvm.image, &fs);
  // The heading appears once per run, before the first search; runOnce clears the flag.
  if (qvm.log.fp && !qvm.log.findHeader) {
    logPrintf("### OP Code find / replace / delete results ###\n");
    qvm.log.findHeader = 1;
  }
  logPrintf(" Search results for %s (%sh & %sh): (%s)\n", arg->find.title,
            findspec_searchCodesText(&fs), findspec_maskCodesText(&fs), arg->str);
  Vector *matches = arg->find.matches;
  // The number of search codes is also the length in bytes of each match.
  uint32_t n = findspec_countSearchCodes(&fs);
  bool failed = false;
  for (uint32_t i = 0, count = hex_countMatches(matches); i < count; i++) {
    hex_match *hm = hex_getMatch(matches, i);
    const char *bytes = cb_toText(hm->bytes);
    if (arg->find.warn) alert_num(1212, arg->find.title, bytes, cache_sprintf("%lX", hm->address));
    logPrintf("  found (%sh) at address %lXh", bytes, hm->address);
    if (arg->id == ARGT_FIND) {
      logPrintf("\n");
      continue;
    }
    uint64_t last = hm->address + n - 1;
    // Tested for the whole match before a byte is changed, so a match touching preserved data is
    // left entirely alone.
    if (hex_anyPreserved(imageMem(), hm->address, n)) {
      const char *fmt = "cannot delete %u byte(s) of preserved data at 0x%lX";
      if (arg->id == ARGT_DELETE) {
        // A refused deletion does not fail the run: a warning, not an error.
        argWarning(arg, fmt, n, hm->address);
      } else {
        argError(arg, fmt, n, hm->address);
        failed = true;
      }
      logPrintf("\n");
      continue;
    }
    if (arg->id == ARGT_DELETE) {
      // Deletions do not clear the list, because onlyClobbered judges all of it at the end.
      // Starting at the old count keeps reports of earlier matches from being printed twice.
      uint32_t before = hex_errorCount();
      hexdata_deleteBytes(qvm.image, hm->address, n);
      for (uint32_t k = before, m = hex_errorCount(); k < m; k++) {
        hex_error e = hex_getError(k);
        if (e.code == HEX_ECLOBBERED) reportClobbered(arg, e);
      }
      // Marks the range with this argument, so that a later forced write over it can name who was
      // there first.
      hexdata_setNoteRange(qvm.image, hm->address, last, arg);
      qvmerge_touch(hm->address, last);
      logPrintf(" and deleted\n");
      continue;
    }
    logPrintf(", replaced with (");
    // Goes from the highest address down, so that the log reads as a number: the bytes 34 12 in
    // memory are logged as 1234.
    for (uint32_t k = n; k-- > 0;) {
      uint8_t rc = arg->find.replaceCode->bytes[k];
      uint8_t rm = arg->find.replaceMask->bytes[k];
      // Set mask bits take the replacement, clear bits keep what the match recorded. Old 0xAB with
      // code 0x5C and mask 0x0F gives 0x0C | 0xA0 = 0xAC.
      uint8_t nb = (uint8_t)((rc & rm) | (hm->bytes->bytes[k] & ~rm));
      hexdata_forceByte(qvm.image, hm->address + k, nb);
      for (uint32_t j = 0, m = hex_errorCount(); j < m; j++) {
        hex_error e = hex_getError(j);
        if (e.code == HEX_ECLOBBERED)
          reportClobbered(arg, e);
        else
          failed = true;
      }
      logPrintf("%02X", nb);
      // The next byte walks the list from 0 and would report these errors again. Since the list is
      // emptied, failed has to carry the outcome.
      hex_clearErrors();
    }
    logPrintf("h)\n");
    hexdata_setNoteRange(qvm.image, hm->address, last, arg);
    qvmerge_touch(hm->address, last);
  }
  if (hex_countMatches(matches) == 0) logPrintf("  No occurrences found.\n");
  // Replace relies on failed because its errors were cleared along the way; find and delete still
  // have theirs in the list.
  if (arg->id == ARGT_REPLACE) return !failed && hex_errorCount() == 0;
  return onlyClobbered();
}

bool doFIND(qvmerge_arg *arg) {
  return findAction(arg);
}
bool doDELETE(qvmerge_arg *arg) {
  return findAction(arg);
}
bool doREPLACE(qvmerge_arg *arg) {
  return findAction(arg);
}

// --------------------------------------------------- serials and strings

// Reports the errors of a serial or string store.
static void reportStore(qvmerge_arg *arg, const char *what) {
  for (uint32_t i = 0, n = hex_errorCount(); i < n; i++) {
    hex_error e = hex_getError(i);
    switch (e.code) {
    case HEX_ECLASH:
      argError(arg, "%s data conflicts with existing data at address 0x%lX", what, e.address);
      break;
    case HEX_EPRESERVED:
      argError(arg, "cannot insert %s data at address 0x%lX because existing data is preserved",
               what, e.address);
      break;
    case HEX_ECLOBBERED:
      reportClobbered(arg, e);
      break;
    case HEX_EBELOWZERO:
      argError(arg, "would program at addresses below zero");
      break;
    case HEX_EOVERLAPS:
      argError(arg, "would program overlapping data");
      break;
    default:
      break;
    }
  }
}

bool doSERIAL(qvmerge_arg *arg) {
  hex_clearErrors();
  serialspec ss = *arg->serial;
  int64_t interval;
  if (!convStart(arg, ss.start, &ss.start) || !convScale(arg, ss.addrInc, &interval)) return false;
  ss.addrInc = interval;
  uint64_t n = cb_count(ss.codes);
  uint64_t r = ss.repts;
  // Without an interval the copies lie back to back, so the step is the length of one copy.
  int64_t d = interval ? interval : (int64_t)n;
  // r copies span r - 1 steps plus one copy. Start 0x3000, 2 codes, 3 copies and step 4 cover 2 +
  // 2 x 4 = 10 bytes, up to 0x3009.
  if (d > 0 && !checkArea(arg, ss.start, (u128)n + (u128)(r - 1) * (u128)d)) return false;
  // Going down, the first copy is the highest, so it alone is checked against the upper limit.
  // Going below address 0 is an error of the store itself, which reportStore words.
  if (d < 0 && !checkArea(arg, ss.start, n)) return false;
  bool ok = hexdata_serial(qvm.image, &ss);
  reportStore(arg, "serial");
  if (ok) {
    // The same figures with step -4 touch 0x3000 - 8 = 0x2FF8 up to 0x3001.
    if (d < 0)
      qvmerge_touch(ss.start - (uint64_t)(-d) * (r - 1), ss.start + n - 1);
    else
      qvmerge_touch(ss.start, ss.start + n - 1 + (r - 1) * (uint64_t)d);
  }
  return ok && onlyClobbered();
}

bool doSTRING(qvmerge_arg *arg) {
  hex_clearErrors();
  stringspec ss = *arg->string.spec;
  if (!convStart(arg, ss.start, &ss.start)) return false;
  uint64_t size = stringspec_size(&ss);
  if (!checkArea(arg, ss.start, size)) return false;
  bool ok = hexdata_string(qvm.image, &ss);
  reportStore(arg, "string");
  // Keeps the spec with the byte address that was used, beside the untouched original.
  arg->string.done = ss;
  arg->string.applied = 1;
  // An empty string would give an end one below its start, so it does not widen the range.
  if (ok && size) qvmerge_touch(ss.start, ss.start + size - 1);
  return ok && onlyClobbered();
}

// -------------------------------------------------------------------- fill

bool doFILL(qvmerge_arg *arg) {
  hex_clearErrors();
  fillspec fs = *arg->fill;
  uint64_t unitStart = fs.start;
  if (fs.hasEnd) {
    if (!convEnd(arg, fs.end, &fs.end)) return false;
  } else if (fs.mode == 0) {
    // A single address fills its whole unit: with addressing 2, address 0x100 covers bytes 0x200
    // to 0x201.
    if (!convEnd(arg, unitStart, &fs.end)) return false;
    fs.hasEnd = 1;
  }
  if (!convStart(arg, fs.start, &fs.start)) return false;
  // Gives the length test and the touched range an end to work with, while hasEnd stays 0 for the
  // fill itself.
  if (!fs.hasEnd) fs.end = fs.start;
  fs.alignment = qvm.output.maxLength ? qvm.output.maxLength : 16;
  // The range 0x1 to 0x7FF holds 2047 bytes, so a width of 2 leaves one byte over and warns. The
  // wide type keeps end + 1 from wrapping.
  if (((u128)fs.end + 1 - fs.start) % fs.width)
    argWarning(
        arg, "fill range is not a multiple of the fill width, final fill value will be truncated");
  bool ok = hexdata_fill(qvm.image, &fs);
  for (uint32_t i = 0, n = hex_errorCount(); i < n; i++) {
    hex_error e = hex_getError(i);
    if (e.code == HEX_ECLASH)
      argError(arg, "fill-data conflicts with existing data at address 0x%lX", e.address);
    else if (e.code == HEX_EPRESERVED)
      argError(arg, "cannot insert fill-data at address 0x%lX because existing data is preserved",
               e.address);
    else if (e.code == HEX_ECLOBBERED)
      reportClobbered(arg, e);
  }
  qvmerge_touch(fs.start, fs.end);
  return ok && onlyClobbered();
}

// ---------------------------------------------------------------- checksum

bool doCHECKSUM(qvmerge_arg *arg) {
  hex_clearErrors();
  ckspec ck = *arg->checksum.spec;
  if (!convStart(arg, ck.resultDest, &ck.resultDest)) return false;
  if (ck.hasRange &&
      (!convStart(arg, ck.rangeStart, &ck.rangeStart) || !convEnd(arg, ck.rangeEnd, &ck.rangeEnd)))
    return false;
  uint64_t size = ckspec_resultSize(&ck);
  if (!checkArea(arg, ck.resultDest, size)) return false;
  // Releases the result of an earlier run. Setting it to null matters as well, because
  // logChecksums skips arguments without a result and would otherwise print the old one.
  cb_free(arg->checksum.result);
  arg->checksum.result = nullptr;
  hex_clearErrors();
  bool ok = hexdata_checksum(qvm.image, &ck, &arg->checksum.result);
  // Copied after the call, so the log shows byte addresses together with whatever the calculation
  // changed in the spec.
  arg->checksum.done = ck;
  arg->checksum.applied = 1;
  // Set by errors that fail the argument. Clobber reports count here, unlike in the serial, string
  // and fill actions.
  bool counted = false;
  bool undef = false, skipped = false;
  uint64_t undefLo = 0, undefHi = 0;
  uint8_t assumed = 0;
  for (uint32_t i = 0, n = hex_errorCount(); i < n; i++) {
    hex_error e = hex_getError(i);
    switch (e.code) {
    case HEX_ENODATA:
      argError(arg, "no data range to calculate checksum");
      counted = true;
      break;
    case HEX_ECLASH:
      argError(arg, "checksum conflicts with existing data at address 0x%lX", e.address);
      counted = true;
      break;
    case HEX_EPRESERVED:
      argError(arg, "cannot insert checksum at address 0x%lX because existing data is preserved",
               e.address);
      counted = true;
      break;
    case HEX_ECLOBBERED:
      reportClobbered(arg, e);
      counted = true;
      break;
    case HEX_EBADPOLY:
      argError(arg, "polynomial for a CRC checksum must be defined and non-zero");
      counted = true;
      break;
    case HEX_EUNDEFADDR:
      // Undefined addresses are gathered into one warning instead of one each. The first report
      // seeds both bounds and the treatment; reports for 0x105, 0x100 and 0x110 end as 0x100 to
      // 0x110, although addresses between them may be defined.
      if (!undef) {
        undef = true;
        undefLo = undefHi = e.address;
        skipped = e.skipped;
        assumed = e.value;
      }
      if (e.address < undefLo) undefLo = e.address;
      if (e.address > undefHi) undefHi = e.address;
      break;
    case HEX_EOVERLAPS:
      break;
    default:
      counted = true;
      break;
    }
  }
  if (undef)
    argWarning(arg, "range includes undefined addresses from 0x%lX to 0x%lX, %s", undefLo, undefHi,
               skipped ? "skipping" : cache_sprintf("assuming 0x%X", assumed));
  if (ok && size) qvmerge_touch(ck.resultDest, ck.resultDest + size - 1);
  return ok && !counted;
}
