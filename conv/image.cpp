// Intel HEX and S-record images (see image.h).  Records are read whole, of
// any length; a record that cannot be read whole and sound ends that
// file's reading with a message, and the blocks read before it stay.
#include "image.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "alert.h"
#include "encode.h"
#include "model.h"
#include "textline.h"

namespace {

// The first line with its trailing white space removed; false when none.
bool firstLine(FILE *in, std::string &line) {
  if (!qvcv_readLine(in, line)) return false;
  // strchr also finds the string's own terminator, so trailing NUL characters are trimmed along
  // with the white space.
  while (!line.empty() && strchr(" \t\n\v\f\r", line.back()))
    line.pop_back();
  return true;
}

bool allHex(const std::string &s, size_t from) {
  for (size_t i = from; i < s.size(); i++)
    if (!isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// The byte at column col, or 65535 past the line's end or for non-digits.
unsigned byteAt(const std::string &s, size_t col) {
  // Both digits must lie inside the line; the error value is above 255, so callers can keep it and
  // test it later.
  return col + 1 < s.size() ? hex_byte(s.c_str() + col) : 65535u;
}

unsigned wordAt(const std::string &s, size_t col) {
  // A short line gives 0xFFFFFF, which is above 0xFFFF and so cannot pass for a real word.
  return col + 3 < s.size() ? hex_word(s.c_str() + col) : 0xFFFFFFu;
}

} // namespace

bool qvcv_ihex_identify(FILE *in) {
  std::string s;
  if (!firstLine(in, s) || s.empty() || s[0] != ':') return false;
  size_t n = s.size() - 1;
  if (n % 2) return false;
  // A colon alone is accepted as an Intel HEX first line.
  if (n == 0) return true;
  if (!allHex(s, 1)) return false;
  unsigned sum = 0;
  for (size_t i = 1; i < s.size(); i += 2)
    sum += hex_byte(s.c_str() + i);
  // The stored checksum is part of the sum, so a sound record adds up to 0 modulo 256: :00000001FF
  // gives 0x01 + 0xFF = 0x100.
  return (sum & 0xFF) == 0;
}

// Reads until the end record or the end of the input. The base address from the latest type 2 or 4
// record is added to every data offset after it, so the order of records matters.
bool qvcv_ihex_read(FILE *in, const char *name) {
  std::string s;
  uint64_t base = 0;
  int lineNo = 0;
  uint8_t bytes[256];
  while (qvcv_readLine(in, s)) {
    lineNo++;
    if (s.empty() || s[0] != ':') {
      alert_num(635, name, lineNo);
      return false;
    }
    // Bad fields come back above their normal range. They are masked for the sum here and keep
    // their full value for the range test after the switch.
    unsigned count = byteAt(s, 1), offset = wordAt(s, 3), type = byteAt(s, 7);
    unsigned sum = (count & 0xFF) + ((offset >> 8) & 0xFF) + (offset & 0xFF) + (type & 0xFF);
    size_t ckCol;
    switch (type) {
    case 0:
      // The second bound protects the buffer: an unreadable count is 65535, far more than its 256
      // bytes.
      for (unsigned i = 0; i < count && i < 256; i++) {
        bytes[i] = uint8_t(byteAt(s, 9 + 2 * i));
        sum += bytes[i];
      }
      add_data(base + (offset & 0xFFFF), count & 0xFF, bytes, 0);
      ckCol = 9 + 2 * size_t(count & 0xFF);
      break;
    case 1:
      // The end record stops the reading at once; lines after it are not looked at.
      return true;
    case 2:
    case 4: {
      unsigned v = wordAt(s, 9);
      // Each record replaces the base and does not add to it. Type 2 gives a value in units of 16,
      // type 4 the upper 16 bits: 1000 in type 2 and 0001 in type 4 both mean 0x10000.
      base = uint64_t(v & 0xFFFF) * (type == 2 ? 16 : 65536);
      sum += ((v >> 8) & 0xFF) + (v & 0xFF);
      ckCol = 13;
      break;
    }
    case 3:
    case 5:
      // Start addresses are not kept, but their four bytes must enter the sum for the checksum to
      // come out.
      for (unsigned i = 0; i < 4; i++)
        sum += byteAt(s, 9 + 2 * i) & 0xFF;
      ckCol = 17;
      break;
    default:
      // A record kind this reader does not know may carry bytes that the
      // image would lose.
      alert_num(1042, "Intel HEX", type);
      return false;
    }
    unsigned ck = byteAt(s, ckCol);
    // The data, base and start-address kinds all end here, each having set the column of its
    // checksum. For :0100000041BE the sum is 0x42, and 0x42 + 0xBE = 0x100 passes.
    if (((sum + ck) & 0xFF) != 0 || ck > 255 || count > 255 || offset > 0xFFFF) {
      alert_num(636, name, lineNo);
      return false;
    }
  }
  return true;
}

// Cuts [a, a+n) so that no record crosses a multiple of 'boundary'.
static unsigned recordLength(uint64_t a, uint64_t left, uint64_t boundary) {
  // At most 16 bytes a record. At 0xFFF8 with boundary 0x10000 only 8 bytes of room remain, so the
  // record is cut to 8. While bytes are left the result is at least 1, so the writers' loops
  // advance.
  uint64_t n = left < 16 ? left : 16;
  uint64_t room = boundary - (a % boundary);
  return unsigned(n < room ? n : room);
}

bool qvcv_ihex_write(FILE *out, const char *) {
  // Starts at 0 like the reader's base, so data in the first 64K needs no upper-address record.
  uint64_t prevUpper = 0;
  for (uint32_t i = 0; i < vec_size(qvcv_model.data); i++) {
    auto *dp = static_cast<qvcv_data *>(vec_elementAt(qvcv_model.data, i));
    for (uint64_t done = 0; done < dp->da_len;) {
      uint64_t a = dp->da_addr + done;
      unsigned n = recordLength(a, dp->da_len - done, 0x10000);
      uint64_t upper = a & 0xFFFF0000u;
      if (upper != prevUpper) {
        unsigned u = unsigned(upper >> 16);
        // The two's complement of the record's bytes: for u = 1 the sum is 2 + 4 + 0 + 1 = 7, so
        // F9 is written. The outer mask turns 0x100 back into 0.
        unsigned ck = (0x100 - ((2 + 4 + (u >> 8) + (u & 0xFF)) & 0xFF)) & 0xFF;
        fprintf(out, ":02000004%4.4X%2.2X\n", u, ck);
        prevUpper = upper;
      }
      unsigned off = unsigned(a & 0xFFFF);
      unsigned sum = n + (off >> 8) + (off & 0xFF);
      fprintf(out, ":%2.2X%4.4X00", n, off);
      for (unsigned k = 0; k < n; k++) {
        uint8_t b = dp->da_bytes[done + k];
        sum += b;
        fprintf(out, "%2.2X", b);
      }
      fprintf(out, "%2.2X\n", (0x100 - (sum & 0xFF)) & 0xFF);
      done += n;
    }
  }
  fputs(":00000001FF\n", out);
  return true;
}

bool qvcv_s19_identify(FILE *in) {
  std::string s;
  if (!firstLine(in, s) || s.size() < 2 || s[0] != 'S' ||
      !isdigit(static_cast<unsigned char>(s[1])))
    return false;
  // After S and the kind digit come whole pairs, so the length must be even. The checksum is not
  // tested here.
  if (s.size() % 2) return false;
  return allHex(s, 1);
}

bool qvcv_s19_read(FILE *in, const char *name) {
  std::string s;
  int lineNo = 0;
  uint8_t bytes[256];
  while (qvcv_readLine(in, s)) {
    lineNo++;
    if (s.empty() || s[0] != 'S') {
      alert_num(635, name, lineNo);
      return false;
    }
    char kind = s.size() > 1 ? s[1] : 0;
    // Kinds 4 to 9, and a second character that is not a digit, end the reading successfully;
    // nothing after them is read.
    if (!isdigit(static_cast<unsigned char>(kind)) || kind >= '4') return true;
    if (kind == '0') continue;
    // Kinds 1, 2 and 3 carry 2, 3 and 4 address bytes.
    unsigned width = unsigned(kind - '0') + 1; // address bytes
    unsigned count = byteAt(s, 2);
    if (count > 255) count = 0;
    // The count covers address, data and checksum. This test keeps count - 1 - width from wrapping
    // below zero; with a count of at most 255 and two address bytes, at most 252 data bytes reach
    // the buffer.
    if (count < width + 1) {
      alert_num(1041);
      return false;
    }
    // Every byte of the record after the count, the checksum last.
    unsigned sum = count;
    uint64_t address = 0;
    for (unsigned i = 0; i < count - 1; i++) {
      unsigned b = byteAt(s, 4 + 2 * i) & 0xFF;
      sum += b;
      if (i < width)
        address = address << 8 | b;
      else
        bytes[i - width] = uint8_t(b);
    }
    unsigned stored = byteAt(s, 4 + 2 * size_t(count - 1)) & 0xFF;
    // The checksum is the one's complement of the sum: S104000041BA adds 04 + 00 + 00 + 41 = 45,
    // whose complement is BA.
    unsigned computed = ~sum & 0xFF;
    if (stored != computed) {
      alert_num(1040, stored, computed);
      return false;
    }
    add_data(address, count - 1 - width, bytes, 0);
  }
  return true;
}

bool qvcv_s19_write(FILE *out, const char *) {
  for (uint32_t i = 0; i < vec_size(qvcv_model.data); i++) {
    auto *dp = static_cast<qvcv_data *>(vec_elementAt(qvcv_model.data, i));
    for (uint64_t done = 0; done < dp->da_len;) {
      uint64_t a = dp->da_addr + done;
      // The shortest kind that holds the address: 0xFFFF still fits S1, 0x10000 needs S2. It is
      // chosen anew for each record.
      unsigned width = a > 0xFFFFFF ? 4 : a > 0xFFFF ? 3 : 2;
      // A record stays inside its kind's address range.
      unsigned n = recordLength(a, dp->da_len - done, uint64_t(1) << (8 * width));
      // The extra one is the checksum byte: 16 data bytes at a two-byte address give 19, written
      // as 13.
      unsigned count = n + width + 1;
      unsigned sum = count;
      for (unsigned k = 0; k < width; k++)
        sum += unsigned(a >> (8 * k)) & 0xFF;
      fprintf(out, "S%u%2.2X%*.*lX", width - 1, count, int(2 * width), int(2 * width),
              (unsigned long)a);
      for (unsigned k = 0; k < n; k++) {
        uint8_t b = dp->da_bytes[done + k];
        sum += b;
        fprintf(out, "%2.2X", b);
      }
      fprintf(out, "%2.2X\r\n", ~sum & 0xFF);
      done += n;
    }
  }
  return true;
}
