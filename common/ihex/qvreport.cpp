// The two views of the finished image that end the log: the memory-usage
// report (address ranges grouped by the kind of argument that wrote them)
// and the hex memory map (one cell per byte, keyed by that argument).
// Both read the note of each byte and cover the touched range.
#include <cstdlib>
#include <cstring>

#include "ihex/qvmerge.h"
#include "strcache.h"
#include "vector.h"

#define qvm qvmerge_engine

enum { OWNER_NONE = 20, KINDS = 21 };

static const char *usageName(uint32_t id) {
  switch (id) {
  case ARGT_INFILE:
    return "Intel Hex-file";
  case ARGT_CK:
    return "Stored checksum result";
  case ARGT_DELETE:
    return "Find & delete opcode";
  case ARGT_REPLACE:
    return "Find & replace opcode";
  case ARGT_SERIAL:
    return "Stored serial code";
  case ARGT_STRING:
    return "Stored ASCII string";
  case ARGT_STRPACK:
    return "Packed ASCII string";
  case ARGT_FILL:
    return "Filled ROM";
  case OWNER_NONE:
    return "Unused";
  default:
    return nullptr;
  }
}

struct LegendRow {
  uint32_t id;
  const char *name;     // padded to 22 characters
  const char *key;      // printf format with the counter
  const char *trailKey; // key of trailing code bytes, or null
};

static const LegendRow legendRows[] = {
    {ARGT_INFILE, "Intel Hex-file        ", "H%u", nullptr},
    {ARGT_CK, "Stored checksum result", "C%u", "T%u"},
    {ARGT_DELETE, "Find & delete opcode  ", "X%u", nullptr},
    {ARGT_REPLACE, "Find & replace opcode ", "R%u", nullptr},
    {ARGT_SERIAL, "Stored serial code    ", "S%u", nullptr},
    {ARGT_STRING, "Stored ASCII string   ", "A%u", "B%u"},
    {ARGT_STRPACK, "Packed ASCII string   ", "P%u", nullptr},
    {ARGT_FILL, "Filled ROM            ", "F%u", nullptr},
};

static const LegendRow *legendFor(uint32_t id) {
  for (const LegendRow &r : legendRows)
    if (r.id == id) return &r;
  return nullptr;
}

static hex_mem *mem(void) {
  return qvm.image ? qvm.image->mem : nullptr;
}

bool prMemUsage(void) {
  if (qvm.log.findHeader) logPrintf("\n");
  logPrintf("### Memory Usage ###\n");
  Vector *rows[KINDS] = {};
  for (uint32_t i = 0; i < KINDS; i++)
    rows[i] = vec_new(4);
  uint64_t low = qvm.touched.low, high = qvm.touched.high;
  if (low > 0) vec_add(rows[OWNER_NONE], cache_sprintf("%lXh - %lXh\n", (uint64_t)0, low - 1));
  if (!qvm.touched.empty && mem()) {
    for (uint64_t a = low; a <= high;) {
      const qvmerge_arg *owner = (const qvmerge_arg *)hex_getNote(mem(), a);
      uint64_t e = hex_findNoteRange(mem(), a, high);
      const char *range = cache_sprintf("%lXh - %lXh", a, e);
      uint32_t id = owner && owner->id < KINDS ? owner->id : (uint32_t)OWNER_NONE;
      vec_add(rows[id], owner ? cache_sprintf("%s\t\t(%s)\n", range, owner->str)
                              : cache_sprintf("%s\n", range));
      if (e == high) break;
      a = e + 1;
    }
  }
  for (uint32_t id = 0; id < KINDS; id++) {
    const char *name = usageName(id);
    if (name && vec_size(rows[id])) {
      logPrintf(" %s ranges:\n", name);
      for (uint32_t k = 0, n = vec_size(rows[id]); k < n; k++)
        logPrintf("  %s", (const char *)vec_elementAt(rows[id], k));
    }
    vec_destroy(rows[id]);
  }
  logPrintf("\n");
  return true;
}

// The key of the byte at a: its owner's key, the owner's trailing key on a
// trailing code byte of a checksum or string, "--" without an owner.
static const char *cellKey(uint64_t a) {
  const qvmerge_arg *o = (const qvmerge_arg *)hex_getNote(mem(), a);
  if (!o) return "--";
  if (o->trailKey) {
    if (o->id == ARGT_CK && o->checksum.applied && ckspec_isCodeAddress(&o->checksum.done, a))
      return o->trailKey;
    if (o->id == ARGT_STRING && o->string.applied && stringspec_isCodeAddress(&o->string.done, a))
      return o->trailKey;
  }
  return o->key;
}

bool prMemMap(void) {
  logPrintf("### Hex Memory Map ###\n Legend:\n");
  logPrintf("  %s = %s\n", "--", "Unused memory");
  unsigned counters[KINDS] = {};
  size_t keyWidth = 2;
  for (uint32_t i = 0, n = vec_size(qvm.args); i < n; i++) {
    qvmerge_arg *a = (qvmerge_arg *)vec_elementAt(qvm.args, i);
    const LegendRow *row = legendFor(a->id);
    a->key = a->trailKey = nullptr;
    if (!row) continue;
    unsigned c = ++counters[a->id];
    a->key = cache_sprintf(row->key, c);
    logPrintf("  %s = %s (%s)\n", a->key, row->name, a->str);
    if (strlen(a->key) > keyWidth) keyWidth = strlen(a->key);
    bool trailing = (a->id == ARGT_CK && cb_count(a->checksum.spec->codes)) ||
                    (a->id == ARGT_STRING && cb_count(a->string.spec->codes));
    if (row->trailKey && trailing) {
      a->trailKey = cache_sprintf(row->trailKey, c);
      logPrintf("  %s = Trailing code          (%s)\n", a->trailKey, a->str);
    }
  }
  uint32_t w = qvm.image ? hex_getMaxRecordLength(qvm.image) : 16;
  if (w == 0) w = 16;
  int d = 2 * (int)(qvm.output.format ? qvm.output.format->addressBytes : 4);
  // Header: cells as wide as the widest key.
  const char *header = cache_sprintf("%*s |", d, "");
  for (uint32_t c = 0; c < w; c++)
    header = cache_concat(header, cache_sprintf(" %-*s", (int)keyWidth, cache_sprintf("%02X", c)));
  size_t hlen = strlen(header);
  char *dashes = (char *)malloc(hlen + 2);
  memset(dashes, '-', hlen);
  dashes[hlen] = '\n';
  dashes[hlen + 1] = '\0';
  logPrintf("%s", dashes);
  logPrintf("%s\n", header);
  if (!qvm.touched.empty && mem()) {
    uint64_t low = qvm.touched.low, high = qvm.touched.high;
    uint64_t row = low - low % w;
    uint64_t lastRow = high - high % w;
    bool separator = true;
    for (;;) {
      // Rows without an owned byte are jumped over as a whole, with one
      // separator line for the gap.
      uint64_t rowEnd = row + (w - 1);
      if (!hex_getNote(mem(), row)) {
        uint64_t e = hex_findNoteRange(mem(), row, high);
        if (e >= rowEnd) {
          if (e >= high) break;
          separator = true;
          row = (e + 1) - (e + 1) % w;
          if (row > lastRow) break;
          continue;
        }
      }
      if (separator) logPrintf("%s", dashes);
      separator = false;
      logPrintf("%.*lX |", d, row);
      for (uint32_t c = 0; c < w; c++) {
        uint64_t a = row + c;
        const char *k = cellKey(a);
        if (!k) {
          free(dashes);
          return false;
        }
        logPrintf(" %-*s", (int)keyWidth, k);
      }
      logPrintf("\n");
      if (row >= lastRow) break;
      row += w;
    }
  }
  free(dashes);
  return true;
}
