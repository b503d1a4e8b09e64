// The small DWARF tables: location expressions and lists (.debug_loc),
// range lists (.debug_ranges), the address-range table (.debug_aranges)
// and the public names (.debug_pubnames).
#include <cstdlib>

#include "alert.h"
#include "dbtrace.h"
#include "dwarf.h"
#include "dwarfenc.h"
#include "model.h"
#include "sdb.h"

// Builds four small DWARF tables, each appended to its own file-level section that an init call
// sets up and a get_data call hands out. Location and range lists are written whole by one call,
// which returns the list's start as an unscaled offset. The address-range and public-name tables
// are built per unit: start, add, then finish, which fills in the lengths left open and frees the
// handle. Additions go to the end of the shared section, so one unit must be finished before the
// next one of the same table is started.
struct dwarf_aranges_unit {
  uint64_t offset;
};
struct dwarf_pubnames_unit {
  uint64_t offset, info_offset;
  // Stays false until the first name arrives, so a unit without names leaves no bytes in the
  // table.
  bool created_header;
};

namespace {
dwarf_section locSec, rangesSec, arangesSec, pubnamesSec;
uint8_t locAddressSize = 4, rangesAddressSize = 4;

// Size 2 gives 0xFFFF and size 4 gives 0xFFFFFFFF. Size 8 is taken apart because shifting a 64-bit
// value by 64 is undefined.
uint64_t largest(uint8_t size) {
  return size >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * size)) - 1;
}
} // namespace

// ---- locations ----

void dwarf_loc_init(uint8_t address_size) {
  dwarf_section_init(&locSec, 64, 20);
  locAddressSize = address_size;
}

void dwarf_loc_get_data(uint8_t **start, uint64_t *size) {
  dwarf_section_get_data(&locSec, start, size);
}

// Writes a two-byte length and then the expression. The length is known only afterwards, so its
// place is reserved and patched. It counts the expression alone, while the return value includes
// the two length bytes: register 5 gives the byte 0x55, length 1, result 3.
size_t dwarf_loc_put_block2_location(dwarf_section *sec, const sdb_location *loc,
                                     uint8_t address_size) {
  dwarf_section_ensure_initalisation_and_enough_memory(sec);
  uint64_t lenAt = dwarf_section_get_offset(sec);
  dwarf_section_reserve(sec, 2);
  size_t n = 0;
  if (loc->kind == LOC_REGISTER) {
    // Registers 0 to 30 fit in the one-byte opcodes 0x50 to 0x6E; higher ones need DW_OP_regx and
    // a ULEB number, so 31 becomes 0x90 0x1F.
    if (loc->value <= 30) {
      n += dwarf_section_put_u8(sec, 0x50 + loc->value);
    } else {
      n += dwarf_section_put_u8(sec, 0x90);
      n += dwarf_section_put_uleb(sec, loc->value);
    }
  } else if (loc->kind == LOC_FRAME) {
    n += dwarf_section_put_u8(sec, 0x91);
    // The low 32 bits are taken as signed before widening, so 0xFFFFFFFC is stored as frame offset
    // -4 and not as a huge positive one.
    n += dwarf_section_put_sleb(sec, int64_t(int32_t(uint32_t(loc->value))));
  } else {
    n += dwarf_section_put_u8(sec, 0x03);
    n += dwarf_section_put(sec, loc->value, address_size);
  }
  dwarf_section_put_u16_at(sec, n, lenAt);
  return n + 2;
}

uint32_t dwarf_loc_add_list(const std::vector<sdb_location> &locs) {
  dwarf_section_ensure_initalisation_and_enough_memory(&locSec);
  uint64_t at = dwarf_section_get_offset(&locSec);
  // The largest address followed by 0 is a base address selection entry. It sets the base to 0, so
  // the pairs after it are read as absolute addresses and not relative to the unit.
  dwarf_section_put(&locSec, largest(locAddressSize), locAddressSize);
  dwarf_section_put(&locSec, 0, locAddressSize);
  for (const sdb_location &l : locs) {
    dwarf_section_put(&locSec, l.low, locAddressSize);
    // The high address is inclusive here but exclusive in DWARF: 0x10 to 0x1F is written as 0x10,
    // 0x20.
    dwarf_section_put(&locSec, uint64_t(l.high) + 1, locAddressSize);
    dwarf_loc_put_block2_location(&locSec, &l, locAddressSize);
  }
  // A pair of zeros ends the list; an empty vector still gives the base entry and this end.
  dwarf_section_put(&locSec, 0, locAddressSize);
  dwarf_section_put(&locSec, 0, locAddressSize);
  return uint32_t(dwarf_unscale_offset(at));
}

// ---- ranges ----

void dwarf_ranges_init(uint8_t address_size) {
  dwarf_section_init(&rangesSec, 64, 20);
  rangesAddressSize = address_size;
}

void dwarf_ranges_get_data(uint8_t **start, uint64_t *size) {
  dwarf_section_get_data(&rangesSec, start, size);
}

// Has the layout of a location list without the expressions: base entry, pairs with an exclusive
// end, zero pair. The chain must hold at least one range.
uint32_t dwarf_ranges_add_list(const qvcv_addr_range *chain) {
  DB_ASSERT(chain != NULL);
  dwarf_section_ensure_initalisation_and_enough_memory(&rangesSec);
  uint64_t at = dwarf_section_get_offset(&rangesSec);
  dwarf_section_put(&rangesSec, largest(rangesAddressSize), rangesAddressSize);
  dwarf_section_put(&rangesSec, 0, rangesAddressSize);
  for (const qvcv_addr_range *r = chain; r; r = r->next) {
    dwarf_section_put(&rangesSec, r->low, rangesAddressSize);
    dwarf_section_put(&rangesSec, uint64_t(r->high) + 1, rangesAddressSize);
  }
  dwarf_section_put(&rangesSec, 0, rangesAddressSize);
  dwarf_section_put(&rangesSec, 0, rangesAddressSize);
  return uint32_t(dwarf_unscale_offset(at));
}

// ---- address ranges ----

void dwarf_aranges_init(void) {
  dwarf_section_init(&arangesSec, 512, 128);
}

void dwarf_aranges_get_data(uint8_t **start, uint64_t *size) {
  dwarf_section_get_data(&arangesSec, start, size);
}

dwarf_aranges_unit *dwarf_aranges_start_unit(uint64_t info_offset) {
  dwarf_section_ensure_initalisation_and_enough_memory(&arangesSec);
  auto *u =
      static_cast<dwarf_aranges_unit *>(dwarf_section_alloc_memory(sizeof(dwarf_aranges_unit)));
  u->offset = dwarf_section_get_offset(&arangesSec);
  // Room for the unit length, which dwarf_aranges_finish_unit fills in.
  dwarf_section_reserve(&arangesSec, 4);
  // The table's own version, 2, whatever the version of the other sections.
  dwarf_section_put_u16(&arangesSec, 2);
  dwarf_section_put_u32(&arangesSec, dwarf_unscale_offset(info_offset));
  dwarf_section_put_u8(&arangesSec, 4);
  dwarf_section_put_u8(&arangesSec, 0);
  // The address pairs must start on a multiple of their own size, 8. A unit starting at 0 has a
  // 12-byte header, so 4 zeros bring the first pair to 16. Pairs are 8 bytes, so the next unit
  // starts aligned as well.
  uint64_t pad = 8 - dwarf_section_get_offset(&arangesSec) % 8;
  for (uint64_t i = 0; i < pad; i++)
    dwarf_section_put_u8(&arangesSec, 0);
  return u;
}

void dwarf_aranges_add_range(uint64_t start, uint64_t end) {
  // The end is exclusive: 0x100 to 0x180 is stored as 0x100, 0x80. An empty range is refused,
  // since at address 0 it would look like the closing zero pair.
  DB_ASSERT(end > start);
  dwarf_section_put_u32(&arangesSec, start);
  dwarf_section_put_u32(&arangesSec, end - start);
}

void dwarf_aranges_finish_unit(dwarf_aranges_unit *u) {
  dwarf_section_put_u32(&arangesSec, 0);
  dwarf_section_put_u32(&arangesSec, 0);
  // The length leaves out its own four bytes. One range gives 12 + 4 + 8 + 8 = 32 bytes and a
  // length of 28.
  uint64_t len = dwarf_section_get_offset(&arangesSec) - u->offset - 4;
  dwarf_section_put_at(&arangesSec, dwarf_unscale_offset(len), 4, u->offset);
  free(u);
}

// ---- public names ----

void dwarf_pubnames_init(void) {
  dwarf_section_init(&pubnamesSec, 1024, 128);
}

void dwarf_pubnames_get_data(uint8_t **start, uint64_t *size) {
  dwarf_section_get_data(&pubnamesSec, start, size);
}

dwarf_pubnames_unit *dwarf_pubnames_start_unit(uint64_t info_offset) {
  dwarf_section_ensure_initalisation_and_enough_memory(&pubnamesSec);
  auto *u =
      static_cast<dwarf_pubnames_unit *>(dwarf_section_alloc_memory(sizeof(dwarf_pubnames_unit)));
  *u = {dwarf_section_get_offset(&pubnamesSec), info_offset, false};
  return u;
}

void dwarf_pubnames_add_name(dwarf_pubnames_unit *u, uint64_t die_offset, const char *name) {
  if (!u->created_header) {
    u->created_header = true;
    dwarf_section_reserve(&pubnamesSec, 4);
    dwarf_section_put_u16(&pubnamesSec, 2);
    dwarf_section_put_u32(&pubnamesSec, dwarf_unscale_offset(u->info_offset));
    dwarf_section_reserve(&pubnamesSec, 4);
  }
  dwarf_section_put_u32(&pubnamesSec, die_offset);
  dwarf_section_put_string(&pubnamesSec, name);
}

void dwarf_pubnames_finish_unit(dwarf_pubnames_unit *u, uint64_t info_length) {
  if (u->created_header) {
    // The info length sits after the unit length (4), version (2) and info offset (4), hence 10.
    dwarf_section_put_at(&pubnamesSec, info_length, 4, u->offset + 10);
    // A zero DIE offset ends the names; it must be written before the length is measured.
    dwarf_section_put_u32(&pubnamesSec, 0);
    uint64_t len = dwarf_section_get_offset(&pubnamesSec) - u->offset - 4;
    dwarf_section_put_at(&pubnamesSec, dwarf_unscale_offset(len), 4, u->offset);
  }
  free(u);
}
