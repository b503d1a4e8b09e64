// ELF output and dump (see elf.h).
#include "elf.h"

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "alert.h"
#include "cmf.h"
#include "conv.h"
#include "dwarf.h"
#include "dwarfbuf.h"
#include "encode.h"
#include "model.h"
#include "sdb.h"
#include "strcache.h"

namespace {

// One value with its printable text. A null text ends a table, because the value 0 is itself a
// valid entry in these tables.
struct Row {
  uint32_t value;
  const char *text;
};

// Used in two directions: the dump looks up a text by value, and elf_osabi looks for a processor
// word inside the texts and takes the first hit. The order therefore matters: "KOR12" is also part
// of the KOR12E text, and "KOR18X" part of the KOR18XV one, so the plainer device must come first.
const Row osabiRows[] = {
    {0x20, "Torvane Technology (KOR12) base-line KOR"},
    {0x21, "Torvane Technology (KOR12E) enhanced base-line KOR"},
    {0x23, "Torvane Technology (KOR12IE) enhanced base-line KOR with interrupts"},
    {0x42, "Torvane Technology (KOR14) mid-range KOR"},
    {0x43, "Torvane Technology (KOR14E) enhanced mid-range KOR"},
    {0x47, "Torvane Technology (KOR14EX) enhanced mid-range KOR with extended RAM"},
    {0x82, "Torvane Technology KOR18"},
    {0x86, "Torvane Technology KOR18 (KOR18X) with extended RAM"},
    {0x8E, "Torvane Technology KOR18 (KOR18XV) with extended RAM and multi-vector interrupts"},
    {0, "UNIX System V Revision 4"},
    {1, "HP-UX"},
    {2, "NetBSD"},
    {3, "Linux"},
    {4, "Hurd"},
    {6, "Solaris"},
    {7, "AIX"},
    {8, "IRIX"},
    {9, "FreeBSD"},
    {10, "TRU64 UNIX"},
    {11, "Novell Modesto"},
    {12, "OpenBSD"},
    {97, "ARM"},
    {255, "Standalone (embedded)"},
    {0, nullptr}};

const Row classRows[] = {
    {0, "Invalid class"}, {1, "32-bit objects"}, {2, "64-bit objects"}, {0, nullptr}};
const Row dataRows[] = {{0, "Invalid data encoding"},
                        {1, "2's complement, little endian"},
                        {2, "2's complement, big endian"},
                        {0, nullptr}};
const Row typeRows[] = {{0, "ET_NONE"}, {2, "ET_EXEC"}, {1, "ET_REL"},
                        {3, "ET_DYN"},  {4, "ET_CORE"}, {0, nullptr}};
const Row machineRows[] = {{0, "No machine"},
                           {1, "AT&T WE 32100"},
                           {2, "SPARC"},
                           {3, "Intel 80386"},
                           {4, "Motorola 68000"},
                           {5, "Motorola 88000"},
                           {7, "Intel 80860"},
                           {8, "MIPS I or KOR32MX Architecture"},
                           {9, "IBM System/370 Processor"},
                           {10, "MIPS RS3000 Little-endian"},
                           {15, "Hewlett-Packard PA-RISC"},
                           {17, "Fujitsu VPP500"},
                           {18, "Enhanced instruction set SPARC"},
                           {19, "Intel 80960"},
                           {20, "PowerPC"},
                           {21, "64-bit PowerPC"},
                           {22, "IBM System/390 Processor"},
                           {36, "NEC V800"},
                           {37, "Fujitsu FR20"},
                           {38, "TRW RH-32"},
                           {39, "Motorola RCE"},
                           {40, "Advanced RISC Machines ARM"},
                           {41, "Digital Alpha"},
                           {42, "Hitachi SH"},
                           {43, "SPARC Version 9"},
                           {44, "Siemens TriCore embedded processor"},
                           {45, "Argonaut RISC Core, Argonaut Technologies Inc."},
                           {46, "Hitachi H8/300"},
                           {47, "Hitachi H8/300H"},
                           {48, "Hitachi H8S"},
                           {49, "Hitachi H8/500"},
                           {50, "Intel IA-64 processor architecture"},
                           {51, "Stanford MIPS-X"},
                           {52, "Motorola ColdFire"},
                           {53, "Motorola M68HC12"},
                           {54, "Fujitsu MMA Multimedia Accelerator"},
                           {55, "Siemens PCP"},
                           {56, "Sony nCPU embedded RISC processor"},
                           {57, "Denso NDR1 microprocessor"},
                           {58, "Motorola Star*Core processor"},
                           {59, "Toyota ME16 processor"},
                           {60, "STMicroelectronics ST100 processor"},
                           {61, "Advanced Logic Corp. TinyJ embedded processor family"},
                           {62, "AMD x86-64 architecture"},
                           {63, "Sony DSP Processor"},
                           {64, "Digital Equipment Corp. PDP-10"},
                           {65, "Digital Equipment Corp. PDP-11"},
                           {66, "Siemens FX66 microcontroller"},
                           {67, "STMicroelectronics ST9+ 8/16 bit microcontroller"},
                           {68, "STMicroelectronics ST7 8-bit microcontroller"},
                           {69, "Motorola MC68HC16 Microcontroller"},
                           {70, "Motorola MC68HC11 Microcontroller"},
                           {71, "Motorola MC68HC08 Microcontroller"},
                           {72, "Motorola MC68HC05 Microcontroller"},
                           {73, "Silicon Graphics SVx"},
                           {74, "STMicroelectronics ST19 8-bit microcontroller"},
                           {75, "Digital VAX"},
                           {76, "Axis Communications 32-bit embedded processor"},
                           {77, "Infineon Technologies 32-bit embedded processor"},
                           {78, "Element 14 64-bit DSP Processor"},
                           {79, "LSI Logic 16-bit DSP Processor"},
                           {80, "Donald Knuth's educational 64-bit processor"},
                           {81, "Harvard University machine-independent object files"},
                           {82, "SiTera Prism"},
                           {83, "Atmel AVR 8-bit microcontroller"},
                           {84, "Fujitsu FR30"},
                           {85, "Mitsubishi D10V"},
                           {86, "Mitsubishi D30V"},
                           {87, "NEC v850"},
                           {88, "Mitsubishi M32R"},
                           {89, "Matsushita MN10300"},
                           {90, "Matsushita MN10200"},
                           {91, "picoJava"},
                           {92, "OpenRISC 32-bit embedded processor"},
                           {93, "ARC Cores Tangent-A5"},
                           {94, "Tensilica Xtensa Architecture"},
                           {95, "Alphamosaic VideoCore processor"},
                           {96, "Thompson Multimedia General Purpose Processor"},
                           {97, "National Semiconductor 32000 series"},
                           {98, "Tenor Network TPC processor"},
                           {99, "Trebia SNP 1000 processor"},
                           {100, "STMicroelectronics ST200 microcontroller"},
                           {101, "Ubicom IP2xxx microcontroller family"},
                           {102, "MAX Processor"},
                           {103, "National Semiconductor CompactRISC microprocessor"},
                           {104, "Fujitsu F2MC16"},
                           {105, "Texas Instruments embedded microcontroller msp430"},
                           {106, "Analog Devices Blackfin (DSP) processor"},
                           {107, "S1C33 Family of Seiko Epson processors"},
                           {108, "Sharp embedded microprocessor"},
                           {109, "Arca RISC Microprocessor"},
                           {110, "Microprocessor series from PKU-Unity Ltd. and MPRC of Peking "
                                 "University"},
                           {118, "Torvane Technology dsKOR30F DSC"},
                           {204, "Torvane 8-bit KOR(r) family"},
                           {0, nullptr}};
// Only exact values match, so a type inside one of the reserved ranges is shown as a hex number.
// Of the three rows for 0x6FFFFFFF the first one is the one shown.
const Row sectionTypeRows[] = {{0, "Unused"},
                               {1, "Program data"},
                               {2, "Symbol table"},
                               {3, "String table"},
                               {4, "Reloc entries with addends"},
                               {5, "Symbol hash table"},
                               {6, "Dynamic linking information"},
                               {7, "Notes"},
                               {8, "Prog space without data (bss)"},
                               {9, "Reloc entries, no addends"},
                               {10, "Reserved"},
                               {11, "Dynamic linker symbol table"},
                               {0x60000000, "Start OS-specific"},
                               {0x6FFFFFFB, "Sun-specific low bound. "},
                               {0x6FFFFFFD, "Version definition section. "},
                               {0x6FFFFFFE, "Version needs section. "},
                               {0x6FFFFFFF, "Version symbol table. "},
                               {0x6FFFFFFF, "Sun-specific high bound. "},
                               {0x6FFFFFFF, "End OS-specific type"},
                               {0x70000000, "Start of processor-specific"},
                               {0x7FFFFFFF, "End of processor-specific"},
                               {0x80000000, "Start of application-specific"},
                               {0x8FFFFFFF, "End of application-specific"},
                               {0, nullptr}};
const Row bindRows[] = {{0, "Local"}, {1, "Global"}, {2, "Weak"}, {0, nullptr}};
const Row symTypeRows[] = {{0, "unspecified"}, {1, "data object"},
                           {2, "code object"}, {3, "associated with a section"},
                           {4, "file name"},   {0, nullptr}};
// The special section indexes only. The symbol dump replaces this text with a section name when
// the index belongs to a real section.
const Row shndxRows[] = {{0xFFF1, "ABS"}, {0, "UNDEF"}, {0xFFF2, "COMMON"}, {0, nullptr}};
const Row phTypeRows[] = {{0, "Unused"},
                          {1, "Loadable program segment"},
                          {2, "Dynamic linking information"},
                          {3, "Program interpreter"},
                          {4, "Auxiliary information"},
                          {5, "Reserved"},
                          {6, "Program header table"},
                          {0, nullptr}};

// The first matching row wins. Section type 1 gives "Program data", or "Program data (0x1)" from
// verbose level 3 on; a value without a row comes back as bare hex, so the result is never null.
const char *rowText(const Row *rows, uint32_t v) {
  for (const Row *r = rows; r->text; r++)
    if (r->value == v)
      return qvcv_opt.verbose_level >= 3 ? cache_sprintf("%s (0x%X)", r->text, v) : r->text;
  return cache_sprintf("0x%X", v);
}

// ---- writing ----

struct Out {
  // The file image from byte 0 on, so pos() is also the file offset of whatever is appended next.
  std::vector<uint8_t> b;
  size_t pos() const { return b.size(); }
  void bytes(const uint8_t *p, size_t n) { b.insert(b.end(), p, p + n); }
  void zeros(size_t n) { b.resize(b.size() + n, 0); }
  void u8(uint8_t v) { b.push_back(v); }
  void u16(uint16_t v) {
    uint8_t t[2];
    put16(t, v);
    bytes(t, 2);
  }
  void u32(uint32_t v) {
    uint8_t t[4];
    put32(t, v);
    bytes(t, 4);
  }
};

struct Strtab {
  // The table starts with a zero byte, so offset 0 is the empty name, as ELF demands. Strings are
  // appended without a search for duplicates: adding "a" to a new table returns 1, and the next
  // string then starts at 3.
  std::vector<uint8_t> b{0};
  uint32_t add(const char *s) {
    uint32_t at = uint32_t(b.size());
    b.insert(b.end(), s, s + strlen(s) + 1);
    return at;
  }
};

// Ten 32-bit words, 40 bytes in the file. The members stand in file order, and elf_write and
// elf_dump both go through them in that order.
struct Shdr {
  uint32_t name, type, flags, addr, offset, size, link, info, align, entsize;
};
// Eight 32-bit words, 32 bytes in the file, also in file order.
struct Phdr {
  uint32_t type, offset, vaddr, paddr, filesz, memsz, flags, align;
};
// Takes 16 bytes in the file: three words, two single bytes and a 16-bit section index. The low
// half of info is the type and the high half the binding.
struct Sym {
  uint32_t name, value, size;
  uint8_t info, other;
  uint16_t shndx;
};

// Picks the ELF symbol type from the debug information of the global with the same name: 1 data, 2
// code, 3 section, 4 file name. Without such a global, or with a class not listed here, SYM_DABS
// decides between data and unspecified.
uint8_t symbolType(const qvcv_symbol *s) {
  const sdb_sym *d = sdb_find_global(s->sym_name);
  if (d) {
    switch (d->sdb_sclass) {
    case SC_EXTERN:
    case SC_GLOBAL:
    case SC_STATIC:
      return sdb_is_function(d) ? 2 : 1;
    case SC_AUTO:
    case SC_PARAM:
      return 1;
    case SC_MODULE:
    case SC_ASMODULE:
      return 3;
    case SC_FUNC:
      return 2;
    case SC_FILENAME:
      return 4;
    default:
      break;
    }
  }
  return s->sym_flags & SYM_DABS ? 1 : 0;
}

} // namespace

// Finds the OS/ABI byte for the header from the processor words. The words are tried in order
// against the whole table, and the looser KOR18 prefix test runs only after all of them have
// failed, so an exact row is preferred wherever its word stands. With no match the result is 0.
uint8_t elf_osabi(void) {
  for (unsigned i = 0; i < qvcv_opt.processor_word_count; i++) {
    const char *w = qvcv_opt.processor_words[i];
    // strstr finds an empty string in any text, so an empty word would match the first row.
    if (!*w) continue;
    for (const Row *r = osabiRows; r->text; r++)
      if (strstr(r->text, w)) return uint8_t(r->value);
  }
  // An 18-series word without a row of its own (KOR18V) is still 18-series.
  for (unsigned i = 0; i < qvcv_opt.processor_word_count; i++)
    if (!strncmp(qvcv_opt.processor_words[i], "KOR18", 5)) return 0x82;
  return 0;
}

// Checks the header and, on success only, sets the global byte order from it. It reads 52 bytes
// from the current position and leaves the stream behind them. Reasons for a refusal are printed
// from verbose level 2 on.
bool elf_identify(FILE *in) {
  uint8_t h[52];
  // Returns false itself, so each check can report and leave in one statement. Formats without a
  // conversion simply ignore the extra argument.
  auto why = [](const char *fmt, int v) {
    if (qvcv_opt.verbose_level >= 2) fprintf(stderr, fmt, v);
    return false;
  };
  if (fread(h, 1, 52, in) != 52) return why("ELF header too short\n", 0);
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x7f
  // escape.
  if (memcmp(h,
             "\x7f"
             "ELF",
             4))
    return why("Magic number not ELF\n", 0);
  if (h[4] != 1) return why("Not 32 bit ELF\n", 0);
  if (h[5] != 1 && h[5] != 2) return why("Not big or little-endian ELF (%d)\n", h[5]);
  if (h[6] != 1) return why("Unsupported ELF Version %d\n", h[6]);
  qvcv_opt.big_endian = h[5] == 2;
  return true;
}

// Builds the whole file in memory and writes it in one go. The order is header space, segment
// data, .strtab, .symtab, DWARF sections, notes, .shstrtab, section headers, program headers; the
// header is filled in last, when the offsets are known. Returns false when no target extension is
// found; a failed write ends in cleanup.
bool elf_write(FILE *file, const char *name) {
  const elf_target *ext = elf_find_extension();
  if (!ext) {
    alert_num(1302);
    return false;
  }
  // The accessors must be in place before dwarf_write produces any section bytes.
  dwarf_set_accessors(ext->accessors());
  // The DWARF sections first: a fatal message there leaves no output.
  std::vector<dwarf_sec_info> dwarf;
  if (qvcv_opt.dwarf_enabled) dwarf_write(dwarf);
  Out o;
  // Holds the place of the 52-byte ELF header, so the offsets taken from here on are already file
  // offsets.
  o.zeros(52);
  Strtab strtab, shstrtab;
  // Section 0 is the empty header that ELF requires. It also makes the section of segment i come
  // out at index i.
  std::vector<Shdr> sh{Shdr{}};
  std::vector<Phdr> ph;
  // Symbol 0 must be empty and counts as local, so it starts the local group.
  std::vector<Sym> locals{Sym{}}, globals;
  // Adds the symbols of one module that belong to one section. With abs set it takes those without
  // a segment; otherwise those whose segment number matches. Locals and globals are collected
  // apart because the table needs them in that order.
  auto addSymbols = [&](uint32_t module, uint16_t shndx, uint32_t segment, bool abs) {
    qvcv_module *m = module_at(module);
    for (uint32_t k = 0; m && k < m->mod_symbol_count; k++) {
      qvcv_symbol *s = m->mod_symbols[k];
      if (abs ? s->sym_segment != 0 : s->sym_segment == 0 || s->sym_segment != segment) continue;
      bool local = s->sym_flags & SYM_LOCAL;
      // Binding in the high half, type in the low half: a local function gives 0x02, a global one
      // 0x12.
      uint8_t info = uint8_t((local ? 0 : 1) << 4 | symbolType(s));
      Sym e{strtab.add(s->sym_name), uint32_t(s->sym_value), 0, info, 0, shndx};
      e.other = ext->symbol_other(s, info);
      (local ? locals : globals).push_back(e);
    }
  };
  uint32_t nmod = vec_size(qvcv_model.modules);
  // Symbols without a segment get the reserved index 0xFFF1, absolute. They are done once here,
  // outside the segment loop, or they would be repeated for each segment.
  for (uint32_t m = 1; m <= nmod; m++)
    addSymbols(m, 0xFFF1, 0, true);
  // Segments are numbered from 1 and their sections are pushed before the other named ones. This
  // keeps the section index equal to i, which the symbols below rely on.
  for (uint32_t i = 1; i <= segment_count(); i++) {
    qvcv_segment *seg = segment_at(i);
    // Scales addresses for the headers: with a delta of 2, load address 0x200 is written as 0x100.
    // A delta of 0 counts as 1, so the divisions below are defined. Sizes and file offsets are not
    // divided.
    uint32_t delta = seg->seg_delta ? seg->seg_delta : 1;
    size_t start = o.pos();
    uint64_t written = 0;
    // Places each data record by its distance from the load address, so records may come in any
    // order. Gaps are left as zeros, and where two records overlap the later one wins.
    for (uint32_t k = 0; k < vec_size(qvcv_model.data); k++) {
      auto *d = static_cast<qvcv_data *>(vec_elementAt(qvcv_model.data, k));
      if (d->da_seg != i || d->da_addr < seg->seg_load) continue;
      uint64_t at = d->da_addr - seg->seg_load;
      // With start 52, distance 16 and length 4 the image must reach 72 bytes. It only grows here,
      // so a record that lies before an earlier one cuts nothing off.
      if (start + at + d->da_len > o.b.size()) o.b.resize(start + at + d->da_len, 0);
      memcpy(&o.b[start + at], d->da_bytes, d->da_len);
      // The end of the furthest record and not a sum, so gaps count as file bytes.
      written = std::max(written, at + d->da_len);
    }
    // A segment marked as taking no space still becomes a normal section if data was placed in it.
    bool nobits = (seg->seg_flags & PDB_NOSPACE) && written == 0;
    // Section flags: 2 allocated, 1 writable, 4 executable. The dump shows 0x20000000 as EEDATA.
    uint32_t flags = 2 | (seg->seg_flags & PDB_WRITE ? 1 : 0) |
                     (seg->seg_flags & PDB_EXEC ? 4 : 0) |
                     (segment_is_eeprom(seg) ? 0x20000000u : 0);
    // The target extension gets the last word, with the flags so far and the number of bytes
    // written.
    flags = ext->section_flags(seg, written, flags);
    sh.push_back({shstrtab.add(seg->seg_name), nobits ? 8u : 1u, flags,
                  uint32_t(seg->seg_load / delta), uint32_t(start), uint32_t(seg->seg_size), 0, 0,
                  0, 0});
    // An empty segment keeps its section, so the numbering holds, but gets no program header. The
    // link address becomes the virtual address and the load address the physical one. Here write
    // is 2 and execute 1, unlike the section flags above.
    if (seg->seg_size)
      ph.push_back(
          {1, uint32_t(start), uint32_t(seg->seg_link / delta), uint32_t(seg->seg_load / delta),
           uint32_t(written), uint32_t(seg->seg_size),
           4u | (seg->seg_flags & PDB_WRITE ? 2u : 0u) | (seg->seg_flags & PDB_EXEC ? 1u : 0u), 0});
    // The segment is matched by its own number, seg_number, while the symbol receives the section
    // index i.
    for (uint32_t m = 1; m <= nmod; m++)
      addSymbols(m, uint16_t(i), seg->seg_number, false);
  }
  // Taken before the push, so it is the index .strtab is about to get; .symtab links to it. The
  // symbol names are all in the table by now, as anything added later would miss the file.
  uint32_t strIndex = uint32_t(sh.size());
  sh.push_back(
      {shstrtab.add(".strtab"), 3, 0, 0, uint32_t(o.pos()), uint32_t(strtab.b.size()), 0, 0, 0, 0});
  o.bytes(strtab.b.data(), strtab.b.size());
  size_t symAt = o.pos();
  // ELF wants all local symbols before the first global one.
  for (const std::vector<Sym> *group : {&locals, &globals})
    for (const Sym &s : *group) {
      o.u32(s.name);
      o.u32(s.value);
      o.u32(s.size);
      o.u8(s.info);
      o.u8(s.other);
      o.u16(s.shndx);
    }
  // The info word of a symbol table is the index of its first global symbol. That is the number of
  // locals, the empty symbol included.
  sh.push_back({shstrtab.add(".symtab"), 2, 0, 0, uint32_t(symAt), uint32_t(o.pos() - symAt),
                strIndex, uint32_t(locals.size()), 0, 16});
  for (const dwarf_sec_info &d : dwarf) {
    // An empty DWARF section gets neither a header nor a name.
    if (!d.size) continue;
    sh.push_back({shstrtab.add(d.name), ext->dwarf_section_type, 0, 0, uint32_t(o.pos()),
                  uint32_t(d.size), 0, 0, 0, 0});
    o.bytes(d.bytes, d.size);
  }
  Vector *notes = cmf_get_notes();
  // Each note becomes a section named after it with a dot in front. The two coverage notes have
  // types of their own, and the header one also a name of its own; others get 0x80000000, the
  // start of the application-specific range. The loop is skipped when there is no note list.
  for (uint32_t i = 0; notes && i < vec_size(notes); i++) {
    auto *n = static_cast<cmf_note *>(vec_elementAt(notes, i));
    uint32_t type = !strcmp(n->name, "codecov_info")       ? 0x80000CC0u
                    : !strcmp(n->name, "codecov_info_hdr") ? 0x80000CC1u
                                                           : 0x80000000u;
    const char *secName =
        !strcmp(n->name, "codecov_info_hdr") ? ".codecov_info.hdr" : cache_sprintf(".%s", n->name);
    sh.push_back({shstrtab.add(secName), type, 0, 0, uint32_t(o.pos()), uint32_t(n->cmfnp_length),
                  0, 0, 0, 0});
    o.bytes(n->cmfnp_data, n->cmfnp_length);
  }
  uint32_t shstrIndex = uint32_t(sh.size());
  // The table contains its own name, so the size is filled in only after that name has been added.
  sh.push_back({shstrtab.add(".shstrtab"), 3, 0, 0, uint32_t(o.pos()), 0, 0, 0, 0, 0});
  sh.back().size = uint32_t(shstrtab.b.size());
  o.bytes(shstrtab.b.data(), shstrtab.b.size());
  size_t shoff = o.pos();
  for (const Shdr &s : sh)
    for (uint32_t v :
         {s.name, s.type, s.flags, s.addr, s.offset, s.size, s.link, s.info, s.align, s.entsize})
      o.u32(v);
  // ELF uses offset 0 to say that there is no program header table.
  size_t phoff = ph.empty() ? 0 : o.pos();
  for (const Phdr &p : ph)
    for (uint32_t v : {p.type, p.offset, p.vaddr, p.paddr, p.filesz, p.memsz, p.flags, p.align})
      o.u32(v);
  // The header, written last.
  uint8_t *h = o.b.data();
  // The pointer into the image is taken after the last append, because growing the vector could
  // move its bytes.
  memcpy(h,
         "\x7f"
         "ELF",
         4);
  h[4] = 1;
  h[5] = qvcv_opt.big_endian ? 2 : 1;
  h[6] = 1;
  h[7] = elf_osabi();
  // Type 2 is an executable, and machine 204 is the KOR family row of machineRows.
  put16(h + 16, 2);
  put16(h + 18, 204);
  put32(h + 20, 1);
  put32(h + 24, 0);
  put32(h + 28, uint32_t(phoff));
  put32(h + 32, uint32_t(shoff));
  // Cleared before the extension's flags call, so whatever that call stores here stays.
  put32(h + 36, 0);
  ext->flags(h);
  // The fixed sizes: 52 for this header, 32 for a program header and 40 for a section header.
  put16(h + 40, 52);
  put16(h + 42, 32);
  put16(h + 44, uint16_t(ph.size()));
  put16(h + 46, 40);
  put16(h + 48, uint16_t(sh.size()));
  put16(h + 50, uint16_t(shstrIndex));
  if (fwrite(o.b.data(), 1, o.b.size(), file) != o.b.size()) {
    alert_num(413, name);
    cleanup(1);
  }
  return true;
}

namespace {

// The whole input file in memory. u32 and u16 do not check their offset, so a caller must have
// covered the range with has() first.
struct Image {
  std::vector<uint8_t> b;
  // Subtracts instead of adding off and n, which could wrap around. In 100 bytes, offset 96 with
  // length 8 fails because only 4 remain; the first test keeps the subtraction from going below
  // zero.
  bool has(uint64_t off, uint64_t n) const { return off <= b.size() && n <= b.size() - off; }
  uint32_t u32(uint64_t off) const { return get32(&b[off]); }
  uint16_t u16(uint64_t off) const { return get16(&b[off]); }
};

// The string at an offset of a string table, or null outside it.
const char *tableString(const Image &im, uint64_t tab, uint64_t size, uint64_t off) {
  // An empty table ends here too, since no offset is below 0.
  if (off >= size || !im.has(tab, size)) return nullptr;
  const uint8_t *p = &im.b[tab + off];
  // The terminator must lie inside the table. Otherwise printing the string would run on into the
  // bytes after it.
  const void *end = memchr(p, 0, size - off);
  if (!end) return nullptr;
  return reinterpret_cast<const char *>(p);
}

// Prints 16 bytes a row, the last row possibly shorter. The range must already have been checked
// against the image.
void dumpData(const Image &im, uint64_t off, uint64_t size) {
  printf("  offset:  byte data\n");
  for (uint64_t i = 0; i < size; i += 16) {
    printf("%8lX: ", (unsigned long)(off + i));
    for (uint64_t k = i; k < size && k < i + 16; k++)
      printf(" %2.2X", im.b[off + k]);
    printf("\n");
  }
  printf("\n");
}

} // namespace

// Prints the file in readable form. The header and both header tables are checked before anything
// is printed, and a failure there returns false at once. Later problems only clear ok and the dump
// goes on. Verbose level 1 adds symbols and strings, level 2 more columns, level 3 the raw data.
bool elf_dump(FILE *in) {
  Image im;
  // The stream may already have been read from, for instance by elf_identify.
  rewind(in);
  uint8_t buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, in)) > 0)
    im.b.insert(im.b.end(), buf, buf + n);
  int v = qvcv_opt.verbose_level;
  if (!im.has(0, 52)) {
    alert_num(1037, "ELF header");
    return false;
  }
  const uint8_t *h = im.b.data();
  if (memcmp(h,
             "\x7f"
             "ELF",
             4) ||
      h[4] != 1 || (h[5] != 1 && h[5] != 2) || h[6] != 1)
    return false;
  // Must be set before the first multi-byte header field is read below.
  qvcv_opt.big_endian = h[5] == 2;
  uint32_t phoff = im.u32(28), shoff = im.u32(32);
  uint16_t phentsize = im.u16(42), phnum = im.u16(44), shentsize = im.u16(46), shnum = im.u16(48),
           shstrndx = im.u16(50);
  // Ten words are read from each entry, so it must have at least 40 bytes; longer entries are
  // accepted and stepped over by their stated size. The product is made in 64 bits.
  if (shnum && (shentsize < 40 || !im.has(shoff, uint64_t(shnum) * shentsize))) {
    alert_num(1037, "ELF section headers");
    return false;
  }
  // The index is used on sh without a further check, so it has to be in range.
  if (shnum && shstrndx >= shnum) {
    alert_num(1291);
    return false;
  }
  if (phnum && (phentsize < 32 || !im.has(phoff, uint64_t(phnum) * phentsize))) {
    alert_num(1037, "ELF program headers");
    return false;
  }
  const elf_target *ext = elf_find_extension();
  if (!ext) {
    alert_num(1302);
    return false;
  }
  dwarf_set_accessors(ext->accessors());
  bool ok = true;
  std::vector<elf_dump_section> secs;
  std::vector<Shdr> sh;
  for (uint32_t i = 0; i < shnum; i++) {
    uint64_t at = shoff + uint64_t(i) * shentsize;
    Shdr s{};
    // The members in file order, so word k of the entry lands in the right one.
    uint32_t *f[] = {&s.name, &s.type, &s.flags, &s.addr,  &s.offset,
                     &s.size, &s.link, &s.info,  &s.align, &s.entsize};
    for (unsigned k = 0; k < 10; k++)
      *f[k] = im.u32(at + 4 * k);
    sh.push_back(s);
    // The short form that dwarf_find_secs gets at the end.
    secs.push_back({s.name, s.type, s.offset, s.size});
  }
  // Both stay 0 when the name table takes no file space or lies outside the file. Name lookups
  // then give null, and the dump shows "(unknown)" instead of failing.
  uint64_t namesAt = 0, namesSize = 0;
  if (shnum && sh[shstrndx].type != 8 && im.has(sh[shstrndx].offset, sh[shstrndx].size)) {
    namesAt = sh[shstrndx].offset;
    namesSize = sh[shstrndx].size;
  }
  auto secName = [&](uint32_t off) { return tableString(im, namesAt, namesSize, off); };
  // Found by its name and not through the symbol table's link; with several, the last one whose
  // data lies in the file is used. -1 means none.
  int strtab = -1;
  for (uint32_t i = 0; i < shnum; i++) {
    const char *nm = secName(sh[i].name);
    if (nm && !strcmp(nm, ".strtab") && im.has(sh[i].offset, sh[i].size)) strtab = int(i);
  }
  printf("ELF header:\n");
  printf("\tMagic:          %02x '%c' '%c' '%c' %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x "
         "%02x %02x\n",
         h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], h[8], h[9], h[10], h[11], h[12], h[13],
         h[14], h[15]);
  printf("\tClass:          %s\n", rowText(classRows, h[4]));
  printf("\tData:           %s\n", rowText(dataRows, h[5]));
  printf("\tVersion:        0x%X\n", h[6]);
  printf("\tOS ABI:         %s\n", rowText(osabiRows, h[7]));
  printf("\tType:           %s\n", rowText(typeRows, im.u16(16)));
  printf("\tMachine:        %s\n", rowText(machineRows, im.u16(18)));
  printf("\tFlags:          0x%lx\n", (unsigned long)im.u32(36));
  printf("\tProg hdrs:      %d at [0x%X] %u bytes each", phnum, phentsize, phentsize);
  if (v >= 2) printf(" (@ 0x%lX/%lu bytes into file)", (unsigned long)phoff, (unsigned long)phoff);
  printf("\n\tSec hdrs:       %d at [0x%X] %u bytes each", shnum, shentsize, shentsize);
  if (v >= 2) printf(" (@ 0x%lX/%lu bytes into file)", (unsigned long)shoff, (unsigned long)shoff);
  printf("\n\tshstrtab index: 0x%X\n", shstrndx);
  printf("\tStart addr:     0x%lX\n\n", (unsigned long)im.u32(24));
  if (shnum) {
    printf(
        "\nSection Headers:\n\nNo.   Name                 Type                           Address  "
        "Offset   Size     Link     %sFlags\n",
        v >= 2 ? "Info     Align    " : "");
    for (uint32_t i = 0; i < shnum; i++) {
      const Shdr &s = sh[i];
      const char *nm = secName(s.name);
      // Quoted and escaped, so odd characters in a name stay visible; the column below cuts the
      // result to 20 characters.
      const char *shown = nm ? cache_enclose(cache_escape(nm, "\"", '\\'), '"') : "(unknown)";
      printf("%-4X  %-20.20s %-30.30s", i, shown, rowText(sectionTypeRows, s.type));
      printf(" %08lX %08lX %08lX %08lX", (unsigned long)s.addr, (unsigned long)s.offset,
             (unsigned long)s.size, (unsigned long)s.link);
      if (v >= 2) printf(" %08lX %08lX", (unsigned long)s.info, (unsigned long)s.align);
      if (s.flags & 2) printf(" ALLOC");
      if (s.flags & 4) printf(" EXECINSTR");
      if (s.flags & 1) printf(" WRITE");
      if (s.flags & 0x20000000) printf(" EEDATA");
      printf("\n");
    }
  }
  // The last section of type 2, or -1.
  int symtab = -1;
  for (uint32_t i = 0; i < shnum; i++)
    if (sh[i].type == 2) symtab = int(i);
  if (v >= 1 && symtab >= 0) {
    const Shdr &s = sh[symtab];
    printf("\nSymbol Table:\n");
    printf("Symbol entry size: 0x%X/%u bytes\n", s.entsize, s.entsize);
    // The loop below advances by this size, so 0 would never end.
    if (s.entsize == 0) {
      alert_num(1301);
      ok = false;
    } else if (!im.has(s.offset, s.size)) {
      alert_num(666, ".symtab", "symbol table");
      ok = false;
    } else {
      printf("name                          value       size   binding       type                 "
             "      other  section\n");
      // A symbol is shown only if its 16 bytes fit. With 40 bytes and a step of 16, those at 0 and
      // 16 are shown and the 8 left over are ignored.
      for (uint64_t k = 0; k + 16 <= s.size; k += s.entsize) {
        uint64_t at = s.offset + k;
        const char *nm =
            strtab >= 0 ? tableString(im, sh[strtab].offset, sh[strtab].size, im.u32(at)) : nullptr;
        uint8_t info = im.b[at + 12];
        uint16_t shndx = im.u16(at + 14);
        printf("\t%-24s  0x%08lX  %-5ld", nm ? nm : "(unknown)", (unsigned long)im.u32(at + 4),
               (long)im.u32(at + 8));
        printf("  %-12s", rowText(bindRows, info >> 4));
        printf("  %-25s", rowText(symTypeRows, info & 15));
        const char *secText = rowText(shndxRows, shndx);
        // An index of a real section is shown by that section's name. Index 0, the special indexes
        // and sections without a readable name keep the text from rowText.
        if (shndx && shndx < shnum)
          if (const char *sn = secName(sh[shndx].name)) secText = sn;
        printf("  0x%02X   %s\n", im.b[at + 13], secText);
      }
    }
    for (const char *tab : {".strtab", ".shstrtab"}) {
      printf("\nString table: %s\n", tab);
      // A table that was not found keeps size 0 and is printed as empty.
      uint64_t at = 0, size = 0;
      if (!strcmp(tab, ".strtab") && strtab >= 0) {
        at = sh[strtab].offset;
        size = sh[strtab].size;
      } else if (!strcmp(tab, ".shstrtab")) {
        at = namesAt;
        size = namesSize;
      }
      if (!size) printf("Empty\n");
      for (uint64_t k = 0; k < size;) {
        const uint8_t *p = &im.b[at + k];
        // Bounded by the rest of the table, so a last string without a terminator is still
        // printed. The step then skips the terminator: the bytes 0, 'a', 0 give "" at 0 and "a" at
        // 1.
        size_t len = strnlen(reinterpret_cast<const char *>(p), size - k);
        printf("%08lX: \"%.*s\"\n", (unsigned long)k, int(len), reinterpret_cast<const char *>(p));
        k += len + 1;
      }
    }
  }
  if (v >= 3)
    for (uint32_t i = 0; i < shnum; i++) {
      const Shdr &s = sh[i];
      // Only sections that occupy target memory and have bytes in the file are dumped. The symbol
      // table was already shown in decoded form.
      if (int(i) == symtab || !s.size || !(s.flags & 2) || s.type == 8) continue;
      const char *nm = secName(s.name);
      printf("\nSection Data: %s\n", nm ? nm : "(unknown)");
      // Data outside the file leaves just the heading.
      if (im.has(s.offset, s.size)) dumpData(im, s.offset, s.size);
    }
  printf("\nProgram Headers:\n\nNo.   Type                                 Virtual  Physical "
         "Memsize  Offset   Filesize Flg %s\n",
         v >= 2 ? "Align    " : "");
  for (uint32_t i = 0; i < phnum; i++) {
    uint64_t at = phoff + uint64_t(i) * phentsize;
    uint32_t f[8];
    for (unsigned k = 0; k < 8; k++)
      f[k] = im.u32(at + 4 * k);
    printf("%-4X  %-36.36s", i, rowText(phTypeRows, f[0]));
    // The columns follow the heading and not the file order: virtual, physical, memory size,
    // offset, file size.
    printf(" %08lX %08lX %08lX %08lX %08lX ", (unsigned long)f[2], (unsigned long)f[3],
           (unsigned long)f[5], (unsigned long)f[1], (unsigned long)f[4]);
    printf("%c%c%c", f[6] & 4 ? 'r' : '-', f[6] & 2 ? 'w' : '-', f[6] & 1 ? 'x' : '-');
    if (v >= 2) printf(" %08lX", (unsigned long)f[7]);
    printf("\n");
  }
  if (v >= 3)
    for (uint32_t i = 0; i < phnum; i++) {
      uint64_t at = phoff + uint64_t(i) * phentsize;
      uint32_t off = im.u32(at + 4), filesz = im.u32(at + 16);
      // A segment with memory but no file bytes has nothing to show.
      if (!filesz) continue;
      printf("\nSegment Data: No. %X, %s\n", i, rowText(phTypeRows, im.u32(at)));
      if (im.has(off, filesz)) dumpData(im, off, filesz);
    }
  if (shnum) {
    // Pushes out what has been printed so far before the DWARF part starts.
    fflush(stdout);
    // The call stands before ok, so the DWARF sections are handled even when an earlier check
    // failed; the result is true only if both went well.
    ok = dwarf_find_secs(in, im.b.size(), secs, namesSize ? &im.b[namesAt] : nullptr, namesSize) &&
         ok;
  }
  fflush(stdout);
  return ok;
}
