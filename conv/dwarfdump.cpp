// The DWARF part of the ELF dump: the sections found among the file's
// section headers, each printed by its own dumper.  Every read is bounded
// by its section; malformed input ends that section's dump with its
// warning and makes the dump answer false.
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "alert.h"
#include "dwarf.h"
#include "dwarfbuf.h"
#include "dwarfenc.h"

// Prints the DWARF sections of an ELF file as text, with a false answer for trouble met on the
// way. The driver at the end matches section headers to slots, loads a section into memory and
// hands its bytes to the dumper for its kind. The strings and abbreviations must be loaded before
// the debug entries, which look things up in both. The entries in turn yield the address size that
// the frame, location and range dumpers need. Line number errors go to the stream held here, or to
// stderr while it is null.
FILE *dwarf_dump_err;

namespace {

// A bounded reader over [p, end).
struct Cur {
  // start is the base for off() and need not be where reading begins. Dumpers build a unit's
  // cursor on the section's start and then move p, so offsets stay relative to the section.
  const uint8_t *start, *p, *end;
  bool bad = false;
  Cur(const uint8_t *s, const uint8_t *e) : start(s), p(s), end(e) {}
  uint64_t left() const { return p < end ? uint64_t(end - p) : 0; }
  uint64_t off() const { return uint64_t(p - start); }
  // A read that does not fit sets bad, which nothing clears, and moves p to the end. Loops on
  // left() therefore stop by themselves, and callers may test bad once after several reads.
  bool need(uint64_t n) {
    if (left() < n) {
      bad = true;
      p = end;
      return false;
    }
    return true;
  }
  // An unsupported width marks the cursor bad and gives 0, because dwarf_get would end the program
  // for it.
  uint64_t get(unsigned w) {
    if (w != 1 && w != 2 && w != 4 && w != 8) {
      bad = true;
      p = end;
      return 0;
    }
    if (!need(w)) return 0;
    uint64_t v = dwarf_get(p, w);
    p += w;
    return v;
  }
  // Seven bits per byte, lowest first, up to a byte without the top bit: 0x85 0x02 gives 5 + (2 <<
  // 7) = 261.
  uint64_t uleb() {
    uint64_t r = 0;
    unsigned shift = 0;
    while (need(1)) {
      uint8_t b = *p++;
      // Bits past the 64th are dropped, since a shift by 64 or more is undefined. Their bytes are
      // still consumed, so the cursor ends up behind the number.
      if (shift < 64) r |= uint64_t(b & 0x7F) << shift;
      shift += 7;
      if (!(b & 0x80)) return r;
    }
    return r;
  }
  int64_t sleb() {
    int64_t r = 0;
    unsigned shift = 0;
    uint8_t b = 0;
    while (need(1)) {
      b = *p++;
      if (shift < 64) r |= int64_t(uint64_t(b & 0x7F) << shift);
      shift += 7;
      if (!(b & 0x80)) break;
    }
    // Bit 6 of the last byte is the sign and is spread upwards: the single byte 0x7E leaves shift
    // at 7 and gives 0x7E | -128 = -2.
    if (shift < 64 && (b & 0x40)) r |= -(int64_t(1) << shift);
    return r;
  }
  // A zero-terminated string (null when cut); the cursor steps past it.
  const char *str() {
    const void *z = memchr(p, 0, left());
    if (!z) {
      bad = true;
      p = end;
      return nullptr;
    }
    const char *s = reinterpret_cast<const char *>(p);
    p = static_cast<const uint8_t *>(z) + 1;
    return s;
  }
};

// The highest address of the given size, 0xFFFFFFFF for 4, which marks a base address entry in
// location and range lists. Size 8 is handled apart because shifting by 64 is undefined.
uint64_t largest(unsigned size) {
  return size >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * size)) - 1;
}

// Looks at no more than n characters, so the text may lack a terminator within that range. Null
// gives an empty string.
std::string cut(const char *s, size_t n) {
  return s ? std::string(s, strnlen(s, n)) : std::string();
}

// The rest of a table's unit in words of w bytes: warns at the first
// word that is not zero.
void padding(Cur &u, unsigned w) {
  // A remainder of fewer than w bytes is not looked at, and the warning does not change the dump's
  // answer.
  while (u.left() >= w)
    if (u.get(w)) {
      printf(" WARNING: non zero padding at the end of current unit...\n");
      return;
    }
}

// ---- location expressions ----

struct OpInfo {
  std::string name;
  bool hasOperand = false;
  // Either a printf format for one long long or the marker "(unknown)", which printOperand
  // recognises by comparison and prints as plain text.
  const char *format = "";
  int64_t operand = 0;
};

// Decodes only the first operation of the expression; later ones are ignored here. An empty
// expression gives an empty name and no operand.
OpInfo readLocation(const uint8_t *expr, uint64_t length, unsigned addressSize) {
  OpInfo o;
  if (!length) return o;
  Cur c(expr, expr + length);
  uint8_t op = uint8_t(c.get(1));
  o.name = dwarf_name_of(DW_NAMES_OP, op, true);
  o.hasOperand = true;
  unsigned fixed = 0;
  bool sign = false;
  // Cases that set fixed share the read below the switch; those with LEB128 operands read them and
  // return at once.
  switch (op) {
  case 0x03:
    fixed = addressSize;
    o.format = "0x%llx";
    break;
  case 0x08:
  case 0x15:
  case 0x94:
  case 0x95:
    fixed = 1;
    o.format = "%llu";
    break;
  case 0x09:
    fixed = 1;
    sign = true;
    o.format = "%lld";
    break;
  case 0x0a:
    fixed = 2;
    o.format = "%llu";
    break;
  case 0x0b:
  case 0x28:
  case 0x2f:
    fixed = 2;
    sign = true;
    o.format = "%lld";
    break;
  case 0x0c:
    fixed = 4;
    o.format = "%llu";
    break;
  case 0x0d:
    fixed = 4;
    sign = true;
    o.format = "%lld";
    break;
  case 0x0e:
    fixed = 8;
    o.format = "0x%llx";
    break;
  case 0x0f:
    fixed = 8;
    sign = true;
    o.format = "0x%llx";
    break;
  case 0x10:
  case 0x23:
  case 0x90:
  case 0x93:
    o.format = "%llu";
    o.operand = int64_t(c.uleb());
    return o;
  case 0x11:
  case 0x91:
    o.format = "%lld";
    o.operand = c.sleb();
    return o;
  // Two operands: the first is appended to the name as a number, and the signed second one becomes
  // the operand.
  case 0x92: {
    uint64_t reg = c.uleb();
    o.name += std::to_string(reg);
    o.format = "%lld";
    o.operand = c.sleb();
    return o;
  }
  default:
    // The whole range takes one signed LEB128 operand. An opcode that fits no case is shown by its
    // name alone.
    if (op >= 0x70 && op <= 0x8f) {
      o.format = "%lld";
      o.operand = c.sleb();
      return o;
    }
    o.hasOperand = false;
    return o;
  }
  // The opcode itself takes one byte, so a 2-byte operand needs a length of at least 3.
  if (length <= fixed) {
    o.format = "(unknown)";
    o.operand = 0;
    return o;
  }
  uint64_t v = c.get(fixed);
  // Sign extension: for the byte 0xFE, m is 0x80, 0xFE ^ 0x80 is 0x7E, and subtracting 0x80 gives
  // -2. Eight bytes already fill all 64 bits.
  if (sign && fixed < 8) {
    uint64_t m = uint64_t(1) << (8 * fixed - 1);
    v = (v ^ m) - m;
  }
  o.operand = int64_t(v);
  return o;
}

void printOperand(const OpInfo &o) {
  if (!o.hasOperand) return;
  printf(": ");
  if (!strcmp(o.format, "(unknown)"))
    printf("(unknown)");
  else
    printf(o.format, (long long)o.operand);
}

// ---- .debug_info ----

struct InfoDump {
  const uint8_t *info, *abbrev, *str;
  uint64_t abbrevSize, strSize;
  unsigned addressSize = 0;
};

// lengthWidth is the size of the block's length field, with 0 for a LEB128 length. For attributes
// that hold a location, the first operation is decoded after the raw bytes.
bool dumpBlock(Cur &c, uint64_t attr, unsigned lengthWidth, unsigned addressSize) {
  uint64_t len = lengthWidth ? c.get(lengthWidth) : c.uleb();
  // The whole block must fit, because the loop below reads c.p directly and bypasses the cursor's
  // own checks.
  if (c.bad || !c.need(len)) return false;
  printf("%llu byte block ", (unsigned long long)len);
  for (uint64_t i = 0; i < len; i++)
    printf("%x ", c.p[i]);
  if (attr == DW_AT_location || attr == DW_AT_data_member_location || attr == DW_AT_frame_base) {
    OpInfo o = readLocation(c.p, len, addressSize);
    printf("    (%s", o.name.c_str());
    printOperand(o);
    printf(")");
  }
  printf("\n");
  c.p += len;
  return true;
}

bool dumpAttribute(Cur &c, const InfoDump &d, uint64_t attr, uint64_t form, unsigned addressSize,
                   uint64_t unitOffset) {
  if (!attr && !form) return true;
  printf("     %s :", dwarf_name_of_padded(DW_NAMES_AT, attr, true, 20));
  // DW_FORM_indirect takes the real form from the data and goes round again. The limit of 8 stops
  // a long chain of indirect forms.
  for (int depth = 0; depth < 8; depth++) {
    switch (form) {
    case DW_FORM_addr:
      printf("0x%llx\n", (unsigned long long)c.get(addressSize));
      break;
    case DW_FORM_block2:
      return dumpBlock(c, attr, 2, addressSize);
    case DW_FORM_block4:
      return dumpBlock(c, attr, 4, addressSize);
    case DW_FORM_block:
      return dumpBlock(c, attr, 0, addressSize);
    case DW_FORM_block1:
      return dumpBlock(c, attr, 1, addressSize);
    case DW_FORM_data1:
    case DW_FORM_data2: {
      uint64_t v = c.get(form == DW_FORM_data1 ? 1 : 2);
      printf("0x%x (%d)\n", unsigned(v), int(v));
      break;
    }
    case DW_FORM_data4: {
      uint64_t v = c.get(4);
      // The signed view goes through int32_t so that 0xFFFFFFFF shows as -1 even where long has 64
      // bits.
      printf("0x%lx (%ld)\n", (unsigned long)v, (long)int32_t(uint32_t(v)));
      break;
    }
    case DW_FORM_data8: {
      uint64_t v = c.get(8);
      printf("0x%llx (%lld)\n", (unsigned long long)v, (long long)v);
      break;
    }
    case DW_FORM_string: {
      const char *s = c.str();
      if (!s) return false;
      printf("\"%s\"\n", cut(s, 255).c_str());
      break;
    }
    case DW_FORM_flag: {
      uint64_t v = c.get(1);
      if (v <= 1)
        printf("%s\n", v ? "true" : "false");
      else
        printf("%u\n", unsigned(v));
      break;
    }
    case DW_FORM_sdata: {
      int64_t v = c.sleb();
      printf("0x%llx (%lld)\n", (unsigned long long)v, (long long)v);
      break;
    }
    case DW_FORM_udata: {
      uint64_t v = c.uleb();
      printf("0x%llx (%llu)\n", (unsigned long long)v, (unsigned long long)v);
      break;
    }
    case DW_FORM_strp: {
      uint64_t off = c.get(4);
      std::string s = "???";
      // The length is capped at what remains of the string section, so an unterminated last string
      // is not read past its end. An offset out of range or an absent string section leaves the
      // question marks.
      if (d.str && off < d.strSize)
        s = cut(reinterpret_cast<const char *>(d.str + off),
                std::min<uint64_t>(511, d.strSize - off));
      printf("<%lx> (\"%s\")\n", (unsigned long)off, s.c_str());
      break;
    }
    case DW_FORM_ref1:
    case DW_FORM_ref2:
    case DW_FORM_ref4: {
      static const unsigned w[] = {1, 2, 4};
      // The index works only while the constants for ref1, ref2 and ref4 are consecutive.
      uint64_t v = c.get(w[form - DW_FORM_ref1]);
      // These references count from the start of their unit. Adding the unit's offset gives the
      // numbering that dumpEntries prints for entries, so the two can be matched by eye.
      printf("<%lx>\n", (unsigned long)(v + unitOffset));
      break;
    }
    case DW_FORM_ref8:
    case DW_FORM_ref_udata: {
      uint64_t v = form == DW_FORM_ref8 ? c.get(8) : c.uleb();
      printf("<%llx>\n", (unsigned long long)(v + unitOffset));
      break;
    }
    case DW_FORM_ref_addr:
      printf("<%llx>\n", (unsigned long long)c.get(addressSize));
      break;
    case DW_FORM_indirect:
      form = c.uleb();
      printf("     %s :", dwarf_name_of_padded(DW_NAMES_AT, attr, true, 20));
      continue;
    default:
      printf("\n\nWARNING: invalid attribute form, could not proceed...\n");
      return false;
    }
    // A value cut off by the unit's end may have been printed as 0 or in part; this answer is what
    // reports it.
    return !c.bad;
  }
  printf("\n\nWARNING: invalid attribute form, could not proceed...\n");
  return false;
}

// The entries of one level; false after an error.
bool dumpEntries(Cur &c, const InfoDump &d, const uint8_t *abbrev, uint64_t abbrevSize,
                 unsigned addressSize, unsigned depth, uint64_t unitOffset) {
  // Each open level has one element, the depth to print, so children are walked without recursion.
  std::vector<unsigned> stack{depth};
  while (c.left()) {
    uint64_t entryOffset = uint64_t(c.p - d.info);
    uint64_t code = c.uleb();
    if (c.bad) return false;
    // Code 0 closes a level. At the outermost one the walk is over, and the caller examines the
    // bytes that remain.
    if (code == 0) {
      if (stack.size() == 1) return true;
      stack.pop_back();
      continue;
    }
    printf(" <%d><%lx>: Abbrev Number: %lu", int(stack.back()), (unsigned long)entryOffset,
           (unsigned long)code);
    // The located entry belongs to this function, which must release it with free on each way out.
    dwarf_abbrev_entry *e = dwarf_abbrev_locate_entry(abbrev, abbrevSize, code);
    if (!e) {
      printf("\n\n WARNING: Could not locate abbrev entry, could not continue...\n");
      return false;
    }
    printf(" (%s)\n", dwarf_name_of(DW_NAMES_TAG, e->tag, true));
    if (!c.left()) {
      printf(" WARNING: Unexpectedly reached the end of compile unit, could not continue...\n");
      free(e);
      return false;
    }
    uint64_t attr, form;
    bool ok = true;
    // The abbreviation supplies the attribute and form pairs, the cursor their values. A pair of
    // zeros ends the list.
    while (ok && c.left()) {
      if (!dwarf_abbrev_entry_next_attribute(e, &attr, &form)) {
        ok = false;
        break;
      }
      if (!attr && !form) break;
      ok = dumpAttribute(c, d, attr, form, addressSize, unitOffset);
    }
    // Taken before the entry is freed, since it is needed afterwards.
    bool children = e->children == 1;
    free(e);
    if (!ok) return false;
    if (children && c.left()) {
      // Bounds the memory spent on input that nests ever deeper.
      if (stack.size() > 10000) return false;
      stack.push_back(stack.back() + 1);
    }
  }
  // Running out of bytes with levels still open counts as success.
  return true;
}

// ---- section slots ----

struct Slot {
  const char *name, *description;
  bool found = false;
  uint64_t offset = 0, size = 0;
};

// Indexed by the enum below, so both must keep the same order. The driver works on a copy, which
// leaves found unset here for the next call.
Slot slotsInit[] = {{".debug_str", "string table"},
                    {".debug_abbrev", "abbreviation table"},
                    {".debug_info", "debug contributions"},
                    {".debug_line", "line number information"},
                    {".debug_frame", "call frame information"},
                    {".debug_pubnames", "name lookup table"},
                    {".debug_pubtypes", "name lookup table"},
                    {".debug_aranges", "address range table"},
                    {".debug_macinfo", "macro information"},
                    {".debug_loc", "location lists"},
                    {".debug_ranges", "address ranges"}};
enum {
  S_STR,
  S_ABBREV,
  S_INFO,
  S_LINE,
  S_FRAME,
  S_PUB,
  S_PUBTYPES,
  S_ARANGES,
  S_MAC,
  S_LOC,
  S_RANGES,
  S_COUNT
};

struct Loaded {
  std::vector<uint8_t> bytes;
  // Tells a section that loaded with no bytes from one that did not load.
  bool ok = false;
};

Loaded loadSection(FILE *in, uint64_t fileSize, const Slot &s) {
  Loaded l;
  // An absent section gives no alert; the caller decides whether that matters.
  if (!s.found) return l;
  // The offset is tested first so that the subtraction cannot wrap. In a file of 100 bytes, offset
  // 90 and size 20 fail because only 10 bytes remain.
  if (s.offset > fileSize || s.size > fileSize - s.offset) {
    alert_num(666, s.name, s.description);
    return l;
  }
  l.bytes.resize(s.size);
  if (fseek(in, long(s.offset), SEEK_SET) != 0 ||
      (s.size && fread(l.bytes.data(), 1, s.size, in) != s.size)) {
    alert_num(666, s.name, s.description);
    l.bytes.clear();
    return l;
  }
  l.ok = true;
  return l;
}

} // namespace

// ---- .debug_info ----

unsigned dwarf_info_dump(const uint8_t *info, uint64_t info_size, const uint8_t *abbrev,
                         uint64_t abbrev_size, const uint8_t *str, uint64_t str_size, bool *ok) {
  *ok = true;
  if (dwarf_scale_offset(info_size) < 7) {
    printf(" WARNING: Size of .dwarf_info section is too small, must be at least (%ld), could not "
           "continue...\n\n",
           7l);
    *ok = false;
    return 0;
  }
  InfoDump d{info, abbrev, str, abbrev_size, str_size};
  // Holds the pointer size of the last unit whose header was accepted and is returned even after
  // an error. It stays 0 if no unit gets that far.
  unsigned addressSize = 0;
  Cur c(info, info + info_size);
  while (c.left()) {
    uint64_t unitOffset = c.off();
    printf("\n  Compilation Unit @ %lx:\n", (unsigned long)unitOffset);
    uint64_t length = c.get(4);
    uint64_t scaled = dwarf_scale_offset(length);
    printf("   Length:        %lu\n", (unsigned long)length);
    // The 7 bytes are the rest of the header: 2 for the version, 4 for the abbreviation offset and
    // 1 for the pointer size. The unit must also end inside the section.
    if (c.bad || length < 7 || scaled > c.left()) {
      printf(" WARNING: length of .dwarf_info section is too small, could not continue...\n");
      *ok = false;
      return addressSize;
    }
    const uint8_t *unitEnd = c.p + scaled;
    unsigned version = unsigned(c.get(2));
    printf("   Version:       %u\n", version);
    if (!dwarf_version_supported(version)) {
      printf(" WARNING: Unsupported DWARF version (%d), can not continue...\n", int(version));
      *ok = false;
      return addressSize;
    }
    uint64_t abbrevOffset = c.get(4);
    printf("   Abbrev Offset: 0x%lx\n", (unsigned long)abbrevOffset);
    if (abbrevOffset >= abbrev_size) {
      printf(" WARNING: Abbrev Offset is too big, beyond the section limit, could not "
             "continue...\n");
      *ok = false;
      return addressSize;
    }
    unsigned size = unsigned(c.get(1));
    printf("   Pointer Size:  %u\n", size);
    if (size != 1 && size != 2 && size != 4 && size != 8) {
      printf(" WARNING: Pointer Size is invalid, could not continue...\n");
      *ok = false;
      return addressSize;
    }
    addressSize = size;
    // This cursor ends with the unit, so its entries cannot read into the next one.
    Cur u(info, unitEnd);
    u.p = c.p;
    if (!dumpEntries(u, d, abbrev + abbrevOffset, abbrev_size - abbrevOffset, size, 0,
                     unitOffset)) {
      printf("ERROR occurred while dumping .debug_info section...\n");
      *ok = false;
      return addressSize;
    }
    // Non-zero bytes after the outermost level has closed make the answer false, but the next unit
    // is still dumped.
    for (; u.p < unitEnd; u.p++)
      if (*u.p) {
        printf(" WARNING: Compile unit entry has siblings when it should not have, "
               "ignoring...\n");
        *ok = false;
        break;
      }
    c.p = unitEnd;
  }
  return addressSize;
}

// ---- .debug_line ----

bool dwarf_line_dump(const uint8_t *start, uint64_t size) {
  if (!start || !size) return true;
  struct Row {
    uint32_t stmt;
    uint64_t address, file;
    int64_t line;
    uint64_t column;
    bool is_stmt, basic_block, end_sequence;
  };
  std::vector<Row> rows;
  // Operand counts expected for opcodes 1 to 10, in that order.
  static const uint8_t standard[] = {0, 1, 1, 1, 1, 0, 0, 0, 1, 0};
  // Runs on across units, so a statement number occurs once in a dump.
  unsigned statement = 0;
  bool ok = true;
  Cur c(start, start + size);
  auto headerError = [&](const char *why) {
    // Standard output is flushed first so that the message lands after the text printed so far
    // when both streams share a destination.
    fflush(stdout);
    if (why) fputs(why, dwarf_dump_err ? dwarf_dump_err : stderr);
    fputs("  Error occurred while reading prolog of .debug_line section, could not proceed.\n",
          dwarf_dump_err ? dwarf_dump_err : stderr);
    ok = false;
  };
  while (c.left()) {
    uint64_t unitOffset = c.off();
    printf("\n  Statement program at offset 0x%lx\n", (unsigned long)unitOffset);
    // The fixed part of the header takes 4 + 2 + 4 bytes for length, version and header length,
    // then five single bytes, 15 in all.
    if (c.left() < 15) {
      headerError(nullptr);
      return false;
    }
    uint64_t length = c.get(4);
    // A length that runs past the section is cut to what is there.
    const uint8_t *unitEnd = c.p + std::min<uint64_t>(dwarf_scale_offset(length), c.left());
    printf("  Length:                      %lu\n", (unsigned long)length);
    printf("  DWARF Version:               %u\n", unsigned(c.get(2)));
    uint64_t headerLength = c.get(4);
    printf("  Prologue Length:             %lu\n", (unsigned long)headerLength);
    if (dwarf_scale_offset(headerLength) > c.left()) {
      headerError("Prolog is too big (goes beyond the section limit).");
      return false;
    }
    // headerLength counts from the byte after its own field, so this is where the statements
    // should start. It is compared with the cursor once the tables have been read.
    const uint8_t *program = c.p + dwarf_scale_offset(headerLength);
    unsigned minInst = unsigned(c.get(1));
    unsigned defaultIsStmt = unsigned(c.get(1));
    // Taken as signed, so a byte of 0xFB means -5.
    int lineBase = int8_t(c.get(1));
    unsigned lineRange = unsigned(c.get(1));
    unsigned opcodeBase = unsigned(c.get(1));
    printf("  Minimum Instruction Length:  %u\n", minInst);
    printf("  Initial value of 'is_stmt':  %u\n", defaultIsStmt);
    printf("  Line Base:                   %d\n", lineBase);
    printf("  Line Range:                  %u\n", lineRange);
    printf("  Opcode Base:                 %u\n", opcodeBase);
    // An opcodeBase of 0 would wrap in the subtraction, and a lineRange of 0 would later divide by
    // zero. Otherwise opcodeBase - 1 length bytes must follow.
    if (opcodeBase == 0 || c.left() < opcodeBase - 1 || lineRange == 0) {
      headerError(nullptr);
      return false;
    }
    printf("\n Opcodes:\n");
    // Indexed by opcode, so element 0 is a filler.
    std::vector<uint8_t> lengths(opcodeBase, 0);
    bool differ = false;
    for (unsigned op = 1; op < opcodeBase; op++) {
      lengths[op] = uint8_t(c.get(1));
      printf("  Opcode %u has %u args", op, lengths[op]);
      if (op <= 10 && lengths[op] != standard[op - 1]) {
        printf(" (not standard)");
        differ = true;
      }
      printf("\n");
    }
    // The decoder below has the operands of opcodes 1 to 9 built in, so other counts would put it
    // out of step with the data.
    if (differ) {
      headerError("Non standard opcode length was defined, could not proceed");
      return false;
    }
    if (!c.left()) {
      headerError(nullptr);
      return false;
    }
    if (*c.p) {
      printf("\n The Directory Table:\n");
      // Names follow one another up to an empty one, whose zero byte is consumed by the c.get(1)
      // after the table.
      for (long n = 1; c.left() && *c.p; n++) {
        const char *d = c.str();
        if (!d) break;
        printf("%5ld.  \"%s\"\n", n, cut(d, 511).c_str());
      }
    } else {
      printf("\n The Directory Table is empty.\n");
    }
    c.get(1);
    if (c.bad) {
      headerError(nullptr);
      return false;
    }
    // At least one file name is required; an empty table ends the whole dump, not just this unit.
    if (!c.left() || *c.p == 0) {
      printf("\n The File Name Table is emptry.\n");
      headerError(nullptr);
      return false;
    }
    printf("\n The File Name Table:\n");
    for (long n = 1; c.left() && *c.p; n++) {
      const char *f = c.str();
      // Separate declarators are evaluated from left to right, so the three numbers are read in
      // the order in which they are stored.
      uint64_t dir = c.uleb(), time = c.uleb(), len = c.uleb();
      if (c.bad) break;
      printf("%5ld.  \"%s\"\n", n, cut(f, 511).c_str());
      if (dir) printf("\t\tdir: %llu\n", (unsigned long long)dir);
      if (time) {
        time_t t = time_t(time);
        printf("\t\ttime: %s", ctime(&t));
      }
      if (len) printf("\t\tsize: %llu\n", (unsigned long long)len);
    }
    c.get(1);
    if (c.bad) {
      headerError(nullptr);
      return false;
    }
    // The header's length and the tables actually read must agree on the first statement before
    // any is decoded.
    if (c.p != program) {
      headerError("Prolog length information is not correct.");
      return false;
    }
    // The statements, one or more sequences, up to the unit's end.
    Cur s(start, unitEnd);
    s.p = c.p;
    auto reset = [&](Row &r) { r = Row{0, 0, 1, 1, 0, defaultIsStmt != 0, false, false}; };
    Row reg;
    reset(reg);
    // Appends a copy of the registers as a matrix row; the registers themselves keep their values.
    auto emit = [&](bool end) {
      Row r = reg;
      r.stmt = statement;
      r.end_sequence = end;
      rows.push_back(r);
    };
    bool unitBad = false;
    while (s.left() && !unitBad) {
      uint8_t op = uint8_t(s.get(1));
      statement++;
      printf("%05d: ", int(statement));
      if (op == 0) {
        uint64_t len = s.uleb();
        // The end of the extended operation is fixed before its contents are read, so one that is
        // not decoded here can be skipped by its length.
        const uint8_t *next = s.p + std::min<uint64_t>(len, s.left());
        uint8_t sub = len ? uint8_t(s.get(1)) : 0;
        printf("%s", dwarf_name_of_padded(DW_NAMES_LNE, sub, true, 24));
        if (sub == 2) {
          // len includes the sub-opcode byte, so a length of 5 means a 4-byte address.
          unsigned w = unsigned(len - 1);
          if (w != 1 && w != 2 && w != 4 && w != 8) {
            printf("\n");
            fflush(stdout);
            headerError(nullptr);
            // Only this unit is given up: ok stays false, and the outer loop goes on with the next
            // one.
            unitBad = true;
            break;
          }
          reg.address = s.get(w);
          printf(": 0x%llX (Extended opcode %d: set Address to 0x%llx)",
                 (unsigned long long)reg.address, 2, (unsigned long long)reg.address);
        } else if (sub == 3) {
          const char *n = s.str();
          uint64_t d = s.uleb(), t = s.uleb(), l = s.uleb();
          printf(": %s ; dir=%llu ; time=%llu ; size=%llu", n ? cut(n, 511).c_str() : "",
                 (unsigned long long)d, (unsigned long long)t, (unsigned long long)l);
        } else if (sub == 1) {
          emit(true);
        } else {
          printf(" (%u)", unsigned(sub));
        }
        // Moves to the declared end, but never back if more was read than the length covers.
        s.p = next > s.p ? next : s.p;
        printf("\n");
        // The end of a sequence prints the rows collected so far, then empties the table and
        // resets the registers for the next sequence.
        if (sub == 1) {
          printf("\nGenerated line number matrix:\n");
          printf("stmt    address           file        line        column      is_stmt      "
                 "basic_block\n");
          for (const Row &r : rows) {
            printf("%5.5lu:", (unsigned long)r.stmt);
            printf("  %016llX", (unsigned long long)r.address);
            printf("  %-10lu", (unsigned long)r.file);
            printf("  %-10lld", (long long)r.line);
            printf("  %-10ld", (long)r.column);
            printf("  %-5s", r.is_stmt ? "true" : "false");
            printf("        %-5s", r.basic_block ? "true" : "false");
            if (r.end_sequence) printf("      (end of sequence)");
            printf("\n");
          }
          rows.clear();
          reset(reg);
        }
      } else if (op >= opcodeBase) {
        // One opcode moves both address and line. With opcodeBase 10, lineBase -5, lineRange 14
        // and minInst 1, opcode 75 gives adj 65: the address moves by 65 / 14 = 4 and the line by
        // -5 + 65 % 14 = 4.
        unsigned adj = op - opcodeBase;
        uint64_t addrAdv = uint64_t(adj / lineRange) * minInst;
        int64_t lineAdv = lineBase + int64_t(adj % lineRange);
        reg.address += addrAdv;
        reg.line += lineAdv;
        emit(false);
        reg.basic_block = false;
        printf("%-24s: <0x%llx, %lld> (Special opcode %u: advance Address by 0x%llx to 0x%llx and "
               "Line by %lld to %lld)\n",
               "SPECIAL", (unsigned long long)addrAdv, (long long)lineAdv, unsigned(op),
               (unsigned long long)addrAdv, (unsigned long long)reg.address, (long long)lineAdv,
               (long long)reg.line);
      } else {
        // Only opcodes below opcodeBase arrive here. With a base of 8, the numbers 8 and 9 have
        // already been taken as special ones.
        printf("%s", dwarf_name_of_padded(DW_NAMES_LNS, op, true, 24));
        switch (op) {
        case 1:
          // Adds a row at the current address and line; the basic block mark then holds for that
          // one row only.
          emit(false);
          reg.basic_block = false;
          break;
        case 2: {
          uint64_t v = s.uleb() * minInst;
          reg.address += v;
          printf(": 0x%llX (Advance Address by 0x%llx to 0x%llx)", (unsigned long long)v,
                 (unsigned long long)v, (unsigned long long)reg.address);
          break;
        }
        case 3: {
          int64_t v = s.sleb();
          reg.line += v;
          printf(": %lld (Advance Line by %lld to %lld)", (long long)v, (long long)v,
                 (long long)reg.line);
          break;
        }
        case 4:
          reg.file = s.uleb();
          printf(": %llu (Set file to be %lu)", (unsigned long long)reg.file,
                 (unsigned long)reg.file);
          break;
        case 5:
          reg.column = s.uleb();
          printf(": %lld (Set column to be %ld)", (long long)reg.column, (long)reg.column);
          break;
        case 6:
          reg.is_stmt = !reg.is_stmt;
          printf(": (Set is_stmt to be %u)", unsigned(reg.is_stmt));
          break;
        case 7:
          reg.basic_block = true;
          break;
        case 8: {
          // The address step of special opcode 255, but with no line change and no row. opcodeBase
          // 10, lineRange 14 and minInst 1 give 245 / 14 = 17.
          uint64_t v = uint64_t((255 - opcodeBase) / lineRange) * minInst;
          reg.address += v;
          printf(": (Advance Address by 0x%lx to 0x%llx)", (unsigned long)v,
                 (unsigned long long)reg.address);
          break;
        }
        case 9: {
          // A plain 2-byte operand, and the one address advance here that is not multiplied by
          // minInst.
          uint64_t v = s.get(2);
          reg.address += v;
          printf(": (Advance Address by 0x%x to 0x%llx)", unsigned(v),
                 (unsigned long long)reg.address);
          break;
        }
        default:
          // Further standard opcodes of the header: their operands skipped.
          for (unsigned k = 0; k < lengths[op]; k++)
            s.uleb();
          break;
        }
        printf("\n");
      }
      // A read went past the unit's end. The rest of this unit is dropped, and later units are
      // still dumped.
      if (s.bad) {
        fflush(stdout);
        fputs("\n WARNING: Length field was incorrect", dwarf_dump_err ? dwarf_dump_err : stderr);
        ok = false;
        unitBad = true;
      }
    }
    // Rows that no end of sequence followed are discarded without being printed.
    rows.clear();
    c.p = unitEnd;
  }
  return ok;
}

// ---- .debug_frame ----

bool dwarf_frame_dump(const uint8_t *start, uint64_t size, unsigned address_size) {
  if (!start || !size) return true;
  Cur c(start, start + size);
  // Prints the final message and gives false, so an error path can simply return its result.
  auto closing = [] {
    printf(" ERROR dumping \".debug_frame\" section, could not continue...\n");
    return false;
  };
  while (c.left()) {
    uint64_t length = c.get(4);
    uint64_t scaled = dwarf_scale_offset(length);
    // The id takes 4 bytes and something must follow it; the entry must also end inside the
    // section.
    if (c.bad || scaled <= 4 || scaled > c.left()) {
      printf("Invalid length information in .debug_frame section, could not continue...\n");
      return false;
    }
    const uint8_t *end = c.p + scaled;
    uint64_t id = c.get(4);
    uint64_t offset = dwarf_unscale_offset(uint64_t(c.p - start));
    // Both factors come from the CIE and scale the advances and offsets printed by the instruction
    // loop.
    uint64_t caf = 1;
    int64_t daf = 1;
    Cur e(start, end);
    e.p = c.p;
    // This id marks a CIE. Any other value is an FDE's reference to the CIE it depends on.
    if (id == 0xFFFFFFFF) {
      printf("\n\n%08lx %08lx %8lx CIE", (unsigned long)offset, (unsigned long)length,
             0xFFFFFFFFul);
      if (length < 8) {
        printf(" WARNING, the length of CIE entry is too small, could not print...\n");
        return closing();
      }
      printf("  Version:               %u\n", unsigned(e.get(1)));
      const char *aug = e.str();
      if (!aug) return closing();
      // The layout after the augmentation string can depend on it, so a non-empty one ends the
      // dump.
      if (*aug) {
        printf("  Augmentation:          (unknown) = %s\n", cut(aug, 127).c_str());
        return closing();
      }
      printf("  Augmentation:          \"\"\n");
      caf = e.uleb();
      daf = e.sleb();
      printf("  Code alignment factor: %llu\n", (unsigned long long)caf);
      printf("  Data alignment factor: %lld\n", (long long)daf);
      printf("  Return address column: %u\n", unsigned(e.get(1)));
    } else {
      printf("\n");
      // An address size of 0 means that no unit supplied one; 4 is used instead.
      uint64_t loc = e.get(address_size ? address_size : 4);
      uint64_t range = e.get(address_size ? address_size : 4);
      printf("%08lx %08lx %08lx FDE cie=%08lx pc=%08llx..%08llx", (unsigned long)offset,
             (unsigned long)length, (unsigned long)id, (unsigned long)id, (unsigned long long)loc,
             (unsigned long long)(loc + range));
      uint64_t cie = dwarf_scale_offset(id);
      // Nine bytes must be there, 4 each for length and id and 1 for the version, before the id at
      // cie + 4 may be read. Comparing cie with size first keeps the subtraction from wrapping.
      if (cie > size || size - cie < 9 || dwarf_get4(start + cie + 4) != 0xFFFFFFFF) {
        printf("\n WARNING: FDE doesn't reference proper CIE.\n");
        printf(" WARNING: Could not properly retrieve code and data alignment factors from CIE "
               "entry, could not continue...\n");
        return closing();
      }
      Cur ci(start, start + size);
      // The factors are read afresh from the referenced CIE for each FDE, so that CIE may stand
      // anywhere in the section. The 8 bytes skipped are its length and id; version and
      // augmentation string are then read and ignored.
      ci.p = start + cie + 8;
      ci.get(1);
      ci.str();
      caf = ci.uleb();
      daf = ci.sleb();
      printf("\n");
    }
    while (e.left() && !e.bad) {
      uint8_t b = uint8_t(e.get(1));
      // If either of the top two bits is set, those bits are the opcode and the low six an
      // operand: 0x8C gives op 0x80 and low 12. Otherwise the whole byte is the opcode.
      uint8_t op = (b & 0xC0) ? (b & 0xC0) : b;
      uint64_t low = b & 0x3F;
      printf("  %s", dwarf_name_of(DW_NAMES_CFA, op, true));
      switch (op) {
      case 0x40:
        printf(": %llu", (unsigned long long)(low * caf));
        break;
      case 0x80:
        printf(": r%u at cfa-%lld", unsigned(low), (long long)(int64_t(e.uleb()) * daf));
        break;
      case 0x01:
        printf(": %llx", (unsigned long long)e.get(address_size ? address_size : 4));
        break;
      case 0x02:
      case 0x03:
      case 0x04: {
        // Opcodes 0x02, 0x03 and 0x04 differ only in the width of their operand: 1, 2 or 4 bytes.
        static const unsigned w[] = {1, 2, 4};
        printf(": %llu", (unsigned long long)(e.get(w[op - 2]) * caf));
        break;
      }
      case 0x05: {
        // Read in a statement of its own because the evaluation order of printf's arguments is not
        // fixed. The other cases with two operands do the same.
        uint64_t r = e.uleb();
        printf(": r%llu at cfa-%lld", (unsigned long long)r, (long long)(int64_t(e.uleb()) * daf));
        break;
      }
      case 0x06:
      case 0x07:
      case 0x08:
      case 0x0d:
      case 0x0e:
        printf(": r%llu", (unsigned long long)e.uleb());
        break;
      case 0x09: {
        uint64_t a = e.uleb();
        printf(": r%llu r%llu", (unsigned long long)a, (unsigned long long)e.uleb());
        break;
      }
      case 0x0c: {
        uint64_t r = e.uleb();
        printf(": r%llu ofs %lld", (unsigned long long)r, (long long)e.uleb());
        break;
      }
      default:
        break;
      }
      printf("\n");
    }
    // Continues at the declared end, whatever the instruction loop consumed.
    c.p = end;
  }
  return true;
}

// ---- the small tables ----

bool dwarf_str_dump(const uint8_t *start, uint64_t size) {
  Cur c(start, start + size);
  while (c.left()) {
    uint64_t off = c.off();
    printf("  <%lx>: ", (unsigned long)off);
    const char *s = c.str();
    // A string cut off by the section's end prints as empty and then fails the dump.
    printf("\"%s\"\n", s ? cut(s, 127).c_str() : "");
    if (!s) return false;
  }
  return true;
}

bool dwarf_pubnames_dump(const uint8_t *start, uint64_t size) {
  Cur c(start, start + size);
  while (c.left()) {
    printf("\n");
    uint64_t length = c.get(4);
    printf("  Length:                              %lu\n", (unsigned long)length);
    // Version, offset and size alone take 2 + 4 + 4 = 10 bytes.
    if (c.bad || length <= 9) {
      printf(" WARNING: Length is too small, can not continue...\n");
      return false;
    }
    const uint8_t *end = c.p + std::min<uint64_t>(dwarf_scale_offset(length), c.left());
    Cur u(start, end);
    u.p = c.p;
    unsigned version = unsigned(u.get(2));
    printf("  Version:                             %u\n", version);
    if (!dwarf_version_supported(version)) {
      printf(" WARNING: Unsupported DWARF version (%d), can not continue...\n", int(version));
      return false;
    }
    printf("  Offset into .debug_info section:     0x%lx\n", (unsigned long)u.get(4));
    printf("  Size of area in .debug_info section: %lu\n", (unsigned long)u.get(4));
    printf("\n      Offset    Name\n");
    while (u.left()) {
      uint64_t off = u.get(4);
      // An offset of 0 ends the names; padding then looks at what is left of the set.
      if (!off || u.bad) break;
      const char *n = u.str();
      printf("    0x%08lX: \"%s\"\n", (unsigned long)off, n ? cut(n, 127).c_str() : "");
    }
    padding(u, 4);
    // A name without a terminator is caught here, after it has been printed as empty.
    if (u.bad) return false;
    c.p = end;
  }
  return true;
}

bool dwarf_aranges_dump(const uint8_t *start, uint64_t size) {
  Cur c(start, start + size);
  bool ok = true;
  while (c.left()) {
    uint64_t length = c.get(4);
    printf("  Length:                   %lu\n", (unsigned long)length);
    if (c.bad || length < 6) {
      printf(" WARNING: Length is too small, can not continue...\n");
      return false;
    }
    const uint8_t *end = c.p + std::min<uint64_t>(dwarf_scale_offset(length), c.left());
    Cur u(start, end);
    u.p = c.p;
    unsigned version = unsigned(u.get(2));
    printf("  Version:                             %u\n", version);
    if (!dwarf_version_supported(version)) {
      printf(" WARNING: Unsupported DWARF version (%d), can not continue...\n", int(version));
      return false;
    }
    printf("  Offset into .debug_info:  0x%lx\n", (unsigned long)u.get(4));
    unsigned as = unsigned(u.get(1));
    printf("  Pointer Size:             %u\n", as);
    // An unsupported version ends the dump, but a bad pointer size only skips this set and makes
    // the final answer false.
    if ((as != 1 && as != 2 && as != 4 && as != 8) || u.bad) {
      printf(" WARNING: Pointer size is too big, can not continue...\n");
      ok = false;
      c.p = end;
      continue;
    }
    unsigned seg = unsigned(u.get(1));
    printf("  Segment Size:             %u %s\n", seg, seg == 0 ? "(flat)" : "");
    // Tuples are aligned to twice the address size, counted from the section's start. In a first
    // set with 4-byte addresses and one-to-one scaling, the header ends at 12 and s2 is 8; 12 % 8
    // = 4 makes the skip 4, so the tuples start at 16.
    uint64_t s2 = 2 * dwarf_scale_offset(as);
    uint64_t skip = s2 - u.off() % s2;
    if (u.need(skip)) u.p += skip;
    printf("\n");
    for (unsigned i = 0; u.left() >= 2 * as; i++) {
      uint64_t a = u.get(as), l = u.get(as);
      // A pair of zeros ends the set, and the rest is checked as padding.
      if (!a && !l) break;
      printf(" [%u] start: 0x%08llx   end: 0x%08llx   length: %5llu (0x%llx)\n", i,
             (unsigned long long)a, (unsigned long long)(a + l), (unsigned long long)l,
             (unsigned long long)l);
    }
    padding(u, as);
    printf("\n");
    c.p = end;
  }
  return ok;
}

bool dwarf_macinfo_dump(const uint8_t *start, uint64_t size) {
  Cur c(start, start + size);
  while (c.left()) {
    uint64_t type = c.uleb();
    // Type 0 ends a group of entries and prints nothing. More may follow, so reading goes on to
    // the section's end.
    if (type == 0) continue;
    printf("  %s - ", dwarf_name_of(DW_NAMES_MACINFO, type, true));
    // The type decides which operands follow. For a type not handled here only the name is printed
    // and no operand is read.
    if (type == 1 || type == 2) {
      uint64_t line = c.uleb();
      const char *s = c.str();
      printf("lineno : %llu   macro : %s", (unsigned long long)line, s ? cut(s, 127).c_str() : "");
    } else if (type == 3) {
      uint64_t line = c.uleb();
      printf("lineno : %llu   file : %llu", (unsigned long long)line, (unsigned long long)c.uleb());
    } else if (type == 0xff) {
      uint64_t k = c.uleb();
      const char *s = c.str();
      printf("first operand : %llu   second operand : %s", (unsigned long long)k,
             s ? cut(s, 127).c_str() : "");
    }
    printf("\n");
    if (c.bad) return false;
  }
  return true;
}

bool dwarf_loc_dump(const uint8_t *start, uint64_t size, unsigned address_size) {
  if (!address_size) address_size = 4;
  printf("   Offset   Begin    End      Expression\n");
  Cur c(start, start + size);
  while (c.left()) {
    uint64_t listOffset = dwarf_unscale_offset(c.off());
    bool first = true;
    // Each round prints one list up to its pair of zeros. If the section ends first, the dump
    // fails.
    for (;;) {
      uint64_t b = c.get(address_size), e = c.get(address_size);
      if (c.bad) return false;
      if (!b && !e) {
        printf("           <End of list>\n");
        break;
      }
      if (first)
        printf("  %08lx", (unsigned long)listOffset);
      else
        printf("          ");
      first = false;
      printf(" %08llx %08llx", (unsigned long long)b, (unsigned long long)e);
      // A base address entry is a bare pair, so neither a length nor an expression is read for it.
      if (b == largest(address_size)) {
        printf(" (base address)\n");
        continue;
      }
      uint64_t len = c.get(2);
      // The expression must fit before readLocation gets a plain pointer and length.
      if (c.bad || !c.need(len)) {
        printf("\n");
        return false;
      }
      // Only the first operation is shown; the cursor then passes the whole expression by its
      // length.
      OpInfo o = readLocation(c.p, len, address_size);
      printf(" (%s", o.name.c_str());
      printOperand(o);
      printf(")\n");
      c.p += len;
    }
  }
  return true;
}

bool dwarf_ranges_dump(const uint8_t *start, uint64_t size, unsigned address_size) {
  if (!address_size) address_size = 4;
  printf("      Offset        Begin          End\n");
  Cur c(start, start + size);
  // Pairs are printed in one run to the section's end; base address and end of list entries only
  // get a label and do not stop the loop.
  while (c.left() >= 2 * address_size) {
    uint64_t off = c.off();
    uint64_t b = c.get(address_size), e = c.get(address_size);
    printf("    %8lx ", (unsigned long)off);
    printf("    %8lx ", (unsigned long)b);
    printf("    %8lx", (unsigned long)e);
    if (b == largest(address_size))
      printf(" (base address)");
    else if (!b && !e)
      printf(" (end of list)");
    printf("\n");
  }
  // Left-over bytes too few for another pair make the answer false.
  return !c.left();
}

// ---- the driver ----

bool dwarf_find_secs(FILE *in, uint64_t file_size, const std::vector<elf_dump_section> &secs,
                     const uint8_t *names, uint64_t names_size) {
  Slot slots[S_COUNT];
  for (int i = 0; i < S_COUNT; i++)
    slots[i] = slotsInit[i];
  bool ok = true;
  for (const elf_dump_section &s : secs) {
    const char *n = nullptr;
    // The name must start inside the table and have its zero byte there before strcmp may look at
    // it.
    if (names && s.name < names_size && memchr(names + s.name, 0, names_size - s.name))
      n = reinterpret_cast<const char *>(names + s.name);
    // A section without a usable name is reported and skipped, and the others are still matched.
    if (!n) {
      alert_num(1301);
      ok = false;
      continue;
    }
    for (Slot &slot : slots)
      if (*n && !strcmp(n, slot.name)) {
        // If two sections share a name, the later header wins.
        slot.found = true;
        slot.offset = s.offset;
        // A section of type 8 is taken as empty, so its stated size is neither held against the
        // file's size nor read.
        slot.size = s.type == 8 ? 0 : s.size;
      }
  }
  // Without debug entries nothing is dumped, even if other slots were found. The answer then
  // reflects only the section names.
  if (!slots[S_INFO].found) {
    printf("\n\nNo DWARF found\n");
    return ok;
  }
  printf("\n\nDWARF:\n");
  if (!slots[S_ABBREV].found) {
    // Pushes out the buffered text before the alert so that the two appear in order.
    fflush(stdout);
    alert_num(667);
    return false;
  }
  auto heading = [](const char *fmt, const Slot &s) { printf(fmt, s.name); };
  // Kept loaded beyond its own dump, because the debug entries refer to strings by their offset in
  // it.
  Loaded str = loadSection(in, file_size, slots[S_STR]);
  if (slots[S_STR].found && !str.ok) ok = false;
  if (str.ok) {
    heading("\n\nContents of the %s section:\n", slots[S_STR]);
    // The call stands left of && so that it runs even when ok is already false.
    ok = dwarf_str_dump(str.bytes.data(), str.bytes.size()) && ok;
  }
  Loaded abbrev = loadSection(in, file_size, slots[S_ABBREV]);
  unsigned addressSize = 0;
  // Entries cannot be decoded without abbreviations, so they are left out. The remaining sections
  // are still tried with address size 0, for which the frame, location and range dumpers use 4.
  if (!abbrev.ok) {
    ok = false;
  } else {
    heading("\n\nContents of the %s section:\n", slots[S_ABBREV]);
    fflush(stdout);
    ok = dwarf_abbrev_dump(abbrev.bytes.data(), abbrev.bytes.size()) && ok;
    Loaded info = loadSection(in, file_size, slots[S_INFO]);
    if (!info.ok) {
      ok = false;
    } else {
      heading("\n\nThe section %s contains:\n", slots[S_INFO]);
      bool good;
      addressSize = dwarf_info_dump(info.bytes.data(), info.bytes.size(), abbrev.bytes.data(),
                                    abbrev.bytes.size(), str.ok ? str.bytes.data() : nullptr,
                                    str.ok ? str.bytes.size() : 0, &good);
      ok = good && ok;
    }
  }
  // These come after the debug entries because three of the dumpers need the address size found
  // there. The order of this table is the order of printing.
  struct {
    int id;
    const char *fmt;
  } rest[] = {{S_LINE, "\n\nDump of debug contents of section %s:\n"},
              {S_FRAME, "\n\nThe section %s contains:\n"},
              {S_PUB, "\n\nContents of the %s section:\n"},
              {S_ARANGES, "\n\nThe section %s contains:\n"},
              {S_MAC, "\n\nThe section %s contains:\n"},
              {S_LOC, "\n\nContents of the %s section:\n"},
              {S_RANGES, "\n\nContents of the %s section:\n"}};
  for (const auto &r : rest) {
    if (!slots[r.id].found) continue;
    Loaded l = loadSection(in, file_size, slots[r.id]);
    // A section that fails to load makes the answer false but does not stop the ones after it.
    if (!l.ok) {
      ok = false;
      continue;
    }
    heading(r.fmt, slots[r.id]);
    const uint8_t *p = l.bytes.data();
    uint64_t n = l.bytes.size();
    bool good = true;
    switch (r.id) {
    case S_LINE:
      fflush(stdout);
      good = dwarf_line_dump(p, n);
      break;
    case S_FRAME:
      good = dwarf_frame_dump(p, n, addressSize);
      break;
    case S_PUB:
      good = dwarf_pubnames_dump(p, n);
      break;
    case S_ARANGES:
      good = dwarf_aranges_dump(p, n);
      break;
    case S_MAC:
      good = dwarf_macinfo_dump(p, n);
      break;
    case S_LOC:
      good = dwarf_loc_dump(p, n, addressSize);
      break;
    case S_RANGES:
      good = dwarf_ranges_dump(p, n, addressSize);
      break;
    }
    fflush(stdout);
    ok = good && ok;
  }
  return ok;
}
