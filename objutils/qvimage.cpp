// qvimage: turns a linked object into a memory image and writes it as
// Intel HEX, S-records, Tektronix hex or a binary. This file reads the
// command line, the checksum list and the object's records; output.cpp
// writes the output at the END record.
#include "qvimage.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "alert.h"
#include "args.h"
#include "debug.h"
#include "hash.h"
#include "image.h"
#include "install.h"
#include "number.h"
#include "osdep.h"
#include "outfile.h"
#include "strcache.h"

// Reads the command line into qopt, then reads the object record by record, storing its bytes in
// the image and gathering symbols, relocations, segments and start addresses in qrun. When the
// records end, write_output is called to use both. Record numbers are decoded in qrun.order, which
// starts at a default and changes at an IDENT record, so the order of records matters. Outputs
// stay pending until main commits them, and cleanup abandons those still pending.
QvimageOptions qopt;
QvimageRun qrun;

// Non-null means opened but not committed. main clears each one before committing it, so cleanup
// does not abandon a file that has already been handed over.
static OutFile *out_file, *sym_file;
static FILE *sym_fp;
static bool emax_given;

// Indexed by the RS_ values: the position of a name here is the slot in qrun.reserved that
// receives its address, so the two orders must agree.
static const char *const kReservedNames[RS_COUNT] = {
    "__Htext",    "__Hdata",    "__Hbss", "__Ldata",    "__Hstack", "__Bstack",
    "__Bdata",    "__H_TEXT",   "__Bbss", "__Ltext",    "__Lbss",   "__Btext",
    "large_code", "large_data", "is386",  "atxsegadr_", "__L_TEXT", "__B_TEXT"};

const char *alert_appName(void) {
  return "qvimage";
}

void cleanup(int status) {
  // A run that did not finish leaves no output: the temp files go, and
  // the files they would have replaced stay as they were.
  if (out_file) outfile_abandon(out_file);
  if (sym_file) outfile_abandon(sym_file);
  out_file = sym_file = nullptr;
  db_zipFinish();
  exit(status);
}

// ---- numbers ----
// An option value in the linker's number syntax at *pos. parse_number
// keeps a value modulo 2^32; here a value that needs more bits is bad.
static bool number_at(const char **pos, uint32_t *v) {
  // Parses once for the value, then goes over the same digits in 64 bits to see whether it fits:
  // 0xFFFFFFFF is accepted, 0x100000000 is not. *pos moves only on success.
  const char *p = *pos;
  if (!parse_number(&p, v)) return false;
  const char *d = *pos;
  unsigned base = 10;
  if (d[0] == '0' && (d[1] | 0x20) == 'x') d += 2, base = 16;
  const char *e = d;
  while (isxdigit((unsigned char)*e))
    e++;
  // The base is settled by what follows the digits: "0FFH" is hexadecimal and "17o" octal. In
  // "12d" the d was scanned as a hexadecimal digit, so it is given back as the decimal suffix.
  if ((*e | 0x20) == 'h')
    base = 16;
  else if ((*e | 0x20) == 'o' || (*e | 0x20) == 'q')
    base = 8;
  else if (base == 10 && (e[-1] | 0x20) == 'd')
    e--;
  uint64_t wide = 0;
  for (const char *q = d; q < e; q++) {
    wide = wide * base + unsigned(isdigit((unsigned char)*q) ? *q - '0' : (*q | 0x20) - 'a' + 10);
    // Tested after each digit, so wide cannot overflow its 64 bits however long the number is.
    if (wide > 0xFFFFFFFFull) return false;
  }
  *pos = p;
  return true;
}

// Succeeds only if the number is the entire text, so "12," or "12x" fails.
static bool whole_number(const char *text, uint32_t *v) {
  const char *p = text;
  return number_at(&p, v) && *p == 0;
}

// ---- options ----
[[noreturn]] static void usage(void) {
  alert_num(529);
  cleanup(1);
}

static bool is_pow2_upto16(uint32_t v) {
  return v == 1 || v == 2 || v == 4 || v == 8 || v == 16;
}

// Handles -n and -n,m: "-32,4" sets maxrec to 32 and rounding to 4. A length of 0 means the
// default 16, and m must be a power of two up to 16.
static void option_length(const char *arg) {
  const char *p = arg + 1;
  uint32_t n;
  if (!number_at(&p, &n)) alert_num(404);
  qopt.maxrec = n ? n : 16;
  if (*p == ',') {
    p++;
    uint32_t m;
    if (!number_at(&p, &m) || *p || !is_pow2_upto16(m)) alert_num(405);
    qopt.rounding = m;
  } else if (*p) {
    alert_num(404);
  }
}

// A bare -F fills with 0xFF. "-F0,100" sets the pattern 0 and the length 100, and fill_len_given
// records that a length was named.
static void option_fill(const char *v) {
  qopt.fill_given = true;
  qopt.fill = 0xFF;
  if (!*v) return;
  const char *p = v;
  if (!number_at(&p, &qopt.fill)) alert_num(402);
  if (*p == ',') {
    p++;
    if (!number_at(&p, &qopt.fill_len)) alert_num(402);
    qopt.fill_len_given = true;
  }
  if (*p) alert_num(402);
}

static void option_W(const char *v) {
  if (!isdigit((unsigned char)*v) && *v != '-') alert_num(393);
  // atoi stops at the "!", so "-W-3!" sets level -3 and also turns warnings into errors.
  int level = atoi(v);
  if (level < -9)
    alert_num(523, level);
  else
    alert_setWarnLevel(level);
  if (strchr(v, '!')) alert_setWarningsAsErrors(1);
}

// An optional number after an option letter: unchanged when empty.
static void optional_number(const char *v, unsigned bad, uint32_t *out, bool *given) {
  // An empty value leaves both *out and *given alone, so the default survives and later code can
  // tell whether a number was named.
  if (!*v) return;
  if (!whole_number(v, out)) alert_num(bad);
  if (given) *given = true;
}

// One option argument.
static void option(const char *arg) {
  const char *v = arg + 2;
  char c = arg[1];
  // A digit starts a record length, except that a lone -8 is a flag: "-80" is a length and "-8" is
  // not.
  if (isdigit((unsigned char)c) && (c != '8' || arg[2])) return option_length(arg);
  if (c == '8' || c == 'g' || c == 'x') {
    if (c == '8')
      qopt.dos_large = qopt.binary = true;
    else if (c == 'g')
      qopt.keep_segments = true;
    else
      qopt.xsyms = true, qopt.seg32 = *v == '3', qopt.binary = true;
    return;
  }
  if (arg[1] == '-') {
    if (strcmp(arg, "--ver") == 0) {
      db_setAppName("qvimage");
      reg_printBanner();
      cleanup(0);
    }
    if (strncmp(arg, "--edf=", 6) == 0) {
      if (!open_edf(arg + 6))
        fprintf(stderr, "Could not open error description file %s\n", arg + 6);
      return;
    }
    if (strncmp(arg, "--emax=", 7) == 0) {
      set_maxerrors((unsigned)atoi(arg + 7));
      emax_given = true;
      return;
    }
    if (strncmp(arg, "--msgdisable=", 13) == 0) return alert_parseDisableList(arg + 13);
    if (strncmp(arg, "--qvdebug=", 10) == 0) return db_parseOption(arg);
  }
  // Letters from here on work in either case; 8, g and x were settled above. A case that breaks
  // out of the switch has found a bad suffix and ends in the error after it.
  switch (toupper((unsigned char)c)) {
  case 'A':
    qopt.seg_table = qopt.binary = true;
    return optional_number(v, 406, &qopt.hdr_num, &qopt.hdr_num_given);
  case 'B':
    qopt.binary = qopt.b_option = true;
    if (*v) {
      if (!whole_number(v, &qopt.base)) alert_num(408);
      qopt.base_given = true;
    }
    return;
  case 'C':
    // Without a name, cklist_file stays null and read_checksums takes the list from standard
    // input.
    qopt.cklist = true;
    qopt.cklist_file = *v ? v : nullptr;
    return;
  case 'D':
    qopt.binary = true;
    return;
  case 'E': {
    // The letter has three uses: alone, with a header number, or with a file for messages. A text
    // that is wholly a number, such as -E100, is not taken as a file name.
    if (!*v) {
      qopt.dos = qopt.binary = true;
      return;
    }
    uint32_t n;
    if (whole_number(v, &n)) {
      qopt.dos = qopt.binary = true;
      qopt.hdr_num = n;
      qopt.hdr_num_given = true;
      return;
    }
    // -E<file>: messages are appended to that file.
    if (!freopen(v, "a", stderr)) alert_num(403, v);
    // Static because stderr goes on using the buffer after this function has returned.
    static char ebuf[1024];
    setvbuf(stderr, ebuf, _IOLBF, sizeof ebuf);
    return;
  }
  case 'F':
    return option_fill(v);
  case 'H':
    return;
  case 'I':
    qopt.linear = true;
    return;
  case 'J':
    alert_setFormatMode(1);
    return;
  case 'L':
  case 'R':
    (toupper((unsigned char)c) == 'L' ? qopt.reloc_L : qopt.reloc_R) = true;
    // Replaces the name that do_sym looks for to find the relocation table; without a value the
    // default name stays.
    if (*v) qopt.reloc_sym = v;
    return;
  case 'M':
    qopt.srec = true;
    if (toupper((unsigned char)*v) == 'A' && !v[1])
      qopt.srec_syms = true;
    else if (*v)
      break;
    return;
  case 'N':
    // Sets rhdr as well, so tests of rhdr cover both -N and -P, and rhdr2 tells them apart.
    qopt.rhdr2 = qopt.rhdr = qopt.binary = true;
    return optional_number(v, 409, &qopt.hdr_num, &qopt.hdr_num_given);
  case 'P':
    qopt.rhdr = qopt.binary = true;
    return optional_number(v, 409, &qopt.hdr_num, &qopt.hdr_num_given);
  case 'S':
    if (!*v) {
      alert_num(673, arg);
      return;
    }
    qopt.symfile = v;
    return;
  case 'T':
    if (!*v)
      qopt.tek = true;
    else if (toupper((unsigned char)*v) == 'E' && !v[1])
      qopt.tekext = true;
    else
      break;
    return;
  case 'U':
    qopt.binary = true;
    if (toupper((unsigned char)*v) == 'B' && !v[1])
      qopt.ubrof = true;
    else if (toupper((unsigned char)*v) == 'T' && !v[1])
      qopt.coff = true, qopt.coff_magic = 408;
    else {
      qopt.coff = true;
      optional_number(v, 407, &qopt.coff_magic, nullptr);
    }
    return;
  case 'V':
    qopt.big_endian = true;
    return;
  case 'W':
    return option_W(v);
  }
  alert_num(168, arg);
  usage();
}

static void check_combinations(void) {
  // P stands for -P without -N, since -N sets rhdr too.
  bool P = qopt.rhdr && !qopt.rhdr2, N = qopt.rhdr2, A = qopt.seg_table,
       U = qopt.coff || qopt.ubrof;
  bool IE = qopt.linear || qopt.dos;
  // With -P and without -N, -S asks for the header's symbol table.
  if (qopt.symfile && P) {
    // The text after -S then names no file: main tests this flag and opens no symbol file.
    qopt.hdr_symtab = true;
  }
  bool symfile = (qopt.symfile && !qopt.hdr_symtab) || qopt.xsyms;
  // Different rules apply with and without a symbol file. Without one, -P together with -I is
  // refused, for instance, and so is -P with -A; with one, -A is refused outright.
  bool bad;
  if (!symfile)
    bad = ((P || N || A) && IE) || ((P || N) && A) || (U && IE);
  else
    bad = qopt.srec_syms || A || (qopt.rhdr && U) || (qopt.rhdr && N && IE) || U;
  if (bad) alert_num(410);
  // Where a relocation header is written, -L and -R both end up as reloc_L, so later code has one
  // flag to test.
  if (qopt.rhdr && (qopt.reloc_L || qopt.reloc_R)) qopt.reloc_L = true;
}

// ---- checksum list ----
static int ck_skip(FILE *f) {
  // Returns the next character that is not white space or part of a comment, or EOF. The character
  // is consumed, so a caller that only wants to look must put it back.
  for (;;) {
    int c = fgetc(f);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    if (c == '/') {
      int d = fgetc(f);
      if (d == '*') {
        int prev = 0;
        while ((c = fgetc(f)) != EOF && !(prev == '*' && c == '/'))
          prev = c;
        continue;
      }
      if (d != EOF) ungetc(d, f);
    }
    return c;
  }
}

// A hexadecimal number (an optional "0x" first) of at most 32 bits.
static bool ck_hex(FILE *f, uint32_t *v) {
  int c = ck_skip(f);
  uint64_t n = 0;
  int digits = 0;
  // A leading 0 may be a digit or the start of "0x". A plain "0" counts as one digit and so is a
  // number, whereas "0x" with nothing after it has no digits and fails.
  if (c == '0') {
    int d = fgetc(f);
    if (d == 'x' || d == 'X')
      c = fgetc(f);
    else {
      if (d != EOF) ungetc(d, f);
      digits = 1;
      c = fgetc(f);
    }
  }
  for (; c != EOF && isxdigit(c); c = fgetc(f), digits++) {
    n = n * 16 + (unsigned)(isdigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
    if (n > 0xFFFFFFFFull) alert_num(427);
  }
  // Put back so that ck_punct can see the "-" or "+" that ended the number.
  if (c != EOF) ungetc(c, f);
  *v = (uint32_t)n;
  return digits > 0;
}

// Consumes the character only when it is the wanted one, which lets read_checksums try an optional
// part and go on if it is absent.
static bool ck_punct(FILE *f, char want) {
  int c = ck_skip(f);
  if (c == want) return true;
  if (c != EOF) ungetc(c, f);
  return false;
}

// Entries have the form low-high dlow[-dhigh][+init]: "100-1FF 3FE-3FF +FFFF" covers 0x100 to
// 0x1FF, has the destination 0x3FE to 0x3FF and starts at 0xFFFF.
static void read_checksums(void) {
  FILE *f = stdin;
  if (qopt.cklist_file) {
    f = fopen(qopt.cklist_file, "r");
    if (!f) alert_num(141, "checksum", qopt.cklist_file);
  }
  for (;;) {
    int c = ck_skip(f);
    // The list may end only here, between entries; an end inside one is reported as an error.
    if (c == EOF) break;
    ungetc(c, f);
    ChecksumEntry e = {};
    if (!ck_hex(f, &e.low) || !ck_punct(f, '-') || !ck_hex(f, &e.high) || !ck_hex(f, &e.dlow))
      alert_num(427);
    // Without a second address, the destination range is the single address dlow.
    e.dhigh = e.dlow;
    if (ck_punct(f, '-') && !ck_hex(f, &e.dhigh)) alert_num(427);
    if (ck_punct(f, '+') && !ck_hex(f, &e.init)) alert_num(427);
    qrun.checksums.push_back(e);
  }
  if (f != stdin) fclose(f);
}

// ---- records ----
static unsigned rec_kind, rec_len;
static uint8_t rec_body[OBJREC_MAXBODY];
// Address of the latest TEXT record. The offsets in a following RELOC record count from it.
static uint32_t last_text;
static uint32_t reloc_count;
// Names of psects whose TEXT is left out of the image. The table stays null until the first such
// psect, so do_text tests it before looking anything up.
static HashTable *note_psects;

// Called once after a group of reads and before their values are used, relying on the cursor to
// remember a failure in any of them.
static void bad_record(const ObjCursor &c) {
  if (c.bad) alert_num(425);
}

static void do_text(ObjCursor *c) {
  uint32_t addr = objcur_u32(c);
  const char *psect = objcur_name(c);
  bad_record(*c);
  // Set before the skip below, so it follows skipped TEXT records too.
  last_text = addr;
  if (note_psects && hash_get(note_psects, psect)) {
    DB_TRACEF("Skip note-psect: %s\n", psect);
    return;
  }
  // What is left of the record after the address and the name is the data to store.
  image_store(addr, rec_body + c->pos, c->len - c->pos);
}

static void do_psect(ObjCursor *c) {
  unsigned flags = objcur_u16(c);
  const char *name = objcur_name(c);
  bad_record(*c);
  // Only psects with this flag are noted. Their PSECT record must come before their TEXT, which is
  // otherwise stored like any other.
  if (!(flags & 0x1000)) return;
  if (!note_psects) note_psects = hash_new(13, hash_strHash, hash_strCmp);
  if (!hash_haskey(note_psects, name)) hash_insert(note_psects, name, name);
  DB_TRACEF("Found note-psect: %s\n", name);
}

// Checks and sorts relocation items: one within a segment of the table goes to that segment,
// another to the general list.
static void do_reloc(ObjCursor *c) {
  while (objcur_more(c)) {
    unsigned off = objcur_u16(c), kind = objcur_u8(c);
    const char *name = objcur_name(c);
    bad_record(*c);
    uint32_t a = last_text + off;
    Segment *seg = nullptr;
    if (qopt.seg_table && qopt.reloc_L)
      for (Segment &g : qrun.segments)
        if (last_text >= g.load && last_text - g.load < g.size) seg = &g;
    if (!qopt.reloc_L && a >= 0xFFFF) alert_num(418);
    // With a relocation header, kinds other than 4 are passed over silently. Otherwise exactly one
    // kind is accepted, 0x82 with -L and 0x02 without, and another is an error.
    if (qopt.rhdr) {
      if (kind != 4) continue;
    } else if (qopt.reloc_L) {
      if (kind != 0x82) alert_num(419);
    } else if (kind != 0x02) {
      alert_num(419);
    }
    uint16_t k = 0;
    if (qopt.dos_large && qopt.reloc_L) {
      if (!strcmp(name, "text") || !strcmp(name, "_TEXT") || !strcmp(name, "ltext"))
        k = 1;
      else if (!strcmp(name, "data") || !strcmp(name, "bss"))
        k = 2;
    }
    // Counts accepted items only, in both lists together: 65535 are allowed and the next one is
    // reported.
    if (++reloc_count == 65536) alert_num(420);
    // An item inside a segment of the table is that segment's own fixup,
    // written with the segment-table header.
    if (seg)
      seg->fixups.push_back(a - seg->load);
    else
      qrun.relocs.push_back({a, k});
  }
}

// ---- UBROF ----
static void ubrof_symbol(unsigned flags, const char *psect, const char *name, uint32_t value) {
  static const struct {
    const char *psect;
    uint8_t cls;
  } kClasses[] = {{"text", 1},    {"code", 1}, {"rbss", 2}, {"rdata", 2},
                  {"strings", 2}, {"data", 3}, {"bss", 3},  {"rbit", 5}};
  uint8_t cls = 0;
  for (const auto &k : kClasses)
    if (!strcmp(psect, k.psect)) cls = k.cls;
  std::vector<uint8_t> r = {'L', (uint8_t)(flags & 0xFF), cls, 0, 0, 0, 0};
  hdr32(&r[3], value);
  // A name that starts with a digit is given a "#" in front: "1a" is written as "#1a".
  if (isdigit((unsigned char)name[0])) r.push_back('#');
  r.insert(r.end(), name, name + strlen(name) + 1);
  ubrof_put(r.data(), r.size());
}

// The module head: 'M' with the run's date and time, then '?' with the
// check value so far.
static void ubrof_head(void) {
  time_t now = time(nullptr);
  // tm_mon counts from 0, hence the 1 added to it below; the year is written as counted from 1900.
  struct tm t;
  localtime_r(&now, &t);
  uint8_t m[7] = {'M',
                  (uint8_t)t.tm_year,
                  (uint8_t)(t.tm_mon + 1),
                  (uint8_t)t.tm_mday,
                  (uint8_t)t.tm_hour,
                  (uint8_t)t.tm_min,
                  (uint8_t)t.tm_sec};
  ubrof_put(m, sizeof m);
  uint8_t q[3] = {'?'};
  // Read after the 'M' item has been put, so the value takes in that item.
  hdr16(q + 1, qrun.ubrof_check);
  ubrof_put(q, sizeof q);
}

// The COFF section number of a symbol's psect: 1 text, 2 data, 3 bss, 0
// another psect, -1 absolute.
static uint16_t coff_section(const char *psect) {
  // 0xFFFF is -1 in 16 bits. The empty name has to be handled before the first letter is examined.
  if (!*psect) return 0xFFFF;
  if (psect[0] == '_' || psect[0] == 't') return 1;
  return psect[0] == 'd' ? 2 : psect[0] == 'b' ? 3 : 0;
}

// Chooses by first letter, as coff_section does, but an absolute symbol gets 0 here, the same as
// an unknown psect.
static uint16_t hdr_sym_type(const char *psect) {
  if (psect[0] == '_' || psect[0] == 't') return 0xA200;
  if (psect[0] == 'd') return 0xA400;
  if (psect[0] == 'b') return 0xA100;
  return 0;
}

// Hands each symbol to every consumer the options ask for. The relocation table and reserved names
// are looked up whatever the output format, since they steer the header and not the symbol
// listing.
static void do_sym(ObjCursor *c) {
  while (objcur_more(c)) {
    uint32_t value = objcur_u32(c);
    unsigned flags = objcur_u16(c);
    const char *psect = objcur_name(c);
    const char *name = objcur_name(c);
    bad_record(*c);
    if (sym_fp && !qopt.coff && !qopt.xsyms && !qopt.ubrof) {
      if (fprintf(sym_fp, "%04x ", value) < 0) alert_num(413, qopt.symfile);
      if (!qopt.srec_syms && fprintf(sym_fp, "%s\n", name) < 0) alert_num(413, qopt.symfile);
    }
    if (strcmp(name, qopt.reloc_sym) == 0) {
      qrun.reloc_table = value;
      qrun.reloc_table_found = true;
    }
    for (int i = 0; i < RS_COUNT; i++)
      if (strcmp(name, kReservedNames[i]) == 0) qrun.reserved[i] = value;
    if (qopt.srec_syms) qrun.sa_lines.push_back(cache_sprintf("SA %s %X 0 -17 1 1\n", name, value));
    if (qopt.hdr_symtab) qrun.hdr_syms.push_back({name, hdr_sym_type(psect), value});
    if (qopt.coff) qrun.coff_syms.push_back({name, coff_section(psect), value});
    if (qopt.ubrof) ubrof_symbol(flags, psect, name, value);
  }
}

static void do_start(ObjCursor *c, bool segment) {
  uint32_t addr = objcur_u32(c);
  // The name is not used, but reading it lets bad_record catch a record that is cut short.
  objcur_name(c);
  bad_record(*c);
  if (segment)
    qrun.start_segment = addr;
  else
    qrun.start = addr;
}

// The object's byte orders: they place the fill pattern, and header
// fields follow them (reversed with -V).
static void set_orders(const ObjByteOrder *bo) {
  // main calls this with the default order before the first record, so an object without an IDENT
  // still has its fill and header order set.
  qrun.order = *bo;
  image_setFill(qopt.fill, bo);
  qrun.hdr_order = *bo;
  if (qopt.big_endian) {
    // Taking each index from 3 mirrors the order: 0 1 2 3 becomes 3 2 1 0.
    for (int i = 0; i < 4; i++)
      qrun.hdr_order.o32[i] = (uint8_t)(3 - bo->o32[i]);
    for (int i = 0; i < 2; i++)
      qrun.hdr_order.o16[i] = (uint8_t)(1 - bo->o16[i]);
  }
}

// Ignores the cursor it is given, which was set up with the order in force before this record, and
// makes its own with the new one. Reading starts at byte 6, after the order bytes.
static void do_ident(ObjCursor *) {
  ObjByteOrder bo;
  if (!objrec_identOrder(rec_body, rec_len, &bo)) alert_num(425);
  ObjCursor c;
  objcur_init(&c, rec_body, rec_len, &bo);
  c.pos = 6;
  objcur_name(&c);
  bad_record(c);
  set_orders(&bo);
  // Must follow set_orders, because the head contains a 16-bit field.
  if (qopt.ubrof) ubrof_head();
}

// Gives reserved names their addresses as do_sym does, so the later of the two records decides the
// value.
static void do_xsym(ObjCursor *c) {
  while (objcur_more(c)) {
    uint32_t value = objcur_u32(c);
    uint16_t flags = (uint16_t)objcur_u16(c);
    uint16_t type = (uint16_t)objcur_u16(c);
    const char *psect = objcur_name(c);
    const char *name = objcur_name(c);
    bad_record(*c);
    if (qopt.seg_table || qopt.xsyms) qrun.seg_syms.push_back({value, flags, type, psect, name});
    for (int i = 0; i < RS_COUNT; i++)
      if (strcmp(name, kReservedNames[i]) == 0) qrun.reserved[i] = value;
  }
}

// True when the options need segments; otherwise SEGMENT items are only checked and XSYM records
// are ignored.
static bool segment_table(void) {
  return qopt.seg_table || qopt.keep_segments || qopt.xsyms;
}

static void do_segment(ObjCursor *c) {
  while (objcur_more(c)) {
    Segment g = {};
    g.size = objcur_u32(c);
    g.load = objcur_u32(c);
    g.selector = objcur_u16(c);
    objcur_u16(c);
    g.link = objcur_u32(c);
    const char *name = objcur_name(c);
    bad_record(*c);
    // Tested after all fields were read, so that the cursor stands at the next item when this one
    // is dropped.
    if (!segment_table()) continue;
    // The last test accepts one character of any kind before "text", as in "ltext"; the name[0]
    // test keeps it from reading past an empty name.
    bool code =
        !strcmp(name, "_TEXT") || !strcmp(name, "text") || (name[0] && !strcmp(name + 1, "text"));
    g.kind = code ? 1 : 2;
    // For example, "text" gets 0x8008 and "stack" 0x8010; with -x3 a code segment gets 0x8048.
    g.flags = 0x8000 | (code ? 8 : 0) | (!strcmp(name, "stack") ? 0x10 : 0) |
              (qopt.xsyms && qopt.seg32 ? 0x40 : 0);
    // The table holds at most 128 segments; the test comes before the push, so the 129th is
    // reported.
    if (qrun.segments.size() == 128) alert_num(421);
    qrun.segments.push_back(g);
  }
}

// Reads records until END, which must be present: a file that merely stops is reported as an
// error. Kinds without a case are read and ignored, and anything after END is not looked at.
static void record_loop(FILE *in) {
  note_psects = nullptr;
  for (;;) {
    uint8_t head[3];
    if (fread(head, 1, 3, in) != 3) alert_num(422);
    rec_len = head[0] | head[1] << 8;
    rec_kind = head[2];
    if (rec_kind < 1 || rec_kind > 23) alert_num(423);
    if (rec_len > OBJREC_MAXBODY) alert_num(424);
    if (fread(rec_body, 1, rec_len, in) != rec_len) alert_num(425);
    ObjCursor c;
    // Uses the order in force now, so an IDENT affects the records after it and not those already
    // handled.
    objcur_init(&c, rec_body, rec_len, &qrun.order);
    switch (rec_kind) {
    case 1:
      do_text(&c);
      break;
    case 2:
      do_psect(&c);
      break;
    case 3:
      do_reloc(&c);
      break;
    case 4:
      do_sym(&c);
      break;
    case 5:
      do_start(&c, false);
      break;
    case 14:
      do_start(&c, true);
      break;
    case OBJREC_IDENT:
      do_ident(&c);
      break;
    case 9:
      do_segment(&c);
      break;
    case 10:
      // XSYM values count only where a segment table is kept.
      if (segment_table()) do_xsym(&c);
      break;
    case OBJREC_END:
      return;
    }
  }
}

int main(int argc, char **argv) {
  osdep_installSignals();
  alert_init();
  objutils_args(&argc, &argv, "qvimage");
  const char *names[2];
  int nnames = 0;
  for (int i = 1; i < argc; i++) {
    // A lone "-" is taken as a file name, not an option.
    if (argv[i][0] == '-' && argv[i][1]) {
      option(argv[i]);
      continue;
    }
    if (nnames == 2) usage();
    names[nnames++] = argv[i];
  }
  if (alert_errorsOccurred()) cleanup(1);
  // The limit of 3 applies only when --emax did not set one, which is known once all options have
  // been read.
  if (!emax_given) set_maxerrors(3);
  check_combinations();
  if (nnames > 0) qopt.input = names[0];
  if (nnames > 1) qopt.output = names[1];
  // The default name depends on -B itself, not on the binary flag, which many other options set as
  // well.
  if (!qopt.output) qopt.output = qopt.b_option ? "l.com" : "l.hex";
  alert_setLocation(qopt.input, nullptr, nullptr, nullptr);

  if (qopt.cklist) read_checksums();
  const char *inputs[] = {qopt.input, qopt.cklist_file};
  // Comes before the outputs are opened, so an output that names the object or the checksum list
  // is caught while both are still whole.
  outfile_checkInputs(qopt.output, inputs, 2);
  if (qopt.symfile && !qopt.hdr_symtab) outfile_checkInputs(qopt.symfile, inputs, 2);
  if (qopt.symfile && !qopt.hdr_symtab) {
    sym_file = outfile_open(qopt.symfile, "w");
    if (!sym_file) alert_num(141, "symbol", qopt.symfile);
    sym_fp = sym_file->fp;
  }
  FILE *in = fopen(qopt.input, "rb");
  if (!in) alert_num(141, "input", qopt.input);
  out_file = outfile_open(qopt.output, qopt.binary ? "wb" : "w");
  if (!out_file) alert_num(141, "output", qopt.output);

  ObjByteOrder bo;
  objrec_defaultOrder(&bo);
  set_orders(&bo);
  record_loop(in);
  fclose(in);
  // Runs after the whole object has been read, when the image and the lists in qrun are complete.
  write_output(out_file->fp, qopt.output);
  // The output first: when it cannot be completed, the symbol file stays
  // as it was too.
  OutFile *o = out_file;
  out_file = nullptr;
  if (!outfile_commit(o)) {
    alert_num(739);
    cleanup(1);
  }
  if (sym_file) {
    OutFile *s = sym_file;
    // Cleared first, so the exit through cleanup leaves a symbol file that was already passed to
    // the commit alone.
    sym_file = nullptr;
    if (!outfile_commit(s)) alert_num(413, qopt.symfile);
  }
  cleanup(alert_errorsOccurred() ? 1 : 0);
}
