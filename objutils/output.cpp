// qvimage's output: checksums placed into the image, then the image
// written as Intel HEX, S-records, Tektronix or extended Tektronix hex, a
// plain binary, or a binary behind a header (formats.md describes the
// header fields this system chose).
#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "alert.h"
#include "image.h"
#include "qvimage.h"

// Writes the finished image in the one output form that the options select. write_output first
// changes the image itself, adding checksums and, where the form calls for them, relocation and
// segment tables; this comes first because the writers then read the image straight through. The
// text forms and UBROF receive their data from for_each_record through an Emit callback. The
// binary forms set bin_base, which ties addresses to file offsets, and share write_image_binary
// and bin_fill_to, with bin_pos marking how far the file is filled.
static FILE *out;
static const char *out_name;

// ---- low-level writers ----
static void put(const char *fmt, ...) QV_PRINTF(1, 2);
static void put(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = vfprintf(out, fmt, ap);
  va_end(ap);
  if (r < 0) alert_num(413, out_name);
}

static void put_bytes(const void *p, size_t n) {
  if (n && fwrite(p, 1, n, out) != n) alert_num(413, out_name);
}

static void seek_out(long off) {
  if (fseek(out, off, SEEK_SET) != 0) alert_num(413, out_name);
}

// A number in a byte order: byte i of the value at position order[i].
static void order_bytes(uint8_t *p, uint32_t v, const uint8_t *order, int width) {
  // With order {1, 0} the value 0x1234 is laid down as 12 34, with order {0, 1} as 34 12.
  for (int i = 0; i < width; i++)
    p[order[i]] = (uint8_t)(v >> (8 * i));
}

// Bits above the low 16 are dropped, so a caller that needs them must split the value first.
void hdr16(uint8_t *p, uint32_t v) {
  order_bytes(p, v, qrun.hdr_order.o16, 2);
}
void hdr32(uint8_t *p, uint32_t v) {
  order_bytes(p, v, qrun.hdr_order.o32, 4);
}

[[noreturn]] static void unreachable_address(uint32_t addr, const char *form) {
  alert_num(411, (unsigned long)addr, form);
  cleanup(1);
}

// ---- checksums ----
static void place_checksums(void) {
  // Entries are handled in list order and each sum is stored at once, so a later range that covers
  // an earlier checksum adds that checksum's bytes too.
  for (const ChecksumEntry &e : qrun.checksums) {
    uint32_t width = e.dhigh - e.dlow + 1;
    if (e.dhigh < e.dlow || (width != 1 && width != 2 && width != 4) || e.low > e.high ||
        e.high >= IMAGE_LIMIT || e.dhigh >= IMAGE_LIMIT)
      alert_num(430);
    uint32_t sum = e.init;
    // Both ends belong to the range, so low equal to high sums one byte. Unwritten bytes count
    // with their fill value.
    for (uint32_t a = e.low;; a++) {
      bool written;
      sum += image_get(a, &written);
      if (a == e.high) break;
    }
    // A 2-byte sum of 0x12345 is kept as 0x2345. Width 4 is left out because shifting a 32-bit
    // value by 32 is undefined.
    if (width < 4) sum &= (1u << (8 * width)) - 1;
    alert_num(940, (int)(8 * width), (unsigned long)sum, (unsigned long)e.dlow);
    const uint8_t *order = width == 2 ? qrun.order.o16 : qrun.order.o32;
    for (uint32_t k = 0; k < width; k++) {
      uint8_t b = (uint8_t)(sum >> (8 * k));
      // A single byte goes straight to dlow, since order[0] of a big-endian 32-bit order would
      // place it 3 bytes further on.
      image_store(e.dlow + (width == 1 ? 0 : order[k]), &b, 1);
    }
  }
}

// ---- text records ----
typedef void (*Emit)(uint32_t addr, const uint8_t *data, uint32_t n);

// Every run of written bytes, in address order, as records of at most max
// bytes that never cross a 64 KiB boundary; with rounding each record
// starts aligned and its count is a multiple of the rounding, and no byte
// is in two records.
static void for_each_record(uint32_t max, Emit emit) {
  // The rounding must be a power of two for the mask below to align; zero turns it off. Example
  // with rounding 4 and max 32: a run 0x1002 to 0x1005 starts at 0x1000, its 6 bytes are rounded
  // up to 8, and next_free becomes 0x1008. The added bytes come from image_get and so carry the
  // fill pattern.
  uint32_t r = qopt.rounding, a = 0, next_free = 0;
  uint8_t buf[256 + 16];
  bool first = true;
  uint32_t s;
  while (image_nextWritten(a, &s)) {
    uint32_t e = image_runEnd(s), p = r ? s & ~(r - 1) : s;
    if (!first && p < next_free) p = next_free;
    first = false;
    while (p < e) {
      // From p = 0x1FFF0 the boundary is 0x20000, which leaves 16 bytes at most. ihex_data depends
      // on this cut, because one extended address has to hold for a whole record.
      uint32_t boundary = (p | 0xFFFF) + 1, n = std::min(max, e - p);
      n = std::min(n, boundary - p);
      if (r) n = std::min((n + r - 1) / r * r, boundary - p);
      for (uint32_t i = 0; i < n; i++) {
        bool written;
        buf[i] = image_get(p + i, &written);
      }
      emit(p, buf, n);
      p += n;
      next_free = p;
    }
    // Padding may have gone past the end of the run; the search resumes after it so that those
    // bytes are not sent again.
    a = std::max(e, next_free);
  }
}

// The option can lower a form's default length but not raise it, and 0 means it was not given. The
// cap of 255 is what a one-byte count can hold.
static uint32_t record_max(uint32_t dflt) {
  uint32_t m = qopt.maxrec && qopt.maxrec < dflt ? qopt.maxrec : dflt;
  return std::min<uint32_t>(m, 255);
}

// A negative qrun.start stands for no start address; the lowest written address then serves, or 0
// for an empty image.
static uint32_t start_address(void) {
  if (qrun.start >= 0) return (uint32_t)qrun.start;
  return image_empty() ? 0 : image_lowest();
}

// ---- Intel HEX ----
static uint32_t ihex_upper;

static void ihex_record(uint32_t count, uint32_t addr, unsigned type, const uint8_t *data) {
  unsigned sum = count + (addr >> 8 & 0xFF) + (addr & 0xFF) + type;
  put(":%02X%04X%02X", count, addr & 0xFFFF, type);
  for (uint32_t i = 0; i < count; i++) {
    put("%02X", data[i]);
    sum += data[i];
  }
  // The last byte is the negated sum, so that all bytes of a record add up to 0 modulo 256: 02 00
  // 00 04 00 00 sums to 6 and gives FA.
  put("%02X\n", (unsigned)(-sum & 0xFF));
}

static void ihex_ext(unsigned type, uint32_t value) {
  uint8_t v[2] = {(uint8_t)(value >> 8), (uint8_t)value};
  ihex_record(2, 0, type, v);
}

static void ihex_data(uint32_t addr, const uint8_t *data, uint32_t n) {
  if ((addr & 0xFFFF0000) != ihex_upper) {
    // The segment form holds a paragraph number of 16 bits, and this writer stops it at 1 MiB.
    // Address 0x12345 gives a type 2 record with 0x1000, then a data record at 2345; the linear
    // form gives type 4 with 0x0001.
    if (!qopt.linear && addr >= 0x100000) unreachable_address(addr, "Intel HEX segment");
    if (qopt.linear)
      ihex_ext(4, addr >> 16);
    else
      ihex_ext(2, (addr & 0xFFFF0000) >> 4);
    ihex_upper = addr & 0xFFFF0000;
  }
  ihex_record(n, addr, 0, data);
}

static void write_ihex(void) {
  for_each_record(record_max(32), ihex_data);
  // The start segment is put in force before the end record, which carries just the low 16 bits of
  // the start address. With start segment 0 and data last written at 0x10000 or above, this sets
  // the base back to 0.
  if (qrun.start_segment * 16 != ihex_upper) {
    if (qopt.linear && qrun.start_segment == 0)
      put(":020000040000FA\n");
    else
      ihex_ext(2, qrun.start_segment);
  }
  ihex_record(0, start_address(), 1, nullptr);
}

// ---- S-records ----
static void srec(unsigned type, uint32_t addr, unsigned abytes, const uint8_t *data, uint32_t n) {
  // The count covers the address, the data and the check byte, but not itself, though it is part
  // of the sum. The check is the ones' complement: start address 0 in an S9 record has count 3 and
  // ends in FC.
  unsigned count = n + abytes + 1, sum = count;
  put("S%u%02X", type, count);
  for (unsigned i = abytes; i-- > 0;) {
    put("%02X", addr >> (8 * i) & 0xFF);
    sum += addr >> (8 * i) & 0xFF;
  }
  for (uint32_t i = 0; i < n; i++) {
    put("%02X", data[i]);
    sum += data[i];
  }
  put("%02X\n", ~sum & 0xFF);
}

// The record type follows from the first address alone. That is enough because a record stays
// inside one 64 KiB block, so its last byte needs no wider address than its first.
static void srec_data(uint32_t addr, const uint8_t *data, uint32_t n) {
  if (addr < 0x10000)
    srec(1, addr, 2, data, n);
  else if (addr < 0x1000000)
    srec(2, addr, 3, data, n);
  else
    srec(3, addr, 4, data, n);
}

static void write_srec(void) {
  for (const std::string &l : qrun.sa_lines)
    put("%s", l.c_str());
  // 252 bytes of name, 2 of address and 1 of check make 255, the largest count a record can state.
  size_t n = std::min<size_t>(strlen(qopt.input), 252);
  srec(0, 0, 2, (const uint8_t *)qopt.input, (uint32_t)n);
  for_each_record(record_max(32), srec_data);
  // The end record takes its width from the start address, whatever type the data records had.
  uint32_t s = start_address();
  if (s < 0x10000)
    srec(9, s, 2, nullptr, 0);
  else if (s < 0x1000000)
    srec(8, s, 3, nullptr, 0);
  else
    srec(7, s, 4, nullptr, 0);
}

// ---- Tektronix ----
static unsigned nibble_sum(uint32_t v, int digits) {
  unsigned s = 0;
  for (int i = 0; i < digits; i++)
    s += v >> (4 * i) & 0xF;
  return s;
}

static void tek_data(uint32_t addr, const uint8_t *data, uint32_t n) {
  // Addresses have four digits here, so the form ends at 0xFFFF. The alert names the first address
  // out of reach.
  if (addr + n > 0x10000) unreachable_address(std::max<uint32_t>(addr, 0x10000), "Tektronix");
  // A record has two checks, one over the digits of address and count and one over the digits of
  // the data.
  put("/%04X%02X%02X", addr, n, (nibble_sum(addr, 4) + nibble_sum(n, 2)) & 0xFF);
  unsigned sum = 0;
  for (uint32_t i = 0; i < n; i++) {
    put("%02X", data[i]);
    sum += nibble_sum(data[i], 2);
  }
  put("%02X\n", sum & 0xFF);
}

static void write_tek(void) {
  for_each_record(record_max(30), tek_data);
  uint32_t s = start_address();
  if (s > 0xFFFF) unreachable_address(s, "Tektronix");
  // A count of zero marks the end record; it adds nothing to the check and has no data check after
  // it.
  put("/%04X00%02X\n", s, nibble_sum(s, 4) & 0xFF);
}

// The value of a character in the extended Tektronix checksum: digits 0 to 9, capitals from 10,
// four signs 36 to 39, small letters from 40. Another character is reported with 416.
static unsigned tek_value(char c) {
  if (c >= '0' && c <= '9') return (unsigned)(c - '0');
  if (c >= 'A' && c <= 'Z') return (unsigned)(c - 'A' + 10);
  if (c >= 'a' && c <= 'z') return (unsigned)(c - 'a' + 40);
  switch (c) {
  case '$':
    return 36;
  case '%':
    return 37;
  case '.':
    return 38;
  case '_':
    return 39;
  }
  alert_num(416, (int)(unsigned char)c);
  return 0;
}

static void tek_record(const std::string &body, char type) {
  char len[3];
  // The length counts everything after the percent sign: two length digits, the type, two check
  // digits and the body. The check leaves out its own digits. For start address 0 the body is
  // 40000, the length 0A, the sum 10 + 8 + 4 = 22, and the record %0A81640000.
  snprintf(len, sizeof len, "%02X", (unsigned)(body.size() + 5) & 0xFF);
  unsigned sum = tek_value(len[0]) + tek_value(len[1]) + tek_value(type);
  for (char c : body)
    sum += tek_value(c);
  put("%%%s%c%02X%s\n", len, type, sum & 0xFF, body.c_str());
}

// The first digit tells how many address digits follow: 0x1234 becomes 41234 and 0x12345 becomes
// 800012345.
static std::string tek_address(uint32_t a) {
  char b[16];
  if (a < 0x10000)
    snprintf(b, sizeof b, "4%4.4X", a);
  else
    snprintf(b, sizeof b, "8%8.8X", a);
  return b;
}

static void put_tekrec(uint32_t addr, const uint8_t *data, uint32_t n) {
  std::string body = tek_address(addr);
  char b[4];
  for (uint32_t i = 0; i < n; i++) {
    snprintf(b, sizeof b, "%2.2X", data[i]);
    body += b;
  }
  tek_record(body, '6');
}

static void write_tekext(void) {
  for_each_record(record_max(32), put_tekrec);
  tek_record(tek_address(start_address()), '8');
}

// ---- binary ----
static int64_t bin_base;
static uint64_t bin_pos;

// Takes a file offset, not an address, and does nothing when the file already reaches it. The
// pattern is chosen by the image address that belongs to each offset, so it keeps its phase
// whatever the header size.
static void bin_fill_to(uint64_t off) {
  uint8_t buf[512];
  while (bin_pos < off) {
    size_t k = (size_t)std::min<uint64_t>(sizeof buf, off - bin_pos);
    for (size_t i = 0; i < k; i++)
      buf[i] = image_gapByte((uint32_t)(bin_pos + i + (uint64_t)bin_base));
    seek_out((long)bin_pos);
    put_bytes(buf, k);
    bin_pos += k;
  }
}

static void write_image_binary(void) {
  // The record length option also limits the size of a write here, up to the 1024 bytes of buf.
  uint32_t chunk = qopt.maxrec && qopt.maxrec < 1024 ? qopt.maxrec : 1024;
  uint8_t buf[1024];
  uint32_t a = 0, s;
  while (image_nextWritten(a, &s)) {
    uint32_t e = image_runEnd(s);
    // A run below the base would need a negative file offset, so it is reported instead of placed.
    if ((int64_t)s < bin_base) alert_num(413, out_name);
    for (uint32_t p = s; p < e;) {
      uint32_t n = std::min(chunk, e - p);
      for (uint32_t i = 0; i < n; i++) {
        bool written;
        buf[i] = image_get(p + i, &written);
      }
      uint64_t off = (uint64_t)((int64_t)p - bin_base);
      // Fills the gap before a run; for the later pieces of the same run the file already reaches
      // off.
      bin_fill_to(off);
      seek_out((long)off);
      put_bytes(buf, n);
      bin_pos = off + n;
      p += n;
    }
    a = e;
  }
  // fill_len is a file length with the header included. A file that is already longer is left as
  // it is.
  if (qopt.fill_given && qopt.fill_len_given) bin_fill_to(qopt.fill_len);
}

// ---- relocation tables ----
static void image_word(uint32_t *at, uint32_t v) {
  uint8_t b[2] = {(uint8_t)v, (uint8_t)(v >> 8)};
  image_store(*at, b, 2);
  *at += 2;
}

// Stored into the image at the table address: the count, then each item's
// low word and, with -L, its high word, low byte first.
static void reloc_image_form(void) {
  uint32_t at = qrun.reloc_table;
  // The count is a 16-bit word. Three items with -L take 2 + 3 * 4 = 14 bytes from the table
  // address on.
  image_word(&at, (uint32_t)qrun.relocs.size());
  for (const RelocItem &r : qrun.relocs) {
    image_word(&at, r.addr & 0xFFFF);
    if (qopt.reloc_L) image_word(&at, r.addr >> 16);
  }
}

// After the image: the first address, then the distances as bytes (1 for
// every 254 while above 254), a zero, and one more to make the length even.
static void reloc_stream_form(uint64_t off) {
  std::vector<uint32_t> addrs;
  for (const RelocItem &r : qrun.relocs)
    addrs.push_back(r.addr);
  std::sort(addrs.begin(), addrs.end());
  std::vector<uint8_t> bytes(4);
  // There must be at least one relocation; the caller tests for that.
  hdr32(bytes.data(), addrs[0]);
  for (size_t i = 1; i < addrs.size(); i++) {
    uint32_t d = addrs[i] - addrs[i - 1];
    // A zero byte ends the list, so two relocations at one address cannot be expressed and end the
    // run.
    if (d == 0) {
      alert_num(426, (unsigned long)addrs[i]);
      cleanup(1);
    }
    // Addresses 0x10, 0x14 and 0x210 give distances 4 and 508, written as 04, 01 FE; with the
    // first address and the closing zero that is 8 bytes, already even.
    for (; d > 254; d -= 254)
      bytes.push_back(1);
    bytes.push_back((uint8_t)d);
  }
  bytes.push_back(0);
  if (bytes.size() % 2) bytes.push_back(0);
  bin_fill_to(off);
  seek_out((long)off);
  put_bytes(bytes.data(), bytes.size());
  bin_pos = std::max<uint64_t>(bin_pos, off + bytes.size());
}

// ---- header forms ----
static uint32_t rs(int i) {
  return qrun.reserved[i];
}

static void write_header(const uint8_t *h, size_t n) {
  seek_out(0);
  put_bytes(h, n);
  // bin_pos is set to the header's end even if the file is longer, so a caller that writes its
  // header last must restore it.
  bin_pos = n;
}

static void write_dos(void) {
  bool dos_relocs =
      qopt.reloc_L && strcmp(qopt.reloc_sym, "Dos_hdr") == 0 && !qrun.reloc_table_found;
  uint32_t nfix = dos_relocs ? (uint32_t)qrun.relocs.size() : 0;
  // The fixups start at offset 80 with 4 bytes each, and the size is rounded up to 16. Up to 44
  // fixups fit the usual 256 bytes; 50 need 280 and get 288.
  uint32_t hsize = dos_relocs ? std::max<uint32_t>(256, (80 + nfix * 4 + 15) / 16 * 16) : 256;
  int32_t text_end = (int32_t)(rs(RS_Btext) + rs(RS_Htext) - rs(RS_Ltext));
  int32_t data_end = (int32_t)(rs(RS_Bdata) + rs(RS_Hdata) - rs(RS_Ldata));
  uint32_t total = hsize + (uint32_t)std::max(text_end, data_end);
  uint32_t m = qopt.hdr_num_given ? qopt.hdr_num + rs(RS_Hbss) : 0x10000;
  m = std::min<uint32_t>(m, 0xFFFF0);
  uint32_t maxextra = ((m + 15 - rs(RS_Hdata)) >> 4) + 2;
  // Paragraphs needed beyond the data: bss 0x200 past the data end plus 0x1000 gives 0x120. The
  // header entry is held to maxextra.
  int32_t minextra = ((int32_t)(rs(RS_Hbss) - rs(RS_Hdata)) + 0x1000) / 16;
  // The words of a DOS MZ header. The size is split into the bytes in the last 512-byte page and
  // the page count: 1000 gives 488 and 2. Without a stack section the stack shares the data
  // segment and starts 0x800 above the bss end.
  uint32_t words[14] = {0x5A4D,
                        total & 0x1FF,
                        (total + 511) / 512,
                        nfix,
                        hsize / 16,
                        std::min<uint32_t>((uint32_t)minextra, maxextra),
                        maxextra,
                        rs(RS_Bstack) ? rs(RS_Bstack) >> 4 : rs(RS_Bdata) >> 4,
                        rs(RS_Bstack) ? rs(RS_Hstack) : (rs(RS_Hbss) + 0x800) & 0xFFFF,
                        0,
                        start_address() & 0xFFFF,
                        0,
                        dos_relocs ? 80u : 0u,
                        0};
  std::vector<uint8_t> h(hsize, 0);
  for (int i = 0; i < 14; i++)
    hdr16(&h[2 * i], words[i]);
  for (uint32_t i = 0; i < nfix; i++) {
    uint32_t a = qrun.relocs[i].addr;
    // Each fixup is an offset and a segment: 0x12345 becomes 5 and 0x1234.
    hdr16(&h[80 + 4 * i], a & 0xF);
    hdr16(&h[82 + 4 * i], a >> 4);
  }
  bin_base = -(int64_t)hsize;
  write_header(h.data(), h.size());
  write_image_binary();
  // The header already states total, so a shorter file is brought up to it, with zeros and not the
  // gap pattern.
  if (bin_pos < total) {
    std::vector<uint8_t> zeros(total - bin_pos, 0);
    seek_out((long)bin_pos);
    put_bytes(zeros.data(), zeros.size());
    bin_pos = total;
  }
}

static void write_relocatable(void) {
  bool second = qopt.rhdr2;
  uint32_t hsize = second ? 64 : 28;
  // bin_base puts address 0 right behind the header, so an image that starts elsewhere is reported
  // with 412.
  if (!image_empty() && image_lowest() != 0) alert_num(412);
  // Text counts from address 0 and data runs from the text end to the bss start, so padding
  // between sections falls into the data size.
  uint32_t text = rs(RS_Htext), data = rs(RS_Lbss) - rs(RS_Htext), bss = rs(RS_Hbss) - rs(RS_Lbss);
  std::vector<uint8_t> h(hsize, 0);
  if (second) {
    uint32_t mem = (qopt.hdr_num_given ? qopt.hdr_num : 0x10000) + rs(RS_Hbss);
    uint32_t f[] = {0x04100301, 64, text, data, bss, mem};
    for (int i = 0; i < 6; i++)
      hdr32(&h[4 * i], f[i]);
  } else {
    hdr16(&h[0], 0x601A);
    uint32_t f[] = {text, data, bss, 14 * (uint32_t)qrun.hdr_syms.size()};
    for (int i = 0; i < 4; i++)
      hdr32(&h[2 + 4 * i], f[i]);
    if (qopt.hdr_num_given && qopt.hdr_num) {
      uint8_t n[4];
      hdr32(n, qopt.hdr_num);
      // This changes the image, not the header, and so has to come before write_image_binary.
      image_store(2, n, 4);
    }
  }
  bin_base = -(int64_t)hsize;
  write_header(h.data(), h.size());
  write_image_binary();
  uint64_t off = (uint64_t)rs(RS_Bdata) + rs(RS_Hdata) + hsize;
  if (!second && qopt.hdr_symtab) {
    std::vector<uint8_t> t;
    for (const HeaderSym &s : qrun.hdr_syms) {
      uint8_t e[14] = {};
      // Names are cut to 8 bytes and padded with zeros; one of 8 bytes or more has no zero after
      // it.
      memcpy(e, s.name.c_str(), std::min<size_t>(8, s.name.size()));
      hdr16(e + 8, s.type);
      hdr32(e + 10, s.value);
      t.insert(t.end(), e, e + 14);
    }
    bin_fill_to(off);
    seek_out((long)off);
    put_bytes(t.data(), t.size());
    bin_pos = std::max<uint64_t>(bin_pos, off + t.size());
    // The relocation stream comes directly after the symbols, or in their place when none are
    // written.
    off += t.size();
  }
  if (!qrun.relocs.empty()) reloc_stream_form(off);
}

// ---- segment table ----
// Each entry stored into the image at atxsegadr_ + 12 i: load address,
// size, selector, and 1 for a code segment.
static void store_segment_table(void) {
  // A table address of 0 means that no table is wanted.
  uint32_t at = rs(RS_atxsegadr);
  if (!at || qrun.segments.empty()) return;
  for (const Segment &g : qrun.segments) {
    uint8_t e[12];
    hdr32(e, g.load);
    hdr32(e + 4, g.size);
    hdr16(e + 8, g.selector);
    hdr16(e + 10, g.kind == 1 ? 1 : 0);
    image_store(at, e, sizeof e);
    at += 12;
  }
}

// The segment-table header (-A, -x): a fixed part, one entry per segment,
// the segments' fixups, then the image; the XSYM symbol table follows the
// image (layout in formats.md).
static void write_segment_header(int64_t base) {
  const std::vector<Segment> &segs = qrun.segments;
  size_t nfix = 0;
  for (const Segment &g : segs)
    nfix += g.fixups.size();
  // Two segments and three fixups: fixups start at 32 + 48 = 80, end at 92, and the header is
  // rounded up to 96. fixat then serves as the write position for the fixups.
  size_t fixat = 32 + 24 * segs.size();
  uint32_t hsize = (uint32_t)((fixat + 4 * nfix + 15) / 16 * 16);
  std::vector<uint8_t> h(hsize, 0);
  hdr16(&h[0], 0x4753);
  hdr16(&h[2], (uint32_t)segs.size());
  hdr32(&h[4], hsize);
  hdr32(&h[8], (uint32_t)base);
  hdr32(&h[12], start_address());
  hdr32(&h[20], (uint32_t)qrun.seg_syms.size());
  hdr32(&h[24], (uint32_t)nfix);
  hdr16(&h[28], (qopt.xsyms ? 1 : 0) | (qopt.xsyms && qopt.seg32 ? 2 : 0));
  for (size_t i = 0; i < segs.size(); i++) {
    const Segment &g = segs[i];
    uint8_t *e = &h[32 + 24 * i];
    hdr32(e, g.size);
    hdr32(e + 4, g.load);
    hdr32(e + 8, g.link);
    hdr16(e + 12, g.selector);
    hdr16(e + 14, g.kind);
    hdr16(e + 16, g.flags);
    // An entry holds just the number of its fixups. They are stored in segment order, so a reader
    // finds a segment's first one by adding up the counts before it.
    hdr32(e + 20, (uint32_t)g.fixups.size());
    for (uint32_t f : g.fixups) {
      hdr32(&h[fixat], f);
      fixat += 4;
    }
  }
  bin_base = base - (int64_t)hsize;
  // The image goes out before the header, because the symbol table offset in the header depends on
  // where the image ends. bin_pos is still 0, so a non-empty image first fills the header's place
  // with gap bytes, which write_header later replaces.
  write_image_binary();
  std::vector<uint8_t> t;
  for (const SegSym &sym : qrun.seg_syms) {
    uint32_t seg = 0xFFFFFFFF;
    for (size_t i = 0; i < segs.size() && seg == 0xFFFFFFFF; i++)
      if (sym.value >= segs[i].load && sym.value - segs[i].load < segs[i].size) seg = (uint32_t)i;
    uint8_t e[16];
    hdr32(e, sym.value);
    hdr16(e + 4, sym.flags);
    hdr16(e + 6, sym.type);
    hdr32(e + 8, seg);
    hdr32(e + 12, (uint32_t)sym.name.size() + 1);
    t.insert(t.end(), e, e + 16);
    t.insert(t.end(), sym.name.begin(), sym.name.end());
    t.push_back(0);
  }
  // Rounded up to a multiple of 4, so 97 becomes 100. With an empty image bin_pos is still 0, and
  // the header size takes its place.
  uint64_t symat = (std::max<uint64_t>(bin_pos, hsize) + 3) / 4 * 4;
  if (!t.empty()) {
    hdr32(&h[16], (uint32_t)symat);
    bin_fill_to(symat);
    seek_out((long)symat);
    put_bytes(t.data(), t.size());
    bin_pos = symat + t.size();
  }
  // Saved because write_header moves bin_pos back to the header's end.
  uint64_t end = bin_pos;
  write_header(h.data(), h.size());
  bin_pos = std::max<uint64_t>(end, hsize);
}

// ---- 128-byte segment-group header and segment fixups ----
static void write_segment_fixups(void) {
  std::vector<RelocItem> items = qrun.relocs;
  if (items.size() > 7500) alert_num(428);
  std::sort(items.begin(), items.end(), [](const RelocItem &a, const RelocItem &b) {
    return a.kind != b.kind ? a.kind < b.kind : a.addr < b.addr;
  });
  // After the sort a first item of another kind means that the list does not start with kind 1,
  // which the table requires. The caller makes sure the list is not empty.
  if (items[0].kind != 1) alert_num(429);
  for (const RelocItem &r : items)
    if (r.kind != 1 && r.kind != 2) alert_num(429);
  std::vector<uint8_t> t;
  for (uint16_t kind = 1; kind <= 2; kind++) {
    size_t count = std::count_if(items.begin(), items.end(),
                                 [kind](const RelocItem &r) { return r.kind == kind; });
    uint8_t w[4];
    // The count is written even when it is zero, so both kinds have their place in the table.
    hdr16(w, (uint32_t)count);
    t.insert(t.end(), w, w + 2);
    for (const RelocItem &r : items)
      if (r.kind == kind) {
        hdr16(w, r.addr & 0xF);
        hdr16(w + 2, r.addr >> 4);
        t.insert(t.end(), w, w + 4);
      }
  }
  // The table address is an image address; with bin_base at -128 this is the offset where that
  // address lies in the file.
  uint64_t off = 128 + (uint64_t)qrun.reloc_table;
  bin_fill_to(off);
  seek_out((long)off);
  put_bytes(t.data(), t.size());
  bin_pos = std::max<uint64_t>(bin_pos, off + t.size());
}

// Two 9-byte group descriptors (code, data): kind, length in paragraphs,
// load base and link base as paragraphs, a zero word; then zeros.
static void write_group_header(void) {
  uint8_t h[128] = {};
  struct {
    uint8_t kind;
    uint32_t low, high, base;
  } groups[2] = {{1, rs(RS_Ltext), rs(RS_Htext), rs(RS_Btext)},
                 {2, rs(RS_Ldata), rs(RS_Hbss), rs(RS_Bdata)}};
  for (int i = 0; i < 2; i++) {
    uint8_t *d = h + 9 * i;
    d[0] = groups[i].kind;
    // Lengths are rounded up to whole paragraphs: 0x123 bytes count as 0x13.
    hdr16(d + 1, (groups[i].high - groups[i].low + 15) >> 4);
    hdr16(d + 3, groups[i].base >> 4);
    hdr16(d + 5, groups[i].low >> 4);
  }
  bin_base = -128;
  write_header(h, sizeof h);
  write_image_binary();
  if (qopt.reloc_L && !qrun.relocs.empty()) write_segment_fixups();
}

// ---- UBROF ----
void ubrof_put(const uint8_t *p, size_t n) {
  for (size_t i = 0; i < n; i++) {
    for (int bit = 0; bit < 8; bit++) {
      unsigned in = p[i] >> bit & 1, top = qrun.ubrof_check >> 15 & 1;
      qrun.ubrof_check = (uint16_t)(qrun.ubrof_check << 1);
      if (in != top) qrun.ubrof_check ^= 0x8005;
    }
    qrun.ubrof.push_back(p[i]);
  }
}

static void ubrof_data(uint32_t addr, const uint8_t *data, uint32_t n) {
  uint8_t q[6] = {0x51, 0x01};
  hdr32(q + 2, addr);
  ubrof_put(q, sizeof q);
  uint8_t d[2] = {0x39, (uint8_t)n};
  ubrof_put(d, 2);
  ubrof_put(data, n);
}

// Data records, then '=' (two zeros, the start address, the check value of
// everything before it) and a final 0xFF.
static void write_ubrof(void) {
  for_each_record(record_max(255), ubrof_data);
  uint8_t e[7] = {0x3D, 0, 0};
  hdr32(e + 3, start_address());
  ubrof_put(e, sizeof e);
  // The check value and the closing byte bypass ubrof_put, since the check cannot cover itself.
  // The buffer is written whole, including what it held before the data records.
  uint8_t tail[3];
  hdr16(tail, qrun.ubrof_check);
  tail[2] = 0xFF;
  put_bytes(qrun.ubrof.data(), qrun.ubrof.size());
  put_bytes(tail, sizeof tail);
}

// ---- COFF ----
// A 312-byte header area (file header, a.out optional header, three
// section headers, zeros); the image at file offset = address, so text
// must start at 312 or above; the symbol table and string table after the
// image.
constexpr uint32_t COFF_HEADER = 312;

static void write_coff(void) {
  uint32_t text_at = image_empty() ? COFF_HEADER : image_lowest();
  if (text_at < COFF_HEADER) alert_num(415);
  uint32_t tsize = rs(RS_Htext) - rs(RS_Ltext), dsize = rs(RS_Hdata) - rs(RS_Ldata);
  uint32_t bsize = rs(RS_Hbss) - rs(RS_Lbss);
  // image_highest is one past the last byte, so the symbol table follows the image directly, or
  // the header area when the image is empty.
  uint32_t symptr = std::max<uint32_t>(COFF_HEADER, image_empty() ? 0 : image_highest());
  uint32_t nsyms = (uint32_t)qrun.coff_syms.size();
  std::vector<uint8_t> h(COFF_HEADER, 0);
  hdr16(&h[0], qopt.coff_magic);
  hdr16(&h[2], 3);
  hdr32(&h[8], symptr);
  hdr32(&h[12], nsyms);
  hdr16(&h[16], 28);
  uint32_t aout[] = {tsize, dsize, bsize, start_address(), rs(RS_Btext), rs(RS_Bdata)};
  hdr16(&h[20], 0x010B);
  for (int i = 0; i < 6; i++)
    hdr32(&h[24 + 4 * i], aout[i]);
  // File offset equals address here, so the section address serves as its data pointer too; .bss
  // has no data in the file and gets 0.
  struct {
    const char *name;
    uint32_t addr, size, ptr, flags;
  } secs[3] = {{".text", rs(RS_Btext), tsize, rs(RS_Btext), 0x20},
               {".data", rs(RS_Bdata), dsize, rs(RS_Bdata), 0x40},
               {".bss", rs(RS_Bbss), bsize, 0, 0x80}};
  for (int i = 0; i < 3; i++) {
    uint8_t *s = &h[48 + 40 * i];
    memcpy(s, secs[i].name, strlen(secs[i].name));
    hdr32(s + 8, secs[i].addr);
    hdr32(s + 12, secs[i].addr);
    hdr32(s + 16, secs[i].size);
    hdr32(s + 20, secs[i].ptr);
    hdr32(s + 36, secs[i].flags);
  }
  bin_base = 0;
  write_header(h.data(), h.size());
  write_image_binary();
  // The string table begins with its own 4-byte size, which counts itself. The first name is
  // therefore at offset 4, and after a 4-letter name with its zero the next is at 9.
  std::vector<uint8_t> t, strings(4, 0);
  for (const HeaderSym &sym : qrun.coff_syms) {
    uint8_t e[18] = {};
    // Names of any length go to the string table: the first four bytes of an entry stay zero and
    // the next four give the offset.
    hdr32(e + 4, (uint32_t)strings.size());
    strings.insert(strings.end(), sym.name.begin(), sym.name.end());
    strings.push_back(0);
    hdr32(e + 8, sym.value);
    hdr16(e + 12, sym.type);
    e[16] = 2;
    t.insert(t.end(), e, e + 18);
  }
  hdr32(strings.data(), (uint32_t)strings.size());
  t.insert(t.end(), strings.begin(), strings.end());
  bin_fill_to(symptr);
  seek_out((long)symptr);
  put_bytes(t.data(), t.size());
}

void write_output(FILE *fp, const char *name) {
  out = fp;
  out_name = name;
  // Checksums are taken before the tables below are stored, so bytes that those tables add are not
  // in the sums.
  place_checksums();
  if (qopt.binary) {
    // The text section's higher variant takes over when it reaches further.
    if ((int32_t)rs(RS_H_TEXT) > (int32_t)rs(RS_Htext)) {
      // End, start and base are replaced together and before a header is built, because the
      // writers compute sizes and load addresses from all three.
      qrun.reserved[RS_Htext] = rs(RS_H_TEXT);
      qrun.reserved[RS_Ltext] = rs(RS_L_TEXT);
      qrun.reserved[RS_Btext] = rs(RS_B_TEXT);
    }
  }
  // The same test as dos_relocs in write_dos. The two must agree, or the fixups would be written
  // twice or not at all.
  bool dos_form = qopt.reloc_L && strcmp(qopt.reloc_sym, "Dos_hdr") == 0 && !qrun.reloc_table_found;
  // The forms left out here carry relocations in their own way: as segment fixups, as a distance
  // stream, or in the DOS header.
  if ((qopt.reloc_R || qopt.reloc_L) && !qopt.seg_table && !qopt.rhdr &&
      !(qopt.dos_large && qopt.reloc_L) && !dos_form)
    reloc_image_form();
  if (qopt.seg_table || qopt.keep_segments) store_segment_table();
  // The order of the tests sets the priority when several options are on; qopt.binary comes late
  // because the forms with a header are chosen before it.
  if (qopt.ubrof)
    write_ubrof();
  else if (qopt.coff)
    write_coff();
  else if (qopt.dos_large)
    write_group_header();
  else if (qopt.dos)
    write_dos();
  else if (qopt.rhdr)
    write_relocatable();
  else if (qopt.seg_table || qopt.xsyms)
    // -A<n> gives the image its base address, as -B does.
    write_segment_header(qopt.seg_table && qopt.hdr_num_given ? qopt.hdr_num
                         : image_empty()                      ? 0
                                                              : image_lowest());
  else if (qopt.binary) {
    // Without a given base the file starts at the first written byte.
    bin_base = qopt.base_given ? qopt.base : image_empty() ? 0 : image_lowest();
    write_image_binary();
  } else {
    if (qopt.srec)
      write_srec();
    else if (qopt.tek)
      write_tek();
    else if (qopt.tekext)
      write_tekext();
    else
      write_ihex();
    // The records already end their own lines, so this adds an empty line after the text forms.
    put("\n");
  }
}
