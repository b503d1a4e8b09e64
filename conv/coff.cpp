// COFF debug files (see coff.h).
#include "coff.h"
#include "coffw.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "alert.h"
#include "conv.h"
#include "fileid.h"
#include "hash.h"
#include "model.h"
#include "sdb.h"
#include "strcache.h"

namespace {} // namespace

// Derives the processor number and address units from the options: word 0 is the number in hex,
// word 1 the architecture. The writer later divides byte addresses by these units, so they decide
// the addresses in the file.
Processor processorSettings() {
  Processor p;
  const char *chip = qvcv_opt.processor_name;
  if (!chip || !*chip) alert_num(600);
  if (qvcv_opt.processor_word_count >= 1) {
    const char *w = qvcv_opt.processor_words[0];
    char *end = nullptr;
    unsigned long n = strtoul(w, &end, 16);
    // strtoul stops at the first character that is not a hex digit, so "18F" is accepted whole,
    // while an empty word or "18Fx" raises 600.
    if (!*w || *end) alert_num(600);
    p.number = uint32_t(n);
  }
  const char *arch = qvcv_opt.processor_word_count >= 2 ? qvcv_opt.processor_words[1] : "";
  // More than four characters means at least two after "KOR": "KOR14" gives a ROM width of 14 and
  // a code unit of 2, and "KOR18" keeps the defaults of Processor.
  if (strlen(arch) > 4 && strncmp(arch, "KOR", 3) == 0) {
    int bits = atoi(arch + 3);
    if (bits == 12 || bits == 14 || bits == 16) {
      p.romWidth = uint32_t(bits);
      p.codeUnit = 2;
    } else if (bits != 18) {
      alert_num(600);
    }
  } else if (chip[1] != '8') {
    p.codeUnit = 2;
    p.romWidth = 0;
  }
  return p;
}

// Accepts the two magic bytes, 0x1240 in little-endian order, together with at most 1000 sections.
// The stream is left behind the header, so it has to be rewound before tcoff_read, which counts
// offsets from where it starts reading.
bool tcoff_identify(FILE *in) {
  uint8_t h[FILHSZ];
  if (fread(h, 1, FILHSZ, in) != FILHSZ) return false;
  qvcv_opt.big_endian = false;
  return h[0] == 0x40 && h[1] == 0x12 && le(h + 2, 2) <= 1000;
}

// Builds the whole file in memory. Zeros hold the place of the headers while section data, line
// entries, symbols and strings are appended; the headers are filled in last, when the offsets and
// counts are known. Sections from firstBlock on match the model's data blocks one to one, and the
// earlier ones have no bytes in the file.
bool tcoff_write(FILE *out, const char *) {
  Processor p = processorSettings();
  qvcv_opt.big_endian = false;
  Writer w;
  // Sections: ABS, the non-code segments, one per data block.
  std::vector<Section> secs;
  HashTable *names = hash_new(63, hash_strHash, hash_strCmp);
  // The section flags are bits that tcoff_dump names: 0x1000 is "absolute", 0x80 "bss" and 0x20
  // "text".
  secs.push_back({unique_name(names, "ABS"), 0, 0, 0x1000, nullptr});
  for (uint32_t i = 1; i <= segment_count(); i++) {
    qvcv_segment *s = segment_at(i);
    if (segment_is_code(s)) continue;
    secs.push_back({unique_name(names, s->seg_name), uint32_t(s->seg_link / p.dataUnit),
                    uint32_t(s->seg_size), 0x80, nullptr});
  }
  size_t firstBlock = secs.size();
  for (uint32_t i = 0; i < vec_size(qvcv_model.data); i++) {
    auto *d = static_cast<qvcv_data *>(vec_elementAt(qvcv_model.data, i));
    qvcv_segment *s = segment_at(d->da_seg);
    // The address is stored in code units but the size in bytes: a block at 0x200 with a code unit
    // of 2 gets address 0x100. tcoff_read multiplies the address back.
    secs.push_back({unique_name(names, s ? s->seg_name : "text"), uint32_t(d->da_addr / p.codeUnit),
                    uint32_t(d->da_len), 0x20, d});
  }
  // Modules are numbered from 1, so slot 0 is spare and 0 can stand for a module without a ".file"
  // entry.
  std::vector<uint32_t> fileIndex(vec_size(qvcv_model.modules) + 1, 0);
  std::vector<CoffFunction> functions = coff_sdb_symbols(w, p, secs, firstBlock, fileIndex);
  // Labels: every global model symbol not written yet.
  for (uint32_t m = 1; m <= vec_size(qvcv_model.modules); m++) {
    qvcv_module *mod = module_at(m);
    for (uint32_t k = 0; k < mod->mod_symbol_count; k++) {
      qvcv_symbol *s = mod->mod_symbols[k];
      if (s->sym_flags & (SYM_LOCAL | 8)) continue;
      w.entry(w.symbolName(s->sym_name), uint32_t(s->sym_value), 0, 0, C_LABEL, 0);
    }
  }
  // Assembly sources with lines: a ".file" and an ".eof" each.
  std::vector<bool> isAsm(vec_size(qvcv_model.modules) + 1, false);
  for (uint32_t m = 1; m <= vec_size(qvcv_model.modules); m++) {
    qvcv_module *mod = module_at(m);
    if (!mod->mod_line_count || !fileid_is_asm(mod->mod_name)) continue;
    isAsm[m] = true;
    fileIndex[m] = w.entry(".file", 0, 0, 0, C_FILE, 1);
    // The auxiliary entry is the last one in the symbol buffer, so its offset can be taken only
    // after the ".file" entry is added. Its first word is the string offset of the source name,
    // which tcoff_read prefers to the entry's own name.
    size_t aux = w.syms.size() - SYMESZ;
    putLe(w.syms, aux, w.stringOffset(cache_translate(mod->mod_name, "/", "\\")), 4);
    w.entry(".eof", 0, 0, 0, C_EOF, 0);
  }
  // Layout: headers, section data, line entries, symbols, strings.
  std::vector<uint8_t> file(FILHSZ + OPTHSZ + SCNHSZ * secs.size(), 0);
  for (Section &s : secs) {
    if (!s.block) continue;
    // The offset is taken before the bytes are appended. Sections without a block keep 0.
    s.scnptr = uint32_t(file.size());
    file.insert(file.end(), s.block->da_bytes, s.block->da_bytes + s.block->da_len);
  }
  unsigned step = qvcv_code_alignment();
  // Line entries are gathered section by section because a section header can describe only one
  // contiguous run, by its start and count.
  for (size_t i = firstBlock; i < secs.size(); i++) {
    Section &s = secs[i];
    size_t start = file.size();
    auto inSection = [&](uint64_t a) {
      // Line addresses are in code units and blocks in bytes. With a code unit of 2, a block at
      // 0x200 of length 0x10 holds 0x100 to 0x107, and 0x108 is outside.
      uint64_t byte = a * p.codeUnit;
      return byte >= s.block->da_addr && byte - s.block->da_addr < s.block->da_len;
    };
    auto lineEntry = [&](uint32_t srcndx, uint64_t line, uint64_t a, uint32_t fcnndx) {
      size_t at = file.size();
      // The new entry starts as zeros, so the flags at offset 10, which are not set below, stay 0.
      file.resize(at + LINESZ, 0);
      putLe(file, at, srcndx, 4);
      putLe(file, at + 4, uint16_t(line), 2);
      putLe(file, at + 6, uint32_t(a), 4);
      putLe(file, at + 12, fcnndx, 4);
      s.nlnno++;
    };
    for (const CoffFunction &f : functions) {
      // The function's own address decides for all its lines, so they stay together in one
      // section.
      if (!inSection(f.address)) continue;
      for (size_t k = 0; k < f.lines.size(); k++) {
        const qvcv_line *l = f.lines[k];
        // The last line of a function yields a single entry at its low address. For the others the
        // top is inclusive, and max covers a high address that is unset or below the low one. Low
        // 0x100 and high 0x104 with step 2 give entries at 0x100, 0x102 and 0x104.
        uint64_t top = k + 1 == f.lines.size() ? l->ln_low : std::max(l->ln_high, l->ln_low);
        for (uint64_t a = l->ln_low; a <= top; a += step)
          lineEntry(f.module < fileIndex.size() ? fileIndex[f.module] : 0, l->ln_line, a, f.index);
      }
    }
    for (uint32_t m = 1; m <= vec_size(qvcv_model.modules); m++) {
      if (!isAsm[m]) continue;
      qvcv_module *mod = module_at(m);
      for (uint32_t k = 0; k < mod->mod_line_count; k++) {
        const qvcv_line *l = mod->mod_lines[k];
        // Assembly lines belong to no function, so each is tested by its own address and written
        // with function index 0. A line at address 0 is left out.
        if (!l->ln_low || !inSection(l->ln_low)) continue;
        for (uint64_t a = l->ln_low; a <= std::max(l->ln_high, l->ln_low); a += step)
          lineEntry(fileIndex[m], l->ln_line, a, 0);
      }
    }
    if (s.nlnno) s.lnnoptr = uint32_t(start);
  }
  // The strings must follow the symbols without a gap: no header field stores their position, and
  // readers compute it from symptr and the symbol count.
  uint32_t symptr = uint32_t(file.size());
  file.insert(file.end(), w.syms.begin(), w.syms.end());
  // The table begins with a four-byte size that counts itself, so an empty table has size 4 and no
  // string has an offset below 4.
  if (w.strings.empty()) w.strings.assign(4, 0);
  putLe(w.strings, 0, uint32_t(w.strings.size()), 4);
  file.insert(file.end(), w.strings.begin(), w.strings.end());
  // Headers.
  file[0] = 0x40;
  file[1] = 0x12;
  putLe(file, 2, uint32_t(secs.size()), 2);
  putLe(file, 4, uint32_t(time(nullptr)), 4);
  putLe(file, 8, symptr, 4);
  putLe(file, 12, w.count, 4);
  putLe(file, 16, OPTHSZ, 2);
  // Value 2 is bit 1, which tcoff_dump prints as "Executable".
  putLe(file, 18, 2, 2);
  // The optional header is packed without padding: magic at 0, version at 2, processor at 6, ROM
  // width at 10 and RAM width at 14. tcoff_dump raises 638 for a version other than 24000.
  putLe(file, FILHSZ, 5000, 2);
  putLe(file, FILHSZ + 2, 24000, 4);
  putLe(file, FILHSZ + 6, p.number, 4);
  putLe(file, FILHSZ + 10, p.romWidth, 4);
  putLe(file, FILHSZ + 14, p.ramWidth, 4);
  for (size_t i = 0; i < secs.size(); i++) {
    size_t at = FILHSZ + OPTHSZ + SCNHSZ * i;
    // This may append a long name to w.strings, so the copy of the table already in the file can
    // be out of date after the loop.
    w.name(file, at, secs[i].name);
    putLe(file, at + 8, secs[i].paddr, 4);
    putLe(file, at + 16, secs[i].size, 4);
    putLe(file, at + 20, secs[i].scnptr, 4);
    putLe(file, at + 28, secs[i].lnnoptr, 4);
    putLe(file, at + 34, secs[i].nlnno, 2);
    putLe(file, at + 36, secs[i].flags, 4);
  }
  // Section names may have added strings: the table is rewritten.
  file.resize(symptr + w.syms.size());
  putLe(w.strings, 0, uint32_t(w.strings.size()), 4);
  file.insert(file.end(), w.strings.begin(), w.strings.end());
  if (fwrite(file.data(), 1, file.size(), out) != file.size()) return false;
  return true;
}

// ---- reading and dumping ----

namespace {

// Holds the file's bytes. u() does not check its range, so a caller must have had has() confirm
// it. has() subtracts instead of adding, so huge offsets cannot wrap: with 100 bytes, offset 90
// admits 10 bytes but not 11.
struct Image {
  std::vector<uint8_t> b;
  bool has(uint64_t off, uint64_t n) const { return off <= b.size() && n <= b.size() - off; }
  uint32_t u(uint64_t off, unsigned n) const { return le(&b[off], n); }
};

// Reads from the current position to the end, so offset 0 of the image is wherever the stream
// stood.
Image slurp(FILE *in) {
  Image im;
  uint8_t buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, in)) > 0)
    im.b.insert(im.b.end(), buf, buf + n);
  return im;
}

// The parts of a COFF file every reader needs, checked against its size.
struct Coff {
  Image im;
  uint32_t nscns, symptr, nsyms, opthdr, timdat, flags, magic;
  uint64_t strtab;  // offset of the string table
  uint32_t strsize; // its size word
  bool badName = false;

  // Both offsets are computed in 64 bits, so large counts from a damaged file do not wrap before
  // has() tests them.
  uint64_t sym(uint32_t i) const { return symptr + uint64_t(SYMESZ) * i; }
  uint64_t scn(uint32_t i) const { return FILHSZ + uint64_t(opthdr) + uint64_t(SCNHSZ) * i; }

  // The name of a section header or symbol entry at off; a string offset
  // outside the table reads as "" (error 1038 once per file).
  std::string nameAt(uint64_t off) {
    // A nonzero first word means the name itself is stored in the eight bytes, without a
    // terminator when it fills them. A zero word is followed by a string offset: 0, 16 names the
    // string 16 bytes into the table. The caller must have checked that the entry lies in the
    // file.
    if (le(&im.b[off], 4) != 0) {
      const char *p = reinterpret_cast<const char *>(&im.b[off]);
      return std::string(p, strnlen(p, 8));
    }
    return stringAt(le(&im.b[off + 4], 4));
  }
  std::string stringAt(uint32_t o) {
    // Offsets 0 to 3 would point into the size word. Until loadStrings has run strsize is 0, so
    // every offset is refused here.
    if (o < 4 || o >= strsize || !im.has(strtab + o, 1)) {
      if (!badName) alert_num(1038);
      badName = true;
      return "";
    }
    const char *p = reinterpret_cast<const char *>(&im.b[strtab + o]);
    // The length is limited to the rest of the table, so a last string without a terminator ends
    // with the table.
    return std::string(p, strnlen(p, strsize - o));
  }
};

// Reads the file header; false after 1037.
bool openCoff(FILE *in, Coff &c) {
  c.im = slurp(in);
  if (!c.im.has(0, FILHSZ)) {
    alert_num(1037, "COFF header");
    return false;
  }
  c.magic = c.im.u(0, 2);
  c.nscns = c.im.u(2, 2);
  c.timdat = c.im.u(4, 4);
  c.symptr = c.im.u(8, 4);
  c.nsyms = c.im.u(12, 4);
  c.opthdr = c.im.u(16, 2);
  c.flags = c.im.u(18, 2);
  c.strtab = uint64_t(c.symptr) + uint64_t(SYMESZ) * c.nsyms;
  c.strsize = 0;
  return true;
}

// Finds the string table; false after 1037 or 1038.
bool loadStrings(Coff &c) {
  if (!c.im.has(c.strtab, 4)) {
    alert_num(1037, "COFF string table size");
    return false;
  }
  c.strsize = c.im.u(c.strtab, 4);
  if (c.strsize < 4) {
    alert_num(1038);
    return false;
  }
  if (!c.im.has(c.strtab, c.strsize)) {
    alert_num(1037, "COFF string table");
    return false;
  }
  return true;
}

} // namespace

// The module of the ".file" entry at symbol index srcndx, or 0.
uint32_t fileModOf(uint32_t srcndx, const std::vector<uint32_t> &files,
                   const std::vector<uint32_t> &mods) {
  // files and mods run in parallel, and the first match wins. Modules are numbered from 1, which
  // leaves 0 free for "not found".
  for (size_t f = 0; f < files.size(); f++)
    if (files[f] == srcndx) return mods[f];
  return 0;
}

// Loads a COFF file into the model. The optional header comes first because its ROM width scales
// the addresses, then the strings, since section and symbol names may lie there. Lines come last
// because they refer to the ".file" entries gathered from the symbols. A false return partway
// leaves what was already added in the model.
bool tcoff_read(FILE *in, const char *) {
  Coff c;
  if (!openCoff(in, c)) return false;
  uint32_t romWidth = 0, ramWidth = 0;
  if (c.opthdr == OPTHSZ) {
    if (!c.im.has(FILHSZ, OPTHSZ)) {
      alert_num(1037, "Torvane optional header");
      return false;
    }
    romWidth = c.im.u(FILHSZ + 10, 4);
    ramWidth = c.im.u(FILHSZ + 14, 4);
  } else {
    alert_num(1043);
    return false;
  }
  if (!romWidth || !ramWidth) alert_num(639);
  // Rounds bits up to whole bytes: 14 gives (14 + 7) / 8 = 2 and 8 gives 1. A missing width counts
  // as one byte.
  uint32_t codeUnit = romWidth ? (romWidth + 7) / 8 : 1;
  if (!loadStrings(c)) return false;
  for (uint32_t i = 0; i < c.nscns; i++) {
    uint64_t h = c.scn(i);
    if (!c.im.has(h, SCNHSZ)) {
      alert_num(1037, "COFF section header");
      return false;
    }
    uint32_t paddr = c.im.u(h + 8, 4), size = c.im.u(h + 16, 4), ptr = c.im.u(h + 20, 4);
    uint32_t flags = c.im.u(h + 36, 4);
    qvcv_segment seg{};
    // The segment number is its position in the model, so section i becomes segment i + 1 if the
    // model was empty. The symbols below rely on this when they use their one-based section number
    // directly.
    seg.seg_number = segment_count() + 1;
    seg.seg_link = seg.seg_load = uint64_t(paddr) * codeUnit;
    seg.seg_size = size;
    seg.seg_delta = codeUnit;
    seg.seg_name = cache_string(c.nameAt(h).c_str());
    add_segment(&seg);
    // Flag 0x80 marks a section that only reserves space, so its data pointer must not be
    // followed. An "ABS" section as written above has size 0 and gets through the checks below
    // without adding data.
    if (flags & 0x80) continue;
    if (!c.im.has(ptr, size)) {
      alert_num(1037, "COFF data");
      return false;
    }
    // Data goes in as blocks of at most 16384 bytes: a size of 40000 gives 16384, 16384 and 7232.
    for (uint32_t off = 0; off < size; off += 16384)
      add_data(seg.seg_load + off, std::min<uint32_t>(16384, size - off), &c.im.b[ptr + off], 0);
  }
  if (!c.im.has(c.symptr, uint64_t(SYMESZ) * c.nsyms)) {
    alert_num(1037, "COFF symbol table");
    return false;
  }
  std::vector<uint32_t> files;    // symbol indexes of the ".file" entries
  std::vector<uint32_t> fileMods; // their modules
  uint32_t current = 0;
  for (uint32_t i = 0; i < c.nsyms; i++) {
    uint64_t e = c.sym(i);
    uint8_t cls = c.im.b[e + 18], numaux = c.im.b[e + 19];
    // The section number is signed: 0xFFFF reads as -1, and negative numbers become segment 0.
    int16_t scnum = int16_t(c.im.u(e + 12, 2));
    if (cls == C_EXT || cls == C_STAT || cls == C_LABEL) {
      qvcv_symbol s{};
      // A symbol belongs to the module of the latest ".file" entry before it, or to 0 if none has
      // come yet.
      s.sym_module = current;
      s.sym_value = c.im.u(e + 8, 4);
      s.sym_segment = scnum < 0 ? 0 : uint32_t(scnum);
      std::string n = c.nameAt(e);
      s.sym_name = cache_string(n.c_str());
      add_symbol(&s);
    } else if (cls == C_FILE) {
      // The source file's name is in the auxiliary entry.
      std::string n = c.nameAt(e);
      if (numaux && i + 1 < c.nsyms) n = c.stringAt(c.im.u(c.sym(i + 1), 4));
      current = module_index(n.c_str());
      // The index counts auxiliary entries too, as do the symbol indexes stored in line entries,
      // so the two can be compared directly.
      files.push_back(i);
      fileMods.push_back(current);
    } else if (!(cls <= 1 || cls == 8 || (cls >= 10 && cls <= 13) || (cls >= 15 && cls <= 19) ||
                 (cls >= 100 && cls <= 102) || (cls >= 107 && cls <= 109))) {
      // The class is reported as a signed byte, so 255 appears as -1.
      alert_num(633, int(int8_t(cls)));
    }
    // Auxiliary entries have a layout of their own and must not be taken for symbols.
    i += numaux;
  }
  for (uint32_t i = 0; i < c.nscns; i++) {
    uint64_t h = c.scn(i);
    uint32_t ptr = c.im.u(h + 28, 4), n = c.im.u(h + 34, 2);
    if (!n) continue;
    if (!c.im.has(ptr, uint64_t(n) * LINESZ)) {
      alert_num(1037, "COFF line number");
      return false;
    }
    // The module set by a zero line entry does not carry over to the next section.
    uint32_t mod = 0;
    for (uint32_t k = 0; k < n; k++) {
      uint64_t l = ptr + uint64_t(k) * LINESZ;
      uint32_t lnno = c.im.u(l + 4, 2), paddr = c.im.u(l + 6, 4);
      // In an entry with line number 0 the address field holds a symbol index. If that is a
      // ".file" entry, its module applies to the lines that follow; any other index leaves the
      // module as it was.
      if (lnno == 0) {
        for (size_t f = 0; f < files.size(); f++)
          if (files[f] == paddr) mod = fileMods[f];
        continue;
      }
      qvcv_line rec{};
      // The module from a zero entry takes precedence; otherwise the line's own source index is
      // looked up.
      rec.ln_module = mod ? mod : fileModOf(c.im.u(l, 4), files, fileMods);
      rec.ln_low = paddr;
      rec.ln_line = lnno;
      rec.ln_kind = 2;
      add_line(&rec);
    }
  }
  return true;
}

namespace {

const char *const baseNames[] = {"null",   "void",   "char",   "short", "int",    "long",
                                 "float",  "double", "struct", "union", "enum",   "moe",
                                 "uchar",  "ushort", "uint",   "ulong", "lngdbl", "slong",
                                 "uslong", "llong",  "ullong"};
// Sizes in bytes, parallel to baseNames, so a new type needs a row in both. 0 stands for types
// without a fixed size here, such as struct, union and enum.
const unsigned baseSizes[] = {0, 0, 1, 2, 2, 4, 3, 4, 0, 0, 0, 0, 1, 2, 2, 4, 8, 3, 3, 8, 8};

const char *classText(uint8_t cls) {
  static const struct {
    uint8_t cls;
    const char *text;
  } rows[] = {{255, "physical end of function"},
              {0, "null class"},
              {1, "automatic variable"},
              {2, "external symbol"},
              {3, "static"},
              {4, "register variable"},
              {5, "external definition"},
              {6, "label"},
              {7, "undefined label"},
              {8, "member of structure"},
              {9, "function argument"},
              {10, "structure tag"},
              {11, "member of union"},
              {12, "union tag"},
              {13, "type definition"},
              {14, "undefined static"},
              {15, "enumeration tag"},
              {16, "member of enumeration"},
              {17, "register parameter"},
              {18, "bit field"},
              {19, "auto argument"},
              {20, "dummy entry (end of block)"},
              {100, ".bb or .eb"},
              {101, ".bf or .ef"},
              {102, "end of structure"},
              {103, "file name"},
              {104, "line # reformatted as symbol table entry"},
              {105, "duplicate tag"},
              {106, "ext symbol in dmert public lib"},
              {107, "end of file"},
              {108, "absolute listing toggle"},
              {109, "section"},
              {127, "weak symbol (GNU)"}};
  for (const auto &r : rows)
    if (r.cls == cls) return r.text;
  return cache_sprintf("??Unknown (%u)", cls);
}

// Spells out a type word. The low five bits are the base type, and above them lie three-bit
// fields, outermost first, up to the first zero field. 0x142 has base 2, then 2 and 1, and reads
// "function returning pointer to char".
std::string typeText(uint32_t type, const uint8_t *aux) {
  std::string t;
  unsigned dim = 0;
  for (unsigned shift = 5; shift < 16; shift += 3) {
    unsigned d = (type >> shift) & 7;
    if (!d) break;
    if (d == 1) {
      t += "pointer to ";
    } else if (d == 2) {
      t += "function ";
      if (aux)
        t += cache_sprintf("[lineptr %lX, endndx %ld] ", (unsigned long)le(aux + 8, 4),
                           long(le(aux + 12, 4)));
      t += "returning ";
    } else if (d == 3) {
      t += "array ";
      // The auxiliary entry has room for four dimensions of two bytes each, at offsets 8 to 15.
      // Further ones print as "[]".
      if (aux && dim < 4)
        t += cache_sprintf("[%u] of ", le(aux + 8 + 2 * dim++, 2));
      else
        t += "[] of ";
    }
  }
  unsigned base = type & 31;
  // baseNames ends at index 20, so higher values are printed as numbers.
  if (base > 20) return t + cache_sprintf("type 0x%lX", (unsigned long)base);
  t += baseNames[base];
  if (aux && (base == 8 || base == 9 || base == 10))
    t += cache_sprintf(" [%lu]", (unsigned long)le(aux, 4));
  return t;
}

// Works out the size in bytes and the element count for a dump line. A pointer counts as 2 bytes,
// and without an auxiliary entry the count stays 1.
void sizeAndCount(uint32_t type, const uint8_t *aux, unsigned long *size, unsigned long *count) {
  unsigned base = type & 31;
  unsigned low = (type >> 5) & 7;
  *size = low == 1 ? 2 : (base <= 20 ? baseSizes[base] : 0);
  *count = 1;
  if (!aux) return;
  if (base == 8 || base == 9 || base == 10) *size = le(aux + 6, 2);
  if (low == 3) {
    unsigned shift = 5;
    // Skips all array dimensions to reach the element type. For int[3][4], type 0x364, the shift
    // ends at 11; an auxiliary size of 24 over an element size of 2 gives a count of 12.
    while (shift < 32 && ((type >> shift) & 7) == 3)
      shift += 3;
    unsigned next = shift < 32 ? (type >> shift) & 7 : 0;
    unsigned elem = next == 1 ? 2 : (base <= 20 ? baseSizes[base] : 0);
    // With element size 0 there is nothing to divide by, and the count becomes the total size.
    if (base == 8 || base == 9 || base == 10) elem = 0;
    *size = le(aux + 6, 2);
    *count = elem ? *size / elem : *size;
  }
}

} // namespace

// Prints the file straight from its image, without touching the model. Verbosity 0 shows headers,
// sections and the size of the string table, 1 adds symbols and line numbers, and 2 adds section
// pointers, flag names and the strings themselves. When a part is cut short, what was printed
// before it stands and the result is false.
bool tcoff_dump(FILE *in) {
  Coff c;
  if (!openCoff(in, c)) return false;
  int v = qvcv_opt.verbose_level;
  time_t when = time_t(c.timdat);
  // ctime's text ends with its own newline, so the format goes on with a tab directly after the
  // date.
  printf("COFF header:\n\tMagic:\t\t0x%X\n\tSections:\t%u\n\tDated:\t\t%s\tSymptr:\t\t0x%lX\n"
         "\tNsyms:\t\t%ld\n\tOpthdr:\t\t%u\n\tFlags:\t\t0x%X",
         c.magic, c.nscns, ctime(&when), (unsigned long)c.symptr, long(c.nsyms), c.opthdr, c.flags);
  static const char *const flagNames[] = {"Stripped",
                                          "Executable",
                                          "No lines",
                                          "No locals",
                                          "0x10",
                                          "0x20",
                                          "0x40",
                                          "16 bit little endian",
                                          "32 bit little endian",
                                          "32 bit big endian",
                                          "0x400",
                                          "0x800",
                                          "New style syms"};
  for (unsigned b = 0; b < 13; b++)
    if (c.flags & (1u << b)) printf(" %s", flagNames[b]);
  printf("\n\n");
  if (c.opthdr) {
    if (c.opthdr != OPTHSZ) {
      // An optional header of another size is reported and the dump goes on, since scn() steps
      // over it by its stated length. tcoff_read gives up in that case.
      alert_num(1036, "optional", OPTHSZ);
    } else if (!c.im.has(FILHSZ, OPTHSZ)) {
      alert_num(1037, "optional header");
    } else {
      uint32_t magic = c.im.u(FILHSZ, 2), version = c.im.u(FILHSZ + 2, 4);
      printf("Optional header:\n\tMagic:\t\t0x%X", magic);
      if (magic >= 5000 && magic <= 5999) printf(" (TAL-ZEN Software)");
      printf("\n\tVersion:\t%ld\n\tProcessor:\t0x%lX\n\tROM width:\t%lu\n\tRAM width:\t%lu\n",
             long(version), (unsigned long)c.im.u(FILHSZ + 6, 4),
             (unsigned long)c.im.u(FILHSZ + 10, 4), (unsigned long)c.im.u(FILHSZ + 14, 4));
      if (version != 24000) alert_num(638, 24000);
    }
    printf("\n");
  }
  if (!c.im.has(c.scn(0), uint64_t(SCNHSZ) * c.nscns)) {
    alert_num(1037, "COFF section header");
    return false;
  }
  if (!loadStrings(c)) return false;
  static const char *const scnFlags[] = {"dummy",
                                         "noload",
                                         "group",
                                         "padding",
                                         "group end",
                                         "text",
                                         "data",
                                         "bss",
                                         "romdata",
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         "absolute",
                                         "shared",
                                         "overlaid",
                                         "access bank",
                                         "activation record"};
  std::vector<std::string> scnNames;
  for (uint32_t i = 0; i < c.nscns; i++) {
    uint64_t h = c.scn(i);
    scnNames.push_back(c.nameAt(h));
    printf("Section %d: %s: @%lX", int(i), scnNames.back().c_str(),
           (unsigned long)c.im.u(h + 8, 4));
    if (v >= 2)
      printf(" scnptr 0x%lX relptr 0x%lX lnnoptr 0x%lX", (unsigned long)c.im.u(h + 20, 4),
             (unsigned long)c.im.u(h + 24, 4), (unsigned long)c.im.u(h + 28, 4));
    uint32_t flags = c.im.u(h + 36, 4);
    printf(" size 0x%lX lines %u relocs %u flags 0x%lX", (unsigned long)c.im.u(h + 16, 4),
           c.im.u(h + 34, 2), c.im.u(h + 32, 2), (unsigned long)flags);
    if (v >= 2) {
      bool first = true;
      // Runs from the highest bit down and passes over bits without a name. Flags 0x20 print as "
      // ( text )".
      for (int b = 16; b >= 1; b--)
        if ((flags & (1u << b)) && scnFlags[b]) {
          printf(first ? " ( %s" : ", %s", scnFlags[b]);
          first = false;
        }
      if (!first) printf(" )");
    }
    printf("\n");
  }
  printf("\nString table: %ld bytes, file offset 0x%lX\n", long(c.strsize),
         (unsigned long)c.strtab);
  if (v >= 2)
    for (uint32_t o = 4; o < c.strsize;) {
      std::string s = c.stringAt(o);
      printf("%5d:\t%s\n", int(o), s.c_str());
      // Steps over the string and its terminator: "abc" at 4 leads to 8. The extra 1 keeps the
      // loop moving on empty strings.
      o += uint32_t(s.size()) + 1;
    }
  printf("\n");
  if (v < 1) return true;
  if (!c.im.has(c.symptr, uint64_t(SYMESZ) * c.nsyms)) {
    alert_num(1037, "COFF symbol table");
    return false;
  }
  // Both tables are indexed by raw symbol index. Slots of auxiliary entries keep an empty name and
  // are marked in isAux, for the line number dump further down.
  std::vector<std::string> symNames(c.nsyms);
  std::vector<bool> isAux(c.nsyms, false);
  printf("Symbol table:\n");
  for (uint32_t i = 0; i < c.nsyms; i++) {
    uint64_t e = c.sym(i);
    uint8_t cls = c.im.b[e + 18], numaux = c.im.b[e + 19];
    // The auxiliary entries must lie inside the table too, because the code below reads the first
    // one unchecked. With 10 symbols, index 9 may have none.
    if (uint64_t(i) + numaux >= c.nsyms) {
      alert_num(1039);
      return false;
    }
    const uint8_t *aux = numaux ? &c.im.b[c.sym(i + 1)] : nullptr;
    std::string name = c.nameAt(e);
    symNames[i] = name;
    uint32_t value = c.im.u(e + 8, 4), type = c.im.u(e + 14, 4);
    int16_t scnum = int16_t(c.im.u(e + 12, 2));
    // Section numbers start at 1, so the name is at scnum - 1. Zero, negative and too large
    // numbers print as "(abs)".
    const char *section =
        scnum >= 1 && uint32_t(scnum) <= c.nscns ? scnNames[scnum - 1].c_str() : "(abs)";
    unsigned long size, count;
    sizeAndCount(type, aux, &size, &count);
    printf("%5u:\t%24.24s %u %lu[%lu]\t", i, classText(cls), numaux, size, count);
    const char *n = name.c_str();
    switch (cls) {
    case 0:
    case 107:
      printf("%s", n);
      break;
    case 1:
    case 4:
    case 8:
    case 9:
    case 11:
    case 13:
    case 16:
    case 17:
    case 19:
      printf("%s = %lX: %s", n, (unsigned long)value, typeText(type, aux).c_str());
      break;
    case 2:
    case 3:
    case 6:
    case 127:
      printf("%s = %lX: %s %s", n, (unsigned long)value, section, typeText(type, aux).c_str());
      break;
    case 10:
    case 12:
    case 15:
    case 102:
      printf("%s", n);
      if (aux)
        printf(": tag %lu, size %u, index %lu", (unsigned long)le(aux, 4), le(aux + 6, 2),
               (unsigned long)le(aux + 12, 4));
      break;
    case 18:
      printf("%s = %lX", n, (unsigned long)value);
      if (aux) printf(": size %u", le(aux + 6, 2));
      break;
    case 100:
    case 101:
      printf("%s = %lX: %s", n, (unsigned long)value, section);
      if (aux) printf(": line %u, index %lu", le(aux + 4, 2), (unsigned long)le(aux + 12, 4));
      break;
    case 103:
      // The entry's own name is not the file's: the source name is found through the string offset
      // in the auxiliary entry.
      if (aux) printf("%s [%u]", c.stringAt(le(aux, 4)).c_str(), le(aux + 4, 4));
      break;
    case 108:
      printf("%s: %lX",
             name == ".list"     ? "ON"
             : name == ".nolist" ? "OFF"
                                 : n,
             (unsigned long)value);
      break;
    case 109:
      printf("%s = %lX", n, (unsigned long)value);
      if (aux)
        printf(": size %lX, relocs %d, lines %d", (unsigned long)le(aux, 4), int(le(aux + 4, 2)),
               int(le(aux + 6, 2)));
      break;
    default:
      break;
    }
    printf("\n");
    for (unsigned k = 1; k <= numaux; k++)
      isAux[i + k] = true;
    i += numaux;
  }
  printf("\n");
  for (uint32_t i = 0; i < c.nscns; i++) {
    uint64_t h = c.scn(i);
    uint32_t ptr = c.im.u(h + 28, 4), n = c.im.u(h + 34, 2);
    if (!n) continue;
    printf("Section %d line numbers: %lu, file offset 0x%lX\n", int(i), (unsigned long)n,
           (unsigned long)ptr);
    if (!c.im.has(ptr, uint64_t(n) * LINESZ)) {
      alert_num(1037, "COFF line number");
      return false;
    }
    for (uint32_t k = 0; k < n; k++) {
      uint64_t l = ptr + uint64_t(k) * LINESZ;
      uint32_t lnno = c.im.u(l + 4, 2), paddr = c.im.u(l + 6, 4);
      if (lnno == 0) {
        bool ok = paddr < c.nsyms && !isAux[paddr];
        printf("Symbol: %s (%lu)\n", ok ? symNames[paddr].c_str() : "??", (unsigned long)paddr);
      } else {
        printf("%5.5ld:\tsrcndx: %lu, paddr: 0x%lX, flags 0x%X, fcnndx: %lu\n", long(lnno),
               (unsigned long)c.im.u(l, 4), (unsigned long)paddr, c.im.u(l + 10, 2),
               (unsigned long)c.im.u(l + 12, 4));
      }
    }
  }
  return true;
}
