// Pointer-target flag sets over one master list of flag records.
#include "ptrflags.h"
#include "chipinfo.h"
#include "dbtrace.h"
#include "ptrgraph.h"
#include "strcache.h"
#include <cstdarg>

#ifdef QV_KOR18
#include "flags18.h"
#endif

namespace {
#ifdef QV_KOR18
ptr_flag fixed_flags[] = {
#define QV_ROW(i)                                                                                  \
  { flags18_named[i].id, flags18_named[i].name }
    QV_ROW(0), QV_ROW(1), QV_ROW(2), QV_ROW(3),  QV_ROW(4),  QV_ROW(5),  QV_ROW(6),
    QV_ROW(7), QV_ROW(8), QV_ROW(9), QV_ROW(10), QV_ROW(11), QV_ROW(12), QV_ROW(13),
#undef QV_ROW
};
#else
// These records have static storage and the master list points straight at them, so their ids
// decide their slots whatever their order here.
ptr_flag fixed_flags[] = {
    {PF_ANYBANK, "ANYBANK"},
    {PF_CODEM, "CODEM"},
    {PF_EEPROM, "EEPROM"},
    {PF_WARNED, "WARNED"},
    {PF_NULL, "NULL"},
    {PF_ABSCONST, "ABSCONST"},
    {PF_SECCONST, "SECCONST"},
    {PF_STACKVAR, "STACKVAR"},
    {PF_INSTRINVAR, "INSTRINVAR"},
    {PF_FUNC, "FUNC"},
    {PF_FAR, "FAR"},
    {PF_COMMON, "COMMON"},
    {PF_LINEAR, "LINEAR"},
    {PF_ROMTARGET, "ROMTARGET"},
    {PF_RAMTARGET, "RAMTARGET"},
};
#endif

// Indexed by flag id, with null in slots no flag uses. Sets hold pointers to these records, so two
// ids whose slots share one record are the same flag to a set.
Vector *master_list;
PtrSet *all_banks;
uint32_t num_banks;

// Null for an id past the end or in an unused slot, which also trips the assertion; callers still
// test the result.
ptr_flag *get_flag(uint32_t id) {
  DB_ASSERT(master_list != nullptr);
  if (!master_list || id >= vec_size(master_list)) return nullptr;
  ptr_flag *f = (ptr_flag *)vec_elementAt(master_list, id);
  DB_ASSERT(f != nullptr);
  return f;
}

// Pads with nulls until the slot exists, then replaces it: with 3 entries and id 5, slots 3, 4 and
// 5 are added as null and slot 5 is set.
void put(uint32_t id, ptr_flag *f) {
  while (vec_size(master_list) <= id)
    vec_add(master_list, nullptr);
  vec_setAt(master_list, f, id);
}

PtrSet *flags_of(const ptr_target *p) {
  DB_ASSERT(p != nullptr);
  DB_ASSERT(p && p->p_flags != nullptr);
  return p ? p->p_flags : nullptr;
}

bool holds(PtrSet *set, uint32_t id) {
  ptr_flag *f = get_flag(id);
  return set && f && ptrset_contains(set, f);
}

void add(PtrSet *set, uint32_t id) {
  DB_ASSERT(set != nullptr);
  if (ptr_flag *f = get_flag(id); f && set) ptrset_add(set, f);
}

// The ids of a list ended by 0, as a set of their records.
PtrSet *list_set(va_list ap) {
  // The caller owns the set. Because 0 ends the list, a flag with id 0 can't be passed this way.
  PtrSet *s = ptrset_new(nullptr);
  for (uint32_t id; (id = va_arg(ap, uint32_t)) != 0;)
    add(s, id);
  return s;
}

// Stops at the first match with the list partly read, so the caller can only end it, not read on.
bool has_any(PtrSet *set, va_list ap) {
  for (uint32_t id; (id = va_arg(ap, uint32_t)) != 0;)
    if (holds(set, id)) return true;
  return false;
}

bool outside(PtrSet *set, va_list ap) {
  DB_ASSERT(set != nullptr);
  if (!set) return false;
  // The work is done on a clone, so the set passed in keeps its flags.
  PtrSet *copy = ptrset_clone(set);
  PtrSet *listed = list_set(ap);
  ptrset_complement(copy, listed);
  bool any = !ptrset_queryEmpty(copy);
  ptrset_destroy(copy);
  ptrset_destroy(listed);
  return any;
}
} // namespace

void ptrflags_initBanks(uint32_t banks) {
  // A second call changes nothing, even with another bank count, until ptrflags_reset clears the
  // list.
  if (master_list) return;
  master_list = vec_newDefault();
  for (ptr_flag &f : fixed_flags) {
    DB_ASSERT(vec_size(master_list) <= f.pf_id || get_flag(f.pf_id) == nullptr);
    put(f.pf_id, &f);
  }
  num_banks = banks;
  all_banks = ptrset_new(nullptr);
#ifdef QV_KOR18
  // one flag per bank
  for (uint32_t b = 0; b < banks; b++) {
    ptr_flag *f = (ptr_flag *)xmalloc(sizeof(ptr_flag));
    f->pf_id = PF_BANK0 + b;
    f->pf_name = cache_sprintf("BANK%u", b);
    put(PF_BANK0 + b, f);
    ptrset_add(all_banks, f);
  }
  return;
#endif
  // Two neighbouring banks share one record placed in both slots, so adding or testing either
  // covers both. With 5 banks, the records start at 0, 2 and 4.
  for (uint32_t b = 0; b < banks; b += 2) {
    ptr_flag *f = (ptr_flag *)xmalloc(sizeof(ptr_flag));
    f->pf_id = PF_BANK0 + b;
    f->pf_name = cache_sprintf("BANK%u/%u", b, b + 1);
    put(PF_BANK0 + b, f);
    ptrset_add(all_banks, f);
    // With an odd count the last bank has no partner: for 5 banks, slot PF_BANK0 + 4 is filled and
    // the one after it is left alone.
    if (b + 1 == banks) break;
    put(PF_BANK0 + b + 1, f);
  }
}

void ptrflags_init(const chipinfo_t *chip) {
#ifdef QV_KOR18
  // 2 to the power of the bank-select bits
  ptrflags_initBanks(flags18_bankCount(chip));
  return;
#endif
  DB_ASSERT(chip && chip->banks > 0);
  ptrflags_initBanks(chip ? chip->banks : 0);
}

// Must run before the banks can be set up again. The next setup allocates new bank records, so
// sets filled earlier still point at the old ones.
void ptrflags_reset(void) {
  if (master_list) vec_destroy(master_list);
  if (all_banks) ptrset_destroy(all_banks);
  master_list = nullptr;
  all_banks = nullptr;
  num_banks = 0;
}

// Unlike get_flag, this asserts nothing, so it can be asked about unused ids or called before
// setup.
const ptr_flag *ptrflags_get(uint32_t id) {
  return master_list && id < vec_size(master_list) ? (ptr_flag *)vec_elementAt(master_list, id)
                                                   : nullptr;
}

PtrSet *ptrflags_newSet(void) {
  return ptrset_new(nullptr);
}

void flags_free(PtrSet *set) {
  DB_ASSERT(set != nullptr);
  if (set) ptrset_destroy(set);
}

void flags_addv(PtrSet *set, ...) {
  va_list ap;
  va_start(ap, set);
  for (uint32_t id; (id = va_arg(ap, uint32_t)) != 0;)
    add(set, id);
  va_end(ap);
}

bool flags_hasAnyv(PtrSet *set, ...) {
  va_list ap;
  va_start(ap, set);
  bool r = has_any(set, ap);
  va_end(ap);
  return r;
}

bool flags_removev(PtrSet *set, ...) {
  va_list ap;
  va_start(ap, set);
  bool r = outside(set, ap);
  va_end(ap);
  return r;
}

// With paired banks, a set holding just the record for banks 0 and 1 passes for either bank's id.
bool flags_isOnly(PtrSet *set, uint32_t id) {
  return set && ptrset_size(set) == 1 && holds(set, id);
}

void ptr_addFlag(ptr_target *p, uint32_t id) {
  add(flags_of(p), id);
}

void ptr_addXFlag(ptr_target *p, uint32_t id) {
  add(p ? p->p_xflags : nullptr, id);
}

void ptr_addXFlags(ptr_target *p, ...) {
  va_list ap;
  va_start(ap, p);
  for (uint32_t id; (id = va_arg(ap, uint32_t)) != 0;)
    add(p ? p->p_xflags : nullptr, id);
  va_end(ap);
}

void ptr_addBank(ptr_target *p, uint32_t bank) {
  add(flags_of(p), PF_BANK0 + bank);
}

// Adds each pair's shared record once; before setup there is nothing to add.
void ptr_addAllBanks(ptr_target *p) {
  if (PtrSet *s = flags_of(p); s && all_banks) ptrset_union(s, all_banks);
}

void ptr_setFlag(ptr_target *p, uint32_t id) {
  if (PtrSet *s = flags_of(p)) {
    // Emptying first makes this a replacement; an id with no record leaves the set empty.
    ptrset_empty(s);
    add(s, id);
  }
}

// Leaves p_xflags alone, and accepts a null target or set without asserting.
void ptr_clearFlags(ptr_target *p) {
  if (p && p->p_flags) ptrset_empty(p->p_flags);
}

bool ptr_hasFlag(const ptr_target *p, uint32_t id) {
  return holds(flags_of(p), id);
}

bool ptr_hasXFlag(const ptr_target *p, uint32_t id) {
  return holds(p ? p->p_xflags : nullptr, id);
}

bool ptr_hasAnyFlags(const ptr_target *p, ...) {
  va_list ap;
  va_start(ap, p);
  bool r = has_any(flags_of(p), ap);
  va_end(ap);
  return r;
}

bool ptr_hasBank(const ptr_target *p, uint32_t bank) {
  return holds(flags_of(p), PF_BANK0 + bank);
}

bool ptr_anyBank(const ptr_target *p) {
  for (uint32_t n = 0; n < num_banks; n++)
    if (ptr_hasBank(p, n)) return true;
  return false;
}

uint32_t ptr_bankCount(const ptr_target *p) {
  uint32_t count = 0;
#ifdef QV_KOR18
  const uint32_t step = 1; // a flag per bank
#else
  const uint32_t step = 2; // a flag per pair of banks
#endif
  // Stepping by one over paired banks would count each shared record twice. With 5 banks it tests
  // 0, 2 and 4, giving at most 3.
  for (uint32_t n = 0; n < num_banks; n += step)
    if (ptr_hasBank(p, n)) count++;
  return count;
}

bool ptr_isOnlyBank(const ptr_target *p, uint32_t id) {
  PtrSet *s = flags_of(p);
  if (!s || ptrset_queryEmpty(s)) return false;
  return !(ptrset_size(s) == 1 && holds(s, id));
}

bool ptr_flagsWithin(const ptr_target *p, ...) {
  va_list ap;
  va_start(ap, p);
  bool r = outside(flags_of(p), ap);
  va_end(ap);
  return r;
}

bool ptr_isOnlyFlag(const ptr_target *p, uint32_t id) {
  return flags_isOnly(flags_of(p), id);
}

// Compares bank flags only, so targets differing in other flags still match, as do two with no
// bank flags.
bool ptr_flagsCompatible(const ptr_target *a, const ptr_target *b) {
  DB_ASSERT(a != nullptr);
  DB_ASSERT(b != nullptr);
  for (uint32_t n = 0; n < num_banks; n++)
    if (ptr_hasBank(a, n) != ptr_hasBank(b, n)) return false;
  return true;
}

// Builds a new set from the listed ids and narrows that, leaving the target's own flags untouched;
// the caller must free the result.
PtrSet *ptr_commonFlags(const ptr_target *p, ...) {
  va_list ap;
  va_start(ap, p);
  PtrSet *r = list_set(ap);
  va_end(ap);
  if (PtrSet *s = flags_of(p)) ptrset_intersect(r, s);
  return r;
}
