// Core special-function-register table and the operand tests over it.
#include "sfr18.h"
#include "alert.h"
#include "chipinfo.h"
#include "dbtrace.h"
#include "hash.h"
#include <initializer_list>

// Classifies file-register operands by looking up their absolute address among the core registers
// of the selected chip. sfr_init fills in the addresses from the chip and indexes the rows it
// found; it has to run before any lookup, since the table, index and chip pointer are shared
// static state. An operand test then goes from value to address to row id, and decides by
// comparing that id with fixed ids or ranges.
struct sfr_row {
  uint32_t id;
  const char *name;
  int64_t addr;
};

// Order matters: sfr_address indexes by id - 1, and the range tests need the latches and each
// FSR's five indirect registers to stay consecutive. The extra last row ends the loop in sfr_init.
static sfr_row rows[SFR_COUNT + 1] = {
    {1, "tosu", 0},      {2, "tosh", 0},
    {3, "tosl", 0},      {4, "stkptr", 0},
    {5, "pclatu", 0},    {6, "pclath", 0},
    {7, "pcl", 0},       {8, "tblptru", 0},
    {9, "tblptrh", 0},   {10, "tblptrl", 0},
    {11, "tablat", 0},   {12, "prodh", 0},
    {13, "prodl", 0},    {14, "indf0", 0},
    {15, "postinc0", 0}, {16, "postdec0", 0},
    {17, "preinc0", 0},  {18, "plusw0", 0},
    {19, "fsr0h", 0},    {20, "fsr0l", 0},
    {21, "wreg", 0},     {22, "indf1", 0},
    {23, "postinc1", 0}, {24, "postdec1", 0},
    {25, "preinc1", 0},  {26, "plusw1", 0},
    {27, "fsr1h", 0},    {28, "fsr1l", 0},
    {29, "bsr", 0},      {30, "indf2", 0},
    {31, "postinc2", 0}, {32, "postdec2", 0},
    {33, "preinc2", 0},  {34, "plusw2", 0},
    {35, "fsr2h", 0},    {36, "fsr2l", 0},
    {37, "status", 0},   {0xFFFFFFFFu, nullptr, 0},
};

static HashTable *sfrtab;
static bool sfrs_initialized;
static chipinfo_t *sfr_chip;

// Addresses are the keys themselves.
static uint32_t addr_hash(const void *k) {
  return (uint32_t)(uintptr_t)k;
}
static int addr_cmp(const void *a, const void *b) {
  // Zero means equal, as with strcmp.
  return a != b;
}

void sfr_init(chipinfo_t *chip) {
  if (sfrs_initialized) return;
  sfr_chip = chip;
  sfrtab = hash_new(43, addr_hash, addr_cmp);
  for (sfr_row *sp = rows; sp->id != 0xFFFFFFFFu; sp++) {
    sfr_rec *r = chip ? chip_findSFR(chip, sp->name) : nullptr;
    // A register not found stays out of the index, so its placeholder address 0 cannot match an
    // operand at address 0.
    if (!r) continue;
    sp->addr = r->sfr_address;
    DB_TRACEF("%s: sp->addr = 0x%lX", sp->name, (unsigned long)sp->addr);
    DB_ASSERT(!hash_haskey(sfrtab, (const void *)sp->addr));
    hash_insert(sfrtab, (const void *)(uintptr_t)sp->addr, sp);
  }
  sfrs_initialized = true;
}

static const sfr_row *row_at(int64_t addr) {
  DB_ASSERT(sfrs_initialized);
  if (addr < 0 || !sfrtab) return nullptr;
  return (const sfr_row *)hash_get(sfrtab, (const void *)(uintptr_t)addr);
}

// The address of an absolute, non-negative value, or -1.
static int64_t abs_addr(const asm_value *v) {
  // Zero is a valid address, so -1 stands for "none"; a null value gives it too.
  return v && v->v_rtype == VK_ABS && v->v_offs >= 0 ? v->v_offs : -1;
}

static bool access_sfr(int64_t addr) {
  // The bound is checked before the cast, which would otherwise cut 0x100000F80 down to 0xF80.
  return sfr_chip && addr <= 0xFFFFFFFF && chip_inAccessSFR(sfr_chip, (uint32_t)addr);
}

int sfr_id_of(const asm_value *v) {
  int64_t a = abs_addr(v);
  if (a < 0) return 0;
  if (const sfr_row *r = row_at(a)) return (int)r->id;
  return access_sfr(a) ? -1 : 0;
}

int64_t sfr_address(int id) {
  DB_ASSERT(sfrs_initialized);
  return id >= 1 && id <= SFR_COUNT ? rows[id - 1].addr : 0;
}

const char *sfr_name_at(int64_t address) {
  const sfr_row *r = row_at(address);
  return r ? r->name : nullptr;
}

// The row id of a classifiable value, or 0.
static int core_id(const asm_value *v) {
  int id = sfr_id_of(v);
  // Folds the -1 of an access-bank SFR without a row into 0, so the tests below see only real row
  // ids.
  return id > 0 ? id : 0;
}

// Offset 0 to 4 within the five indirect registers of an FSR, or -1.
static int indirect_slot(int id) {
  for (int base : {SFR_INDF0, SFR_INDF1, SFR_INDF2})
    if (id >= base && id <= base + 4) return id - base;
  return -1;
}

int fsr_of(const asm_value *v, bool indexed) {
  int id = core_id(v);
  // For example, postdec1 has id 24: its slot is 24 - 22 = 2, and 24 lies between 22 and 30, so
  // the result is 2.
  if (indirect_slot(id) >= 0) return id < SFR_INDF1 ? 1 : id < SFR_INDF2 ? 2 : 3;
  return indexed ? 3 : 0;
}

bool is_indirect(const asm_value *v, bool indexed) {
  return fsr_of(v, indexed) != 0;
}
bool is_wreg(const asm_value *v) {
  return core_id(v) == SFR_WREG;
}
bool is_status(const asm_value *v) {
  return core_id(v) == SFR_STATUS;
}
bool is_bsr(const asm_value *v) {
  return core_id(v) == SFR_BSR;
}
bool is_pclatch(const asm_value *v) {
  int id = core_id(v);
  return id >= SFR_PCLATU && id <= SFR_PCL;
}
bool is_postinc(const asm_value *v) {
  return indirect_slot(core_id(v)) == 1;
}
bool is_postdec(const asm_value *v) {
  return indirect_slot(core_id(v)) == 2;
}
bool is_preinc(const asm_value *v) {
  return indirect_slot(core_id(v)) == 3;
}
bool is_plusw(const asm_value *v) {
  return indirect_slot(core_id(v)) == 4;
}
bool is_known_sfr(const asm_value *v) {
  // Uses sfr_id_of directly because -1 must count as known here.
  return sfr_id_of(v) != 0;
}
