// The 18-series -P target entries.
#include "chipopt18.h"
#include "alert.h"
#include "chipinfo.h"
#include "compat18.h"
#include "debug.h"
#include "strcache.h"
#include "tblptr18.h"
#include "vector.h"
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

// Turns -P arguments into settings in two steps: an argument is cut at its commas into entries,
// with the chip name picked out, and later the entries are applied in order to the shared
// chipopt18 record or to the chip record. Splitting changes no setting, so the entries of several
// arguments can be gathered first. When entries repeat a setting the last one holds, while "sec="
// entries add up in a list.
chipopt18_settings chipopt18;

void chipopt18_reset(void) {
  if (chipopt18.sections) vec_destroy(chipopt18.sections);
  // Value-initialisation zeroes the whole record, so cpSize is 0 until a "cp=" entry sets it. The
  // old list has to be destroyed first because its pointer is lost here.
  chipopt18 = chipopt18_settings();
  chipopt18.sections = vec_newDefault();
}

namespace {
// The whole text as an unsigned number of the given base (0: with base
// prefix); false when it is empty, has a sign, blanks or other characters
// after the number, or does not fit in max.
bool wholeNumber(const char *s, int base, uint64_t max, uint64_t *out) {
  // strtoull itself would skip blanks and accept a sign, turning "-1" into a huge number, so the
  // first character must be a digit.
  if (!isdigit((unsigned char)*s)) return false;
  errno = 0;
  char *end;
  unsigned long long v = strtoull(s, &end, base);
  // On overflow strtoull returns the largest 64-bit value, which a max of UINT64_MAX would let
  // through; only errno tells the two apart.
  if (*end || errno == ERANGE || v > max) return false;
  *out = v;
  return true;
}

bool startsWith(const char *s, const char *prefix) {
  return strncmp(s, prefix, strlen(prefix)) == 0;
}

void addSection(const char *pair) {
  const char *comma = strchr(pair, ',');
  // An empty name or class is refused like a missing comma: "sec=a,," reaches here as "a," and
  // gives the error.
  if (!comma || comma == pair || !comma[1]) {
    alert_num(680);
    return;
  }
  auto *s = (chipopt18_section *)xmalloc(sizeof(chipopt18_section));
  s->name = cache_string(std::string(pair, (size_t)(comma - pair)).c_str());
  s->cls = cache_string(comma + 1);
  if (!chipopt18.sections) chipopt18.sections = vec_newDefault();
  vec_add(chipopt18.sections, s);
}

void apply(chipinfo_t *chip, const char *e) {
  uint64_t v;
  if (startsWith(e, "cp=")) {
    if (!wholeNumber(e + 3, 10, UINT32_MAX, &v)) {
      alert_num(680);
      return;
    }
    chipopt18.cpSize = (uint32_t)v;
    DB_ASSERT(chipopt18.cpSize == 2 || chipopt18.cpSize == 3);
  } else if (startsWith(e, "sec=")) {
    addSection(e + 4);
  } else if (startsWith(e, "KELVO=")) {
    if (!wholeNumber(e + 6, 10, INT32_MAX, &v)) {
      alert_num(680);
      return;
    }
    chipopt18.debugger = (int32_t)v;
    chipopt18.debuggerGiven = true;
  } else if (startsWith(e, "errata=")) {
    if (!wholeNumber(e + 7, 0, UINT64_MAX, &v)) {
      alert_num(680);
      return;
    }
    chipopt18.errata = v;
  } else if (startsWith(e, "ramsize=") || startsWith(e, "romsize=")) {
    bool ram = e[1] == 'a';
    // A ROM size may be one more than 32 bits hold, since what must fit in romtop is the last
    // address: 0x20000 gives 0x1FFFF.
    if (!wholeNumber(e + 8, 0, ram ? UINT32_MAX : (uint64_t)UINT32_MAX + 1, &v)) {
      alert_num(680);
      return;
    }
    DB_ASSERT(chip != nullptr);
    if (!chip) return;
    if (ram) {
      chip->ramsize = (uint32_t)v;
    } else {
      chip->romsize = v;
      chip->romtop = v ? (uint32_t)(v - 1) : 0;
    }
  } else if (strcmp(e, "ptr") == 0) {
    chipopt18.fullPointers = true;
  } else {
    alert_num(680);
  }
}
} // namespace

void chipopt18_splitArg(const char *arg, Vector *entries, const char **chip) {
  Vector *pieces = cache_split(arg, ",");
  for (uint32_t i = 0; i < vec_size(pieces); i++) {
    const char *p = (const char *)vec_elementAt(pieces, i);
    if (!*p) continue;
    if (startsWith(p, "KOR")) {
      if (*chip) alert_typeText("F", "chip (%s) redefined by %s", *chip, arg);
      *chip = cache_string(p + 3);
    } else if (startsWith(p, "sec=") && i + 1 < vec_size(pieces)) {
      // The increment consumes the class piece, so that it does not become an entry of its own.
      vec_add(entries, (void *)cache_sprintf("%s,%s", p, (const char *)vec_elementAt(pieces, ++i)));
    } else {
      vec_add(entries, (void *)p);
    }
  }
  // Only the vector is given up here; the entries still point at the strings of its pieces, which
  // must outlive it.
  vec_destroy(pieces);
}

void applyChipOptions(chipinfo_t *chip, const char *const *entries, uint32_t n) {
  for (uint32_t i = 0; i < n; i++)
    apply(chip, entries[i]);
  // The program's table-pointer evidence starts afresh over the chip's
  // memory sizes as the entries left them.
  if (chip) tblptr18_reset({chip->romtop, chip->ramsize, compat18_legacyMode(), chipopt18.cpSize});
}
