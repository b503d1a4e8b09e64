// The .debug_line writer: one program per unit with fixed header
// parameters (line base -15, line range 20, opcode base 10), each row in
// the shortest encoding, guarded by a state machine over the calls.
#include <cstdlib>

#include "alert.h"
#include "dbtrace.h"
#include "dwarfenc.h"

// Builds line number programs in one static section, lineSec, from calls that must come in a fixed
// order. Starting a unit writes the fixed header, then come the directory and file lists, then the
// statement program with its sequences, and finally the finish call, which frees the unit. A
// shared state number moves from 1 to 8 through these stages, and expect() raises an internal
// error when a call arrives out of turn. The two header lengths are left open and patched once the
// bytes they cover exist.
struct dwarf_line_unit {
  uint64_t unit_offset, header_length_offset;
  uint8_t minimum_instruction_length;
  int8_t line_base;
  uint8_t line_range, opcode_base;
};

namespace {

dwarf_section lineSec;
// Operand size of the set-address operation, fixed by dwarf_line_init for the units that follow.
uint8_t addressSize = 4;
int state = 0;

enum : uint8_t { LNS_copy = 1, LNS_advance_pc = 2, LNS_advance_line = 3, LNS_set_file = 4 };
enum : uint8_t { LNS_const_add_pc = 8 };

// Checks the stage and moves on in one step. Calls that may repeat pass the same number twice,
// such as expect(4, 4) for adding files, and leave the stage unchanged.
void expect(int current, int next) {
  if (state != current) {
    DB_TRACEF("%s: Invalid current state: %d, expecting %d", "dwarf_line", state, current);
    dwarf_internal_error();
  }
  state = next;
}

} // namespace

void dwarf_line_init(uint8_t address_size) {
  dwarf_section_init(&lineSec, 2048, 128);
  addressSize = address_size;
  state = 0;
}

void dwarf_line_finalize(uint8_t **start, uint64_t *size) {
  dwarf_section_get_data(&lineSec, start, size);
}

uint64_t dwarf_line_get_offset(void) {
  return dwarf_section_get_offset(&lineSec);
}

dwarf_line_unit *dwarf_line_start_compile_unit_information(uint16_t version,
                                                           uint8_t minimum_instruction_length) {
  // Set directly and not through expect(), so a unit may begin after init (0) as well as after a
  // finished unit (8).
  state = 1;
  if (!minimum_instruction_length) dwarf_internal_error();
  dwarf_section_ensure_initalisation_and_enough_memory(&lineSec);
  auto *u = static_cast<dwarf_line_unit *>(dwarf_section_alloc_memory(sizeof(dwarf_line_unit)));
  *u = {dwarf_line_get_offset(), 0, minimum_instruction_length, -15, 20, 10};
  dwarf_section_reserve(&lineSec, 4);
  dwarf_section_put_u16(&lineSec, version);
  u->header_length_offset = dwarf_line_get_offset();
  dwarf_section_reserve(&lineSec, 4);
  dwarf_section_put_u8(&lineSec, minimum_instruction_length);
  dwarf_section_put_u8(&lineSec, 1);
  dwarf_section_put_u8(&lineSec, uint8_t(u->line_base));
  dwarf_section_put_u8(&lineSec, u->line_range);
  dwarf_section_put_u8(&lineSec, u->opcode_base);
  // Operand counts of opcodes 1 to 9. Their number must stay opcode_base - 1, since a reader takes
  // that many bytes before it looks for the directories.
  static const uint8_t lengths[] = {0, 1, 1, 1, 1, 0, 0, 0, 1};
  for (uint8_t n : lengths)
    dwarf_section_put_uleb(&lineSec, n);
  return u;
}

void dwarf_line_start_include_directories_record(void) {
  expect(1, 2);
}
void dwarf_line_add_include_directory(const char *dir) {
  expect(2, 2);
  dwarf_section_put_string(&lineSec, dir);
}
void dwarf_line_finish_include_directories_record(void) {
  expect(2, 3);
  dwarf_section_put_u8(&lineSec, 0);
}
void dwarf_line_start_file_names_record(void) {
  expect(3, 4);
}
void dwarf_line_add_file_name(const char *name, uint64_t dir, uint64_t time, uint64_t length) {
  expect(4, 4);
  dwarf_section_put_string(&lineSec, name);
  dwarf_section_put_uleb(&lineSec, dir);
  dwarf_section_put_uleb(&lineSec, time);
  dwarf_section_put_uleb(&lineSec, length);
}
void dwarf_line_finish_file_names_record(void) {
  expect(4, 5);
  dwarf_section_put_u8(&lineSec, 0);
}

void dwarf_line_start_statement_program(dwarf_line_unit *u) {
  expect(5, 6);
  // Counts from just behind the length field up to here, so this call must come after the file
  // list is closed and before the first opcode.
  uint64_t len = dwarf_line_get_offset() - (u->header_length_offset + 4);
  dwarf_section_put_at(&lineSec, dwarf_unscale_offset(len), 4, u->header_length_offset);
}

void dwarf_line_set_file(uint64_t file) {
  expect(6, 6);
  dwarf_section_put_u8(&lineSec, LNS_set_file);
  dwarf_section_put_uleb(&lineSec, file);
}

// Sets the absolute address and emits the first row. line_delta is relative to the line register's
// starting value, as nothing here sets a line absolutely.
void dwarf_line_start_sequence(dwarf_line_unit *u, int64_t line_delta, uint64_t address) {
  expect(6, 6);
  dwarf_section_put_u8(&lineSec, 0);
  // The length covers the operation code 2 and the address, so 4-byte addresses give 5.
  dwarf_section_put_u8(&lineSec, uint64_t(addressSize) + 1);
  dwarf_section_put_u8(&lineSec, 2);
  dwarf_section_put(&lineSec, address, addressSize);
  if (line_delta == 0) {
    dwarf_section_put_u8(&lineSec, LNS_copy);
    return;
  }
  // One byte both moves the line and emits the row when the delta lies in -15 to 4. A delta of 3
  // gives 3 + 15 + 10 = 28.
  int64_t special = line_delta - u->line_base + u->opcode_base;
  if (line_delta >= u->line_base && line_delta < u->line_base + u->line_range && special <= 255) {
    dwarf_section_put_u8(&lineSec, uint64_t(special));
    return;
  }
  dwarf_section_put_u8(&lineSec, LNS_advance_line);
  dwarf_section_put_sleb(&lineSec, line_delta);
  dwarf_section_put_u8(&lineSec, LNS_copy);
}

void dwarf_line_advance_line_and_pc(dwarf_line_unit *u, int64_t line_delta,
                                    uint64_t address_delta) {
  expect(6, 6);
  // Address advances are encoded in units of the minimum instruction length, not in bytes.
  uint64_t op = address_delta / u->minimum_instruction_length;
  int64_t l = line_delta;
  const int64_t base = u->line_base, range = u->line_range, opbase = u->opcode_base;
  // A line step outside -15 to 4 fits no special opcode, so it is made separately and the rest
  // goes on with a line step of 0. The row itself is still emitted below.
  if (l != 0 && (l < base || l >= base + range)) {
    dwarf_section_put_u8(&lineSec, LNS_advance_line);
    dwarf_section_put_sleb(&lineSec, l);
    l = 0;
  }
  if (l == 0 && op == 0) {
    dwarf_section_put_u8(&lineSec, LNS_copy);
    return;
  }
  // Longer advances can't fit either short form, and the limit keeps the products below small.
  if (op <= 255) {
    // Line step 2 with address step 3 gives 17 + 60 + 10 = 87, a single byte.
    int64_t special = (l - base) + range * int64_t(op) + opbase;
    if (special <= 255) {
      dwarf_section_put_u8(&lineSec, uint64_t(special));
      return;
    }
    // LNS_const_add_pc advances by the address step of opcode 255, here 245 / 20 = 12, so with a
    // special opcode it reaches steps 12 to 23. Line step 1 and address step 15 would need 326
    // alone, but become LNS_const_add_pc followed by 86.
    uint64_t m = uint64_t(255 - opbase) / uint64_t(range);
    if (op >= m && op < 2 * m) {
      int64_t s2 = (l - base) + range * int64_t(op - m) + opbase;
      if (s2 <= 255) {
        dwarf_section_put_u8(&lineSec, LNS_const_add_pc);
        dwarf_section_put_u8(&lineSec, uint64_t(s2));
        return;
      }
    }
  }
  dwarf_section_put_u8(&lineSec, LNS_advance_pc);
  dwarf_section_put_uleb(&lineSec, op);
  if (l == 0) {
    dwarf_section_put_u8(&lineSec, LNS_copy);
  } else {
    // The address has already moved, so this opcode carries the line step alone. Line step -3
    // gives 22.
    int64_t special = (l - base) + opbase;
    DB_ASSERT(special >= 0 && special <= 255);
    dwarf_section_put_u8(&lineSec, uint64_t(special));
  }
}

// Moves one instruction unit past the last row before ending, because the end address of a
// sequence is the first one outside it.
void dwarf_line_end_sequence(dwarf_line_unit *) {
  expect(6, 6);
  dwarf_section_put_u8(&lineSec, LNS_advance_pc);
  dwarf_section_put_uleb(&lineSec, 1);
  dwarf_section_put_u8(&lineSec, 0);
  dwarf_section_put_u8(&lineSec, 1);
  dwarf_section_put_u8(&lineSec, 1);
}

void dwarf_line_finish_statement_program(void) {
  expect(6, 7);
}

uint64_t dwarf_line_finish_compile_unit_information(dwarf_line_unit *u) {
  expect(7, 8);
  // As in the header, the length leaves out its own four bytes.
  uint64_t len = dwarf_line_get_offset() - u->unit_offset - 4;
  dwarf_section_put_at(&lineSec, dwarf_unscale_offset(len), 4, u->unit_offset);
  uint64_t off = u->unit_offset;
  free(u);
  return off;
}
