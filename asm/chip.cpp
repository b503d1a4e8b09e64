// Target chip queries and psect predicates.  Every chip-dependent decision
// of the assembler asks here, never the chip record directly.
#include "chip.h"
#include "alert.h"
#include "chipinfo.h"
#include "debug.h"
#include "memspace.h"
#include "strcache.h"
#include "symbols.h"
#include "vector.h"
#include <cstdlib>
#include <cstring>

// Answers questions about one selected chip record, held in a file-wide pointer that chip_select
// sets, so the selection has to come first. With none selected, have_chip raises 814 and its
// caller falls back to a neutral answer. Page figures also depend on chip_opts, which is read
// afresh on each call, while the bank bits are cached until the next selection. The code coverage
// flag is separate state, set as psects are tested.
chip_settings chip_opts;

static chipinfo_t *chip_sel;
static uint32_t chip_bankbits_cache;
static bool chip_codecov;

void chip_select(chipinfo_t *ci) {
  chip_sel = ci;
  // Zero marks the cache as empty, so chip_bankbits works the figure out again for the new chip.
  chip_bankbits_cache = 0;
}

chipinfo_t *chip_selected(void) {
  return chip_sel;
}

// No chip: 814 at most once per source position.
static bool have_chip(void) {
  if (chip_sel) return true;
  alert_numOnceNoLine(814);
  return false;
}

bool isKOR12(void) {
  // The argument picks the overload that takes a chip record, so this does not call itself; &&
  // keeps a null chip from reaching it.
  return have_chip() && ::isKOR12(chip_sel);
}
bool isKOR12E(void) {
  return have_chip() && ::isKOR12E(chip_sel);
}
bool isKOR12IE(void) {
  return have_chip() && ::isKOR12IE(chip_sel);
}
bool isAnyKOR12(void) {
  return have_chip() && ::isAnyKOR12(chip_sel);
}
bool isKOR14(void) {
  return have_chip() && ::isKOR14(chip_sel);
}
bool isKOR14E(void) {
  return have_chip() && ::isKOR14E(chip_sel);
}
bool isEnhancedKOR14(void) {
  return have_chip() && ::isEnhancedKOR14(chip_sel);
}
bool isAnyKOR14(void) {
  return have_chip() && ::isAnyKOR14(chip_sel);
}
bool chip_archIs(uint32_t mask) {
  return have_chip() && ::chip_archIs(chip_sel, mask);
}

uint32_t chip_archcode(void) {
  return have_chip() && chip_sel->arch ? chip_sel->arch->code : 0;
}

const char *chip_name(void) {
  return have_chip() ? chip_sel->c_name : "none";
}

// Gives the bare name unless xident is set; then three fields, name:arch:ISA=STD or ISA=XINST,
// where an architecture with code 0 or without a name reads "none".
const char *machine_ident(void) {
  if (!have_chip()) return "none";
  const char *name = chip_opts.ident_name ? chip_opts.ident_name : chip_sel->c_name;
  if (!chip_opts.xident) return name;
  uint32_t code = chip_sel->arch ? chip_sel->arch->code : 0;
  const char *arch = code ? chipinfo_archName(code) : "none";
  const char *s =
      cache_sprintf("%s:%s:ISA=%s", name, arch ? arch : "none", chip_opts.xinst ? "XINST" : "STD");
  if (db_assertMode && strlen(s) >= 512) db_assert("strlen(s) < CODEBUF", __FILE__, __LINE__);
  return s;
}

// Counts the bits needed to write n: 0 gives 0, 7 gives 3, 8 gives 4.
static uint32_t sigbits(uint64_t n) {
  uint32_t b = 0;
  while (n) {
    b++;
    n >>= 1;
  }
  return b;
}

uint32_t chip_pagebits(void) {
  if (!have_chip() || chip_sel->pagesize == 0) return 0;
  uint64_t r = chip_sel->romsize > chip_opts.min_rom ? chip_sel->romsize : chip_opts.min_rom;
  if (r == 0) return 0;
  // The highest page number, not the page count: 8192 words in pages of 2048 give 8191 / 2048 = 3,
  // hence 2 bits, and a single page gives 0 bits.
  uint32_t n = (uint32_t)((uint32_t)(r - 1) / chip_sel->pagesize);
  return sigbits(n);
}

// Works in bytes, two per word. With pages of 2048 words full is 4096 and minimum 512: a smallest
// free range of 1024 words gives 2048, which is returned. A range of 100 words gives 200, below
// the minimum, so it is taken off the page instead: 3896, or 3584 with tulo, whose 512 is larger.
uint32_t page_limit(void) {
  uint32_t full = 2, minimum = 2;
  if (have_chip()) {
    full = 2 * chip_sel->pagesize;
    minimum = full < 512 ? full : 512;
  }
  uint32_t reserve = chip_opts.tulo ? 512 : 0;
  if (chip_opts.tulo && db_assertMode && !(reserve <= minimum))
    db_assert("tulo_size <= minimum", __FILE__, __LINE__);
  uint32_t s = 0;
  if (chip_opts.program_memory) {
    const discrete_range *r = class_smallest_free(chip_opts.program_memory);
    // hi is the last word of the range, not one past it, hence the extra 2 bytes.
    if (r) s = 2 * (r->hi - r->lo) + 2;
  }
  if (s >= minimum) return s < full ? s : full;
  uint32_t cut = reserve > s ? reserve : s;
  return cut > full ? 0 : full - cut;
}

// Works as a mask only for a page size that is a power of two: 2048 gives 0x7FF.
uint32_t chip_pagemask(void) {
  return have_chip() && chip_sel->pagesize ? chip_sel->pagesize - 1 : 0;
}

uint32_t chip_wordmask(void) {
  if (!chip_sel) {
    alert_numOnceNoLine(814);
    return 0;
  }
  return ::isAnyKOR14(chip_sel) ? 0x3FFF : 0xFFF;
}

uint32_t chip_bankbits(void) {
  if (!have_chip()) return 0;
  // A bank size of 128 gives sigbits(127) = 7. A result of 0 looks like an empty cache and is
  // worked out again on the next call.
  if (chip_bankbits_cache == 0) {
    chip_bankbits_cache = chip_sel->banksize ? sigbits(chip_sel->banksize - 1) : 0;
    if (db_assertMode && chip_bankbits_cache == 0) db_assert("bits != 0", __FILE__, __LINE__);
  }
  return chip_bankbits_cache;
}

uint32_t chip_banks(void) {
  return have_chip() ? chip_sel->banks : 0;
}
uint32_t chip_bankselbits(void) {
  return have_chip() ? chip_sel->bankselbits : 0;
}

bool is_useridmem(uint64_t addr) {
  return have_chip() && chip_inIDLOC(chip_sel, (uint32_t)addr);
}
bool is_configmem(uint64_t addr) {
  return have_chip() && chip_inCONFIG(chip_sel, (uint32_t)addr);
}

static bool prog_layout_of(const prog_spec *spec, uint32_t *n, uint32_t *d, uint32_t *a) {
  if (db_assertMode) {
    if (!n) db_assert("numcregs != NULL", __FILE__, __LINE__);
    if (!d) db_assert("delta != NULL", __FILE__, __LINE__);
    if (!a) db_assert("alignment != NULL", __FILE__, __LINE__);
  }
  // When the chip defines no layout the three outputs are left untouched, so callers must look at
  // the result first.
  if (!spec->programming.defined || !n || !d || !a) return false;
  *n = spec->programming.numcregs;
  *d = spec->programming.delta;
  *a = spec->programming.alignment;
  return true;
}

bool chip_idlocprog(uint32_t *n, uint32_t *d, uint32_t *a) {
  return have_chip() && prog_layout_of(&chip_sel->idloc, n, d, a);
}

bool chip_configprog(uint32_t *n, uint32_t *d, uint32_t *a) {
  return have_chip() && prog_layout_of(&chip_sel->config, n, d, a);
}

// Not a pure test: a match also sets chip_codecov, so codecov_in_use answers true only after such
// a psect has passed through here.
bool is_codecov_psect(asm_symbol *p) {
  if (!p) return false;
  bool yes = (p->s_flags & S_NOTE) &&
             (strcmp(p->s_name, "codecov_info") == 0 || strcmp(p->s_name, "codecov_info_hdr") == 0);
  if (yes) chip_codecov = true;
  return yes;
}

bool codecov_in_use(void) {
  return chip_codecov;
}

// An address at or above linearbase is already linear and names itself; a lower one is banked and
// is converted. After 849 *name_at is not written.
Vector *chip_dlabs_ranges(uint64_t linear, uint64_t size, uint64_t *name_at) {
  if (!have_chip() || !::isEnhancedKOR14(chip_sel)) {
    alert_num(849);
    return nullptr;
  }
  Vector *pieces = chip_linearRangeToBanked(chip_sel, (uint32_t)linear, (uint32_t)size);
  // An empty vector stands for "no pieces", which keeps null for the 849 case alone.
  if (!pieces) pieces = vec_newDefault();
  *name_at =
      linear >= chip_sel->linearbase ? linear : chip_bankedToLinear(chip_sel, (uint32_t)linear);
  return pieces;
}

void chip_free_ranges(Vector *ranges) {
  if (!ranges) return;
  for (uint32_t i = 0; i < vec_size(ranges); i++)
    free(vec_elementAt(ranges, i));
  vec_destroy(ranges);
}
