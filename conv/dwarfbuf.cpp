// DWARF byte accessors and section buffers (see dwarfbuf.h).
#include "dwarfbuf.h"

#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "dbtrace.h"
#include "encode.h"

namespace {

// Routes reads and writes of DWARF values through a replaceable table of functions and builds
// section contents in memory on top of it. The small functions here fill the default table,
// current points to the table in use, and the public accessors forward to it. The section
// functions append at ds_top after making sure that enough zeroed room is free, so a section must
// be initialised before its first put. A put may move the buffer, which ends the life of pointers
// taken from it earlier; offsets stay good.
uint64_t g1(const uint8_t *p) {
  return *p;
}
uint8_t *p1(uint8_t *p, uint64_t v) {
  *p = uint8_t(v);
  return p + 1;
}
uint64_t g2(const uint8_t *p) {
  return get16(p);
}
uint8_t *p2(uint8_t *p, uint64_t v) {
  return put16(p, uint16_t(v));
}
uint64_t g4(const uint8_t *p) {
  return get32(p);
}
uint8_t *p4(uint8_t *p, uint64_t v) {
  return put32(p, uint32_t(v));
}
uint64_t g8(const uint8_t *p) {
  return get64(p);
}
uint8_t *p8(uint8_t *p, uint64_t v) {
  return put64(p, v);
}
size_t putStr(uint8_t *dst, const char *s) {
  size_t n = strlen(s) + 1;
  memcpy(dst, s, n);
  return n;
}
// Copies at most size - 1 characters and terminates the copy; a size of 0 writes nothing. The
// answer counts the terminator and follows what was copied, not the source: "abcdef" with size 4
// stores "abc" and gives 4.
size_t getStr(char *dst, const uint8_t *src, size_t size) {
  size_t n = 0;
  while (n + 1 < size && src[n])
    n++;
  memcpy(dst, src, n);
  if (size) dst[n] = 0;
  return n + 1;
}
size_t strLen(const char *s) {
  return strlen(s);
}
size_t strSize(const uint8_t *s) {
  return strlen(reinterpret_cast<const char *>(s)) + 1;
}
uint64_t identity(uint64_t n) {
  return n;
}

// The initialisers are positional, so their order must match the fields of dwarf_accessor_table.
const dwarf_accessor_table defaultTable = {
    g1,     p1,     g2,     p2,      g4,       p4,       g8,       p8,       putStr,   putStr,
    getStr, getStr, strLen, strSize, get_uleb, get_sleb, put_uleb, put_sleb, identity, identity};

const dwarf_accessor_table *current = &defaultTable;

// Makes at least threshold bytes free behind ds_top by doubling the buffer. With 64 bytes
// allocated, 50 used and a threshold of 20, only 14 are free, so the size becomes 128.
void grow(dwarf_section *sec, uint64_t threshold) {
  uint64_t used = uint64_t(sec->ds_top - sec->ds_start);
  // The first test keeps the subtraction in the second from wrapping below zero.
  if (sec->ds_alloc_size >= threshold && sec->ds_alloc_size - threshold >= used) return;
  uint64_t size = sec->ds_alloc_size ? sec->ds_alloc_size : 64;
  while (size < threshold || size - threshold < used)
    size *= 2;
  auto *p = static_cast<uint8_t *>(realloc(sec->ds_start, size));
  if (!p) dwarf_internal_error();
  // realloc leaves the added bytes undefined, while the gaps of dwarf_section_reserve rely on them
  // being zero.
  memset(p + sec->ds_alloc_size, 0, size - sec->ds_alloc_size);
  sec->ds_start = p;
  // The block may have moved, so the top is rebuilt from the count taken before realloc.
  sec->ds_top = p + used;
  sec->ds_alloc_size = size;
}

} // namespace

const dwarf_accessor_table *dwarf_default_accessors(void) {
  return &defaultTable;
}
// Only the pointer is kept, so the table must outlive its use. Null brings back the default table.
void dwarf_set_accessors(const dwarf_accessor_table *table) {
  current = table ? table : &defaultTable;
}

uint64_t dwarf_get1(const uint8_t *p) {
  return current->get1(p);
}
uint64_t dwarf_get2(const uint8_t *p) {
  return current->get2(p);
}
uint64_t dwarf_get4(const uint8_t *p) {
  return current->get4(p);
}
uint64_t dwarf_get8(const uint8_t *p) {
  return current->get8(p);
}
uint8_t *dwarf_put1(uint8_t *p, uint64_t v) {
  return current->put1(p, v);
}
uint8_t *dwarf_put2(uint8_t *p, uint64_t v) {
  return current->put2(p, v);
}
uint8_t *dwarf_put4(uint8_t *p, uint64_t v) {
  return current->put4(p, v);
}
uint8_t *dwarf_put8(uint8_t *p, uint64_t v) {
  return current->put8(p, v);
}
size_t dwarf_get_str(char *dst, const uint8_t *src, size_t size) {
  return current->get_str(dst, src, size);
}
size_t dwarf_strsize(const uint8_t *s) {
  return current->strsize(s);
}
uint64_t dwarf_get_uleb(const uint8_t **p) {
  return current->get_uleb(p);
}
int64_t dwarf_get_sleb(const uint8_t **p) {
  return current->get_sleb(p);
}
unsigned dwarf_put_uleb(uint8_t **p, uint64_t v) {
  return current->put_uleb(p, v);
}
unsigned dwarf_put_sleb(uint8_t **p, int64_t v) {
  return current->put_sleb(p, v);
}
uint64_t dwarf_scale_offset(uint64_t n) {
  return current->scale_offset(n);
}
uint64_t dwarf_unscale_offset(uint64_t n) {
  return current->unscale_offset(n);
}

uint64_t dwarf_get(const uint8_t *p, unsigned width) {
  switch (width) {
  case 1:
    return dwarf_get1(p);
  case 2:
    return dwarf_get2(p);
  case 4:
    return dwarf_get4(p);
  case 8:
    return dwarf_get8(p);
  default:
    dwarf_internal_error();
  }
}

uint8_t *dwarf_put(uint8_t *p, uint64_t v, unsigned width) {
  switch (width) {
  case 1:
    return dwarf_put1(p, v);
  case 2:
    return dwarf_put2(p, v);
  case 4:
    return dwarf_put4(p, v);
  case 8:
    return dwarf_put8(p, v);
  default:
    DB_ASSERT(!"unsupported width");
    return p;
  }
}

// Declared noreturn, so cleanup must not come back.
void dwarf_internal_error(void) {
  alert_num(1521);
  cleanup(1);
}

// ---- section buffers ----

void *dwarf_section_alloc_memory(size_t size) {
  return xmalloc(size);
}

void dwarf_section_init(dwarf_section *sec, uint64_t initial_size, uint32_t realloc_threshold) {
  if (sec->ds_initialised) return;
  // A 64-bit LEB128 number takes up to 10 bytes and the bound works out as 64 / 7 + 1 = 10, so the
  // threshold must be at least 11. The LEB128 puts rely on this margin alone.
  DB_ASSERT(realloc_threshold > (sizeof(long long) * 8 / 7 + 1));
  sec->ds_start = static_cast<uint8_t *>(calloc(1, initial_size));
  if (!sec->ds_start) dwarf_internal_error();
  sec->ds_top = sec->ds_start;
  sec->ds_alloc_size = initial_size;
  sec->realloc_threshold = realloc_threshold;
  sec->ds_initialised = 1;
}

void dwarf_section_ensure_enough_memory(dwarf_section *sec) {
  grow(sec, sec->realloc_threshold);
}

void dwarf_section_ensure_initalisation_and_enough_memory(dwarf_section *sec) {
  if (!sec || !sec->ds_initialised) dwarf_internal_error();
  dwarf_section_ensure_enough_memory(sec);
}

uint64_t dwarf_section_get_offset(const dwarf_section *sec) {
  return sec->ds_initialised ? uint64_t(sec->ds_top - sec->ds_start) : 0;
}

// The pointer holds only until a put grows the buffer; keep the offset for longer use.
uint8_t *dwarf_section_address(const dwarf_section *sec, uint64_t offset) {
  return sec->ds_start + offset;
}

void dwarf_section_get_data(const dwarf_section *sec, uint8_t **start, uint64_t *size) {
  *start = sec->ds_start;
  *size = dwarf_section_get_offset(sec);
}

size_t dwarf_section_put_string(dwarf_section *sec, const char *s) {
  if (!s) s = "";
  dwarf_section_ensure_initalisation_and_enough_memory(sec);
  uint64_t need = dwarf_scale_offset(strlen(s) + 1);
  // Shorter strings fit in the margin already ensured. With a threshold of 16 and one-to-one
  // scaling, a 20-character string needs 21 bytes and asks for 22.
  if (need >= sec->realloc_threshold) grow(sec, need + 1);
  size_t n = current->put_str(sec->ds_top, s);
  sec->ds_top += n;
  dwarf_section_ensure_enough_memory(sec);
  return n;
}

size_t dwarf_section_put(dwarf_section *sec, uint64_t v, unsigned width) {
  // Tested before the section is touched, so a bad width changes nothing and gives 0.
  if (width != 1 && width != 2 && width != 4 && width != 8) return 0;
  dwarf_section_ensure_initalisation_and_enough_memory(sec);
  sec->ds_top = dwarf_put(sec->ds_top, v, width);
  return width;
}
size_t dwarf_section_put_u8(dwarf_section *sec, uint64_t v) {
  return dwarf_section_put(sec, v, 1);
}
size_t dwarf_section_put_u16(dwarf_section *sec, uint64_t v) {
  return dwarf_section_put(sec, v, 2);
}
size_t dwarf_section_put_u32(dwarf_section *sec, uint64_t v) {
  return dwarf_section_put(sec, v, 4);
}
size_t dwarf_section_put_u64(dwarf_section *sec, uint64_t v) {
  return dwarf_section_put(sec, v, 8);
}

size_t dwarf_section_put_uleb(dwarf_section *sec, uint64_t v) {
  dwarf_section_ensure_initalisation_and_enough_memory(sec);
  return dwarf_put_uleb(&sec->ds_top, v);
}
size_t dwarf_section_put_sleb(dwarf_section *sec, int64_t v) {
  dwarf_section_ensure_initalisation_and_enough_memory(sec);
  return dwarf_put_sleb(&sec->ds_top, v);
}

uint64_t dwarf_section_reserve(dwarf_section *sec, uint64_t n) {
  dwarf_section_ensure_initalisation_and_enough_memory(sec);
  // n goes through the table's offset scaling; the caller gets the scaled distance, which is how
  // far ds_top moves.
  uint64_t d = dwarf_scale_offset(n);
  if (d >= sec->realloc_threshold) grow(sec, d + 1);
  sec->ds_top += d;
  dwarf_section_ensure_enough_memory(sec);
  return d;
}

// Overwrites bytes inside the buffer, for example a gap left by dwarf_section_reserve; ds_top
// stays where it is.
size_t dwarf_section_put_at(dwarf_section *sec, uint64_t v, unsigned width, uint64_t offset) {
  if (width != 1 && width != 2 && width != 4 && width != 8) return 0;
  if (!sec->ds_initialised || offset + width > sec->ds_alloc_size) dwarf_internal_error();
  dwarf_put(sec->ds_start + offset, v, width);
  return width;
}
size_t dwarf_section_put_u8_at(dwarf_section *sec, uint64_t v, uint64_t offset) {
  return dwarf_section_put_at(sec, v, 1, offset);
}
size_t dwarf_section_put_u16_at(dwarf_section *sec, uint64_t v, uint64_t offset) {
  return dwarf_section_put_at(sec, v, 2, offset);
}
