// DWARF byte accessors and growable section buffers.
//
// Every multi-byte value, LEB128 number, string and section offset the
// DWARF encoders write, and the dumpers read, goes through the current
// accessor table (dwarf_set_accessors); the default table follows the
// converter's byte order (-b) and converts offsets one to one.  A
// dwarf_section owns one growable buffer, kept until the process ends;
// every put keeps at least realloc_threshold bytes free before it writes.
// An internal inconsistency (a put to a section never initialised, a read
// width other than 1, 2, 4 or 8) is fatal 1521.
#pragma once
#include <cstddef>
#include <cstdint>

struct dwarf_accessor_table {
  uint64_t (*get1)(const uint8_t *p);
  uint8_t *(*put1)(uint8_t *p, uint64_t v);
  uint64_t (*get2)(const uint8_t *p);
  uint8_t *(*put2)(uint8_t *p, uint64_t v);
  uint64_t (*get4)(const uint8_t *p);
  uint8_t *(*put4)(uint8_t *p, uint64_t v);
  uint64_t (*get8)(const uint8_t *p);
  uint8_t *(*put8)(uint8_t *p, uint64_t v);
  size_t (*copy_string)(uint8_t *dst, const char *s);
  size_t (*put_str)(uint8_t *dst, const char *s);
  size_t (*get_str)(char *dst, const uint8_t *src, size_t size);
  size_t (*get_str_n)(char *dst, const uint8_t *src, size_t size);
  size_t (*strlen_)(const char *s);
  size_t (*strsize)(const uint8_t *s);
  uint64_t (*get_uleb)(const uint8_t **p);
  int64_t (*get_sleb)(const uint8_t **p);
  unsigned (*put_uleb)(uint8_t **p, uint64_t v);
  unsigned (*put_sleb)(uint8_t **p, int64_t v);
  uint64_t (*scale_offset)(uint64_t n);
  uint64_t (*unscale_offset)(uint64_t n);
};

const dwarf_accessor_table *dwarf_default_accessors(void);
void dwarf_set_accessors(const dwarf_accessor_table *table);

// The forwarding functions of the current table.
uint64_t dwarf_get1(const uint8_t *p);
uint64_t dwarf_get2(const uint8_t *p);
uint64_t dwarf_get4(const uint8_t *p);
uint64_t dwarf_get8(const uint8_t *p);
uint8_t *dwarf_put1(uint8_t *p, uint64_t v);
uint8_t *dwarf_put2(uint8_t *p, uint64_t v);
uint8_t *dwarf_put4(uint8_t *p, uint64_t v);
uint8_t *dwarf_put8(uint8_t *p, uint64_t v);
size_t dwarf_get_str(char *dst, const uint8_t *src, size_t size);
size_t dwarf_strsize(const uint8_t *s);
uint64_t dwarf_get_uleb(const uint8_t **p);
int64_t dwarf_get_sleb(const uint8_t **p);
unsigned dwarf_put_uleb(uint8_t **p, uint64_t v);
unsigned dwarf_put_sleb(uint8_t **p, int64_t v);
uint64_t dwarf_scale_offset(uint64_t n);
uint64_t dwarf_unscale_offset(uint64_t n);
// Width 1, 2, 4 or 8; another width is fatal 1521 (get) or writes
// nothing (put).
uint64_t dwarf_get(const uint8_t *p, unsigned width);
uint8_t *dwarf_put(uint8_t *p, uint64_t v, unsigned width);

// Fatal 1521.
[[noreturn]] void dwarf_internal_error(void);

struct dwarf_section {
  uint8_t *ds_start;
  uint64_t ds_alloc_size;
  uint8_t *ds_top;
  uint32_t realloc_threshold;
  uint8_t ds_initialised;
};

void *dwarf_section_alloc_memory(size_t size);
// A section already initialised is left as it is.
void dwarf_section_init(dwarf_section *sec, uint64_t initial_size, uint32_t realloc_threshold);
void dwarf_section_ensure_enough_memory(dwarf_section *sec);
void dwarf_section_ensure_initalisation_and_enough_memory(dwarf_section *sec);
uint64_t dwarf_section_get_offset(const dwarf_section *sec);
uint8_t *dwarf_section_address(const dwarf_section *sec, uint64_t offset);
void dwarf_section_get_data(const dwarf_section *sec, uint8_t **start, uint64_t *size);
size_t dwarf_section_put_string(dwarf_section *sec, const char *s);
size_t dwarf_section_put_u8(dwarf_section *sec, uint64_t v);
size_t dwarf_section_put_u16(dwarf_section *sec, uint64_t v);
size_t dwarf_section_put_u32(dwarf_section *sec, uint64_t v);
size_t dwarf_section_put_u64(dwarf_section *sec, uint64_t v);
size_t dwarf_section_put(dwarf_section *sec, uint64_t v, unsigned width);
size_t dwarf_section_put_uleb(dwarf_section *sec, uint64_t v);
size_t dwarf_section_put_sleb(dwarf_section *sec, int64_t v);
// Leaves n bytes (zero) for a later put_at; the distance advanced.
uint64_t dwarf_section_reserve(dwarf_section *sec, uint64_t n);
size_t dwarf_section_put_at(dwarf_section *sec, uint64_t v, unsigned width, uint64_t offset);
size_t dwarf_section_put_u8_at(dwarf_section *sec, uint64_t v, uint64_t offset);
size_t dwarf_section_put_u16_at(dwarf_section *sec, uint64_t v, uint64_t offset);
