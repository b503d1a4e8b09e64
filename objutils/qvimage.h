// qvimage's run: the settings from the command line, what the record loop
// collects from the linked object, and the output writer that turns both
// into the output file at the END record.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "objrec.h"

struct QvimageOptions {
  uint32_t maxrec = 0;                  // data bytes per text record; 0: the format's default
  uint32_t rounding = 0;                // record-size rounding, a power of two up to 16
  bool srec = false, srec_syms = false; // -M, -MA
  bool tek = false, tekext = false;     // -T, -TE
  bool binary = false;                  // any binary form
  bool b_option = false;                // -B: the default output is "l.com"
  bool base_given = false;              // -B<addr>
  uint32_t base = 0;
  bool big_endian = false;             // -V
  bool linear = false;                 // -I
  bool dos = false, dos_large = false; // -E, -8
  bool seg_table = false;              // -A
  bool coff = false, ubrof = false;    // -U, -UB
  uint32_t coff_magic = 336;
  bool rhdr = false, rhdr2 = false;  // -P, -N
  bool keep_segments = false;        // -g
  bool seg32 = false, xsyms = false; // -x
  bool fill_given = false;
  uint32_t fill = 0;
  bool fill_len_given = false;
  uint32_t fill_len = 0;
  bool hdr_num_given = false;
  uint32_t hdr_num = 0; // -A, -E, -N or -P number
  bool reloc_L = false, reloc_R = false;
  const char *reloc_sym = "__Lbss";
  bool hdr_symtab = false; // -S with -P and without -N
  const char *input = "l.obj";
  const char *output = nullptr;
  const char *symfile = nullptr;
  bool cklist = false;
  const char *cklist_file = nullptr; // null: standard input
};

struct ChecksumEntry {
  uint32_t low, high, dlow, dhigh, init;
};

struct RelocItem {
  uint32_t addr;
  uint16_t kind; // segment-fixup kind with -8 -L: 1 code, 2 data, 0 other
};

struct Segment {
  uint32_t size, load, link; // the SEGMENT entry's numbers at 0, 4 and 12
  uint16_t selector;         // at 8
  uint16_t kind;             // 1 code, 2 other
  uint16_t flags;
  std::vector<uint32_t> fixups; // its relocation items (-A -L), as offsets from its load address
};

// An XSYM entry kept for the segment-table header's symbol table (-A, -x).
struct SegSym {
  uint32_t value;
  uint16_t flags, type; // the entry's two 16-bit fields
  std::string psect, name;
};

struct HeaderSym {
  std::string name;
  uint16_t type;
  uint32_t value;
};

// The reserved symbols the header writers read.
enum {
  RS_Htext,
  RS_Hdata,
  RS_Hbss,
  RS_Ldata,
  RS_Hstack,
  RS_Bstack,
  RS_Bdata,
  RS_H_TEXT,
  RS_Bbss,
  RS_Ltext,
  RS_Lbss,
  RS_Btext,
  RS_large_code,
  RS_large_data,
  RS_is386,
  RS_atxsegadr,
  RS_L_TEXT,
  RS_B_TEXT,
  RS_COUNT
};

struct QvimageRun {
  ObjByteOrder order;     // of the object
  ObjByteOrder hdr_order; // of header fields (reversed with -V)
  int64_t start = -1;     // START address, -1 when none
  uint32_t start_segment = 0;
  uint32_t reserved[RS_COUNT] = {};
  std::vector<ChecksumEntry> checksums;
  std::vector<RelocItem> relocs;
  bool reloc_table_found = false;
  uint32_t reloc_table = 0;          // value of the -L/-R symbol
  std::vector<std::string> sa_lines; // -MA symbol lines
  std::vector<HeaderSym> hdr_syms;   // -P header symbol table
  std::vector<HeaderSym> coff_syms;  // -U symbols, type = section number
  std::vector<Segment> segments;     // with a segment table (-A, -g, -x)
  std::vector<SegSym> seg_syms;      // XSYM entries for -A and -x
  std::vector<uint8_t> ubrof;        // -UB records so far
  uint16_t ubrof_check = 0;          // their running check value
};

// Appends bytes to the UBROF stream, updating its check value.
void ubrof_put(const uint8_t *p, size_t n);
// Numbers of header fields and UBROF records, in the header byte order.
void hdr16(uint8_t *p, uint32_t v);
void hdr32(uint8_t *p, uint32_t v);

extern QvimageOptions qopt;
extern QvimageRun qrun;

// Writes the whole output to out (named name for messages).
void write_output(FILE *out, const char *name);
