// The UBROF dumper (see ubrof.h).  Every byte read feeds the running CRC
// (polynomial 0x8005, least significant bit first, start 0) and the copy
// of the bytes since the last matching CRC record.
#include "ubrof.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "alert.h"
#include "conv.h"
#include "model.h"

namespace {

// Turns a UBROF file into readable text, one tagged record at a time. qvcv_ubrof_dump checks the
// leading 0xA5 and the time stamp, then hands the same Dumper to records, which loops until tag
// 0xFF ends it with true; a short read, a refused date, an unknown tag or a CRC mismatch ends it
// with false after an alert. Reads go through Dumper::byte, which keeps CRC, count and offset in
// step. Origin records set curSeg and curAddr, which the data records print and advance.
struct Stamp {
  int sec, min, hour, day, mon, year;
};

// The current segment and address carry over from one input to the next.
uint8_t curSeg;
uint64_t curAddr;

struct Dumper {
  explicit Dumper(FILE *f) : in(f) {}
  FILE *in;
  uint16_t crc = 0;
  // Holds the first 4096 bytes since the last reset; later ones are counted but not kept, so count
  // can exceed the size of the array.
  uint8_t copy[4096];
  uint64_t count = 0;  // bytes since the last reset
  uint64_t offset = 0; // file offset

  // The file offset is not touched, since it is used to report positions in the whole file.
  void reset() {
    crc = 0;
    count = 0;
  }
  // One byte, or -1 at the end of the file.
  int byte() {
    int c = fgetc(in);
    if (c == EOF) return -1;
    offset++;
    for (int bit = 0; bit < 8; bit++) {
      // The data bit, lowest first, is combined with the top bit of the CRC. From 0, a byte 0x01
      // gives 0x8005 after its first bit and 0x8303 after all eight.
      unsigned a = ((crc >> 15) ^ (unsigned(c) >> bit)) & 1;
      crc = uint16_t(crc << 1);
      if (a) crc ^= 0x8005;
    }
    if (count < sizeof copy) copy[count] = uint8_t(c);
    count++;
    return c;
  }
  // The caller provides room for n bytes. On a short read the alert carries the n asked for, and
  // out is left partly filled; n of 0 succeeds without reading.
  bool block(uint8_t *out, unsigned n) {
    for (unsigned i = 0; i < n; i++) {
      int c = byte();
      if (c < 0) {
        alert_num(1045, n);
        return false;
      }
      out[i] = uint8_t(c);
    }
    return true;
  }
  bool one(unsigned *v) {
    int c = byte();
    if (c < 0) {
      alert_num(1044);
      return false;
    }
    *v = unsigned(c);
    return true;
  }
  // The high byte comes first: 0x12 0x34 gives 0x1234.
  bool word(unsigned *v) {
    uint8_t b[2];
    if (!block(b, 2)) return false;
    *v = unsigned(b[0]) << 8 | b[1];
    return true;
  }
  bool u32(uint32_t *v) {
    uint8_t b[4];
    if (!block(b, 4)) return false;
    *v = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    return true;
  }
  // A length byte comes first, so a string has at most 255 characters, and length 0 gives an empty
  // one. Running out inside the text gives 1046 after 1045.
  bool string(std::string &s) {
    int n = byte();
    if (n < 0) {
      alert_num(1044);
      return false;
    }
    s.clear();
    for (int i = 0; i < n; i++) {
      int c = byte();
      if (c < 0) {
        alert_num(1045, unsigned(n));
        alert_num(1046);
        return false;
      }
      s += char(c);
    }
    return true;
  }
  // 0 refused, 1 good, -1 end of file (1044 given when report).
  int stamp(Stamp &st, bool report) {
    int b[6];
    for (int i = 0; i < 6; i++) {
      b[i] = byte();
      if (b[i] < 0) {
        if (report) alert_num(1044);
        return -1;
      }
      // The time is checked as soon as its three bytes are in, so a bad one is refused without
      // reading the date.
      if (i == 2 && (b[0] > 59 || b[1] > 59 || b[2] > 23)) return 0;
    }
    if (b[3] > 31 || b[4] > 12) return 0;
    // The year byte counts from 1900, so 95 becomes 1995.
    st = {b[0], b[1], b[2], b[3], b[4], b[5] + 1900};
    return 1;
  }
};

// Null for a kind outside 1 to 5 tells the caller to print the raw number instead.
const char *symbolKind(unsigned k) {
  static const char *const kinds[] = {nullptr,      "public/abs ",  "public/reloc ",
                                      "local/abs ", "local/reloc ", "external "};
  return k >= 1 && k <= 5 ? kinds[k] : nullptr;
}

const char *segmentKind(unsigned k) {
  static const char *const kinds[] = {nullptr,  "CODE ", "DATA ",     "XDATA ",
                                      "IDATA ", "BIT ",  "REGISTER ", "CONST "};
  return k >= 1 && k <= 7 ? kinds[k] : nullptr;
}

bool records(Dumper &d) {
  for (;;) {
    // Taken before the tag is read, so it is the offset of the tag byte itself.
    uint64_t tagAt = d.offset;
    int tag = d.byte();
    if (tag < 0) {
      alert_num(1044);
      return false;
    }
    unsigned a, b, c;
    uint32_t l1, l2;
    std::string s;
    uint8_t buf[16];
    switch (tag) {
    case 0x01:
    case 0x02: {
      if (!d.one(&a)) return false;
      // A non-zero first byte is the version of a program record; zero selects the segment form,
      // which is laid out differently.
      if (a != 0) {
        unsigned flags, lang, day, mon, year;
        // The chain reads the fields in file order and stops at the first short read, so its terms
        // cannot be reordered.
        if (!d.one(&flags) || !d.one(&lang) || !d.one(&day) || !d.one(&mon) || !d.one(&year) ||
            !d.string(s))
          return false;
        if (day > 31 || mon > 12) {
          alert_num(1051);
          return false;
        }
        printf("Program: \"%s\" %d/%d/%d ", s.c_str(), int(year + 1900), int(mon), int(day));
        printf(" version %d, language 0x%0X, ", int(a), lang);
        if (lang == 0) printf("(Assembler) ");
        if (lang == 0x10) printf("(C) ");
        static const char *const widths[] = {"8 bit ", "16 bit ", "32 bit ", "segmented  "};
        // Bits 1 and 2 of the flags pick the width: flags 4 give index 2, "32 bit". The largest
        // index is 3, so it stays inside the table.
        printf("%s", widths[(flags & 6) >> 1]);
        if (flags & 1) printf("normal bit order");
        printf("\n");
      } else {
        uint8_t three[3];
        unsigned flags, n;
        three[0] = 0;
        if (!d.block(three + 1, 2)) return false;
        // The record's first byte (0) is one of its three bytes.
        if (!d.string(s) || !d.one(&flags) || !d.one(&n)) return false;
        printf("Segment: ");
        if (three[0] || three[1] || three[2])
          printf("%02X %02X %02X ", three[0], three[1], three[2]);
        printf("\"%s\" flags 0x%X\nStart\tLength\n", s.c_str(), flags);
        for (unsigned i = 0; i < n; i++) {
          if (!d.u32(&l1) || !d.u32(&l2)) return false;
          printf("0x%04lX\t0x%04lX\n", (unsigned long)l1, (unsigned long)l2);
        }
        printf("\n");
      }
      break;
    }
    case 0x39: {
      unsigned n;
      if (!d.one(&n)) return false;
      // The length is a single byte, at most 255, so it fits.
      uint8_t data[256];
      if (!d.block(data, n)) return false;
      printf("Data: %d bytes in seg %d at 0x%lX\n", int(n), int(curSeg), (unsigned long)curAddr);
      if (qvcv_opt.verbose_level) dump_bytes(stdout, curAddr, 16, data, n, "%04lX:", true);
      // A data record without a new origin carries on where this one ends: 16 bytes at 0x100 leave
      // the address at 0x110.
      curAddr += n;
      break;
    }
    case 0x3F: {
      // Saved before the stored value is read, because reading those two bytes changes the running
      // CRC.
      uint16_t computed = d.crc;
      if (!d.word(&a)) return false;
      // The count by now includes the two CRC bytes, which are not covered; the 0x3F tag is. Ten
      // bytes and the tag make 11 covered out of a count of 13.
      uint64_t covered = d.count - 2;
      if (a != computed) {
        alert_num(1049, (unsigned long)covered, unsigned(computed));
        // The dump stops at the size of the copy, as the covered stretch may be longer.
        if (qvcv_opt.verbose_level)
          dump_bytes(stdout, 0, 16, d.copy, std::min<uint64_t>(covered, sizeof d.copy),
                     "%04lX:", true);
        return false;
      }
      if (qvcv_opt.verbose_level) printf("CRC matched at %lX\n", (unsigned long)tagAt);
      // The next CRC record covers the bytes from here on.
      d.reset();
      break;
    }
    case 0x47: {
      unsigned first, seg, last, flags, w;
      if (!d.word(&first) || !d.word(&seg) || !d.word(&last) || !d.one(&flags) || !d.word(&w))
        return false;
      printf("Statement: line %u", first);
      if (last != first) printf("-%u", last);
      printf(" seg %X flags %X %X\n", seg, flags, w);
      break;
    }
    case 0x4A:
      // Nothing is printed, but the fields must be read to reach the next tag and to feed the CRC.
      // The string is present only when the third byte is 0x11.
      if (!d.word(&a) || !d.one(&b)) return false;
      if (b == 0x11 && !d.string(s)) return false;
      break;
    case 0x4C: {
      uint8_t three[3];
      if (!d.one(&a) || !d.word(&b) || !d.u32(&l1) || !d.string(s) || !d.block(three, 3))
        return false;
      printf("Symbol; ");
      if (const char *k = symbolKind(a))
        printf("%s", k);
      else
        printf("type?? 0x%02X ", a);
      if (const char *k = segmentKind(b))
        printf("%s", k);
      else
        printf("segment 0x%X ", b);
      printf("addr = 0x%lX  \"%s\"", (unsigned long)l1, s.c_str());
      if (three[0] || three[1] || three[2]) printf(" %02X %02X %02X", three[0], three[1], three[2]);
      printf("\n");
      break;
    }
    case 0x51:
      if (!d.one(&a) || !d.u32(&l1)) return false;
      // Both are kept for the data records that follow, which carry no address of their own.
      curSeg = uint8_t(a);
      curAddr = l1;
      if (qvcv_opt.verbose_level) printf("Origin 0x%lX in segment %d\n", (unsigned long)l1, int(a));
      break;
    case 0x52: {
      Stamp st;
      if (!d.block(buf, 5) || !d.string(s)) return false;
      int r = d.stamp(st, true);
      // stamp has already reported the end of the file; only a refused date needs an alert here.
      if (r < 0) return false;
      if (r == 0) {
        alert_num(1050);
        return false;
      }
      printf("Debug record: ");
      static const uint8_t usual[5] = {0x00, 0xB9, 0x00, 0x00, 0x00};
      // The five bytes are shown only when they differ from the usual ones.
      if (memcmp(buf, usual, 5) != 0)
        printf("%02X %02X %02X %02X %02X ", buf[0], buf[1], buf[2], buf[3], buf[4]);
      printf("\"%s\" modified %d/%d/%d %02d:%02d:%02d\n", s.c_str(), st.year, st.mon, st.day,
             st.hour, st.min, st.sec);
      break;
    }
    case 0x53:
      if (!d.block(buf, 2)) return false;
      printf("Aux record: 0x%02X 0x%02X\n", buf[0], buf[1]);
      break;
    case 0x54:
      if (!d.block(buf, 2) || !d.string(s)) return false;
      printf("Translator: 0x%02X 0x%02X \"%s\"\n", buf[0], buf[1], s.c_str());
      break;
    case 0xBD: {
      static const uint8_t expected[13] = {0x00, 0x00, 0x05, 0xBA, 0x02, 0xBE, 0xFF,
                                           0xBF, 0x02, 0xC0, 0xFF, 0xC1, 0x05};
      uint8_t got[13];
      if (!d.one(&c) || !d.block(got, 13)) return false;
      printf("UBROF version %d\n", int(c));
      // A difference is printed and the dump goes on; it is not treated as an error.
      if (memcmp(got, expected, 13) != 0) {
        printf("Funny BD record; should be:\nBD 06 ");
        for (uint8_t e : expected)
          printf("%02X ", e);
        printf("but was:\nBD %02X ", c);
        for (uint8_t g : got)
          printf("%02X ", g);
        printf("\n");
      }
      break;
    }
    case 0xC0:
      if (!d.block(buf, 6)) return false;
      printf("C0 record: %02X %02X %02X %02X %02X %02X\n", buf[0], buf[1], buf[2], buf[3], buf[4],
             buf[5]);
      break;
    case 0xFF:
      // The end record stops the dump, and bytes after it are not read.
      return true;
    default:
      // The length of a record follows from its tag, so an unknown one cannot be skipped.
      alert_num(1052);
      return false;
    }
  }
}

} // namespace

// Gives no alerts, so it can be tried on any file. It reads up to seven bytes and does not move
// back, while qvcv_ubrof_dump expects to start at the 0xA5 byte.
bool qvcv_ubrof_identify(FILE *in) {
  Dumper d(in);
  Stamp st;
  return d.byte() == 0xA5 && d.stamp(st, false) == 1;
}

bool qvcv_ubrof_dump(FILE *in) {
  Dumper d(in);
  int first = d.byte();
  if (first < 0) {
    alert_num(1044);
    return true;
  }
  if (first != 0xA5) {
    alert_num(1047);
    return false;
  }
  Stamp st;
  int r = d.stamp(st, true);
  if (r < 0) return false;
  if (r == 0) {
    alert_num(1048);
    return false;
  }
  printf("UBROF file: %d/%d/%d %02d:%02d:%02d ", st.year, st.mon, st.day, st.hour, st.min, st.sec);
  // The first CRC record therefore also covers the 0xA5 byte and the six stamp bytes.
  return records(d);
}
