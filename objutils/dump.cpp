// dump: prints object files record by record in a tab-indented form, and
// program-metadata files with the stack-usage reports.
//
// Each record is checked while it is printed into a buffer; only a record
// whose every field lies inside its body is written out, so a bad record
// ends the dump after the records before it.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "alert.h"
#include "args.h"
#include "debug.h"
#include "fileid.h"
#include "fileutils.h"
#include "install.h"
#include "metadata.h"
#include "objrec.h"
#include "osdep.h"
#include "outfile.h"
#include "stackreport.h"
#include "strcache.h"

// Reads each object file as a run of records, a three-byte header and then a body, and hands the
// body to the printer that kPrinters holds for its kind. Printers take fields through an ObjCursor
// over rec_body and write to pr, a memory stream that dump_object copies to out once the printer
// has returned. An IDENT record sets the byte order and version that later records are read and
// shown with, so records must be handled in file order. Expressions are first collected in nodes
// and then printed backwards from the last one. Metadata files bypass all this and go through
// dump_metadata.
static const char *const kKindNames[] = {
    "",         "TEXT",     "PSECT",      "RELOC",   "SYM",      "START",     "END",
    "IDENT",    "XPSECT",   "SEGMENT",    "XSYM",    "SIGNAT",   "FNINFO",    "FNCONF",
    "SEGSTART", "PSECTLIM", "LISTRELOC",  "LR_TEXT", "LR_RELOC", "COND_EXPR", "DABS",
    "Unknown",  "FNALIGN",  "PSECTBOUND", "RECRANGE"};
// Indexed by the kind byte of an FNINFO entry. pr_fninfo looks up 1, 2, 4, 6 and 9 here and writes
// the names for 3 and 5 itself.
static const char *const kFnKinds[] = {"Invalid", "FNCALL", "FNARG",    "FNINDIR",  "FNADDR",
                                       "FNSIZE",  "FNROOT", "FNINDARG", "FNSIGARG", "FNBREAK"};
// Indexed by expression code. "-" stands twice because 5 is subtraction with two operands and 14
// is negation with one.
static const char *const kExprNames[] = {"",   "low",  "high",     "RC_VAL", "+",           "-",
                                         "*",  "/",    "<<",       ">>",     "&",           "|",
                                         "^",  "~",    "-",        "bit",    "Bad RC type", "%",
                                         ">=", "Key:", "Defined:", "arm8r",  "ashr",        "abs"};
// Indexed by the low four bits of a symbol's flags; values 9 to 15 have no entry and must be
// caught before the lookup.
static const char *const kSymKinds[] = {"",       "STACK",  "COMM",  "REG",     "LINENO",
                                        "FILNAM", "EXTERN", "LOCAL", "REDIRECT"};
// Indexed by the high four bits of a relocation's type byte. It has 16 entries, so no range check
// is needed.
static const char *const kRelocKinds[] = {
    "RABS",         "RPSECT",         "RNAME",         "COMPLEX",        "RRABS",  "RRPSECT",
    "RRNAME",       "RCOMPLEX",       "RSABS",         "RSPSECT",        "RSNAME", "Unknown",
    "RELBITS RABS", "RELBITS RPSECT", "RELBITS RNAME", "RELBITS COMPLEX"};
// Indexed by bit number after print_flags has shifted out the low four bits: entry 0 is flag 0x10
// and entry 8 is 0x1000.
static const char *const kPsectFlags[] = {"GLOBAL",   "PURE",   "OVRLD",  "ABS", "BIGSEG",
                                          "BASEPAGE", "BITSEG", "INPAGE", "NOTE"};

// Each node uses up at least its code byte, so a body of the largest size cannot hold more nodes
// than this.
enum { MAXNODES = OBJREC_MAXBODY };

// ---- run state ----
static unsigned verbose;
// Runs on across input files; it is not reset for each one.
static uint32_t recno;
// Keeps its value from one input to the next until another IDENT record replaces it.
static ObjByteOrder order;
// Stay 0.0 until an IDENT record carries a version, which keeps the version-dependent fields of
// XPSECT hidden.
static unsigned ver_major, ver_minor;
// Null while the dump goes to standard output, and again once the file has been handed to
// outfile_commit.
static OutFile *out_file;
static FILE *out;

// The current record, and the buffer its printed form goes to.
static unsigned rec_kind, rec_len;
static uint8_t rec_body[OBJREC_MAXBODY];
static char *pbuf;
static size_t pbuf_len;
static FILE *pr;

const char *alert_appName(void) {
  return "dump";
}

// A run that did not finish leaves the -O file as it was.
void cleanup(int status) {
  if (out_file) outfile_abandon(out_file);
  out_file = nullptr;
  db_zipFinish();
  exit(status);
}

// A field runs past the body, a name has no zero byte, or the byte
// orders are no permutation.
[[noreturn]] static void bad_record(void) {
  // The text gathered in pr for this record is dropped, since it reaches out only after the
  // printer returns.
  alert_num(382, (int)rec_kind, (int)rec_len);
  cleanup(1);
}

// One call covers the group of reads before it. Call it before printing or otherwise using the
// values read.
static void check(const ObjCursor &c) {
  if (c.bad) bad_record();
}

static const char *or_abs(const char *s) {
  return *s ? s : "(abs)";
}

// ---- expressions ----
struct Node {
  const char *text;
  unsigned code;
};
// Operands come before their operator, so the root of the expression is the last node.
static Node nodes[MAXNODES];
static int nnodes;

static bool is_unary(unsigned c) {
  return c == 1 || c == 2 || c == 13 || c == 14 || c == 21 || c == 23;
}
static bool is_binary(unsigned c) {
  return (c >= 4 && c <= 12) || c == 17 || c == 18 || c == 22;
}
static bool is_operator(unsigned c) {
  return is_unary(c) || is_binary(c) || c == 15;
}

// Prints the subtree whose root is at idx and returns how many nodes it used, which tells the
// caller where the next operand starts. The operand stored nearest its operator is printed first.
// For the nodes x, 1, 2, +, * the root * prints the + subtree as "(2 + 1)", gets 3 back, and finds
// x at 4 - 1 - 3 = 0, giving "(2 + 1) * x".
static int print_expr(int idx);

// One operand of the node above idx + 1: in parentheses when it is an
// operator of code 15 or less.
static int print_operand(int idx) {
  // An operator with too few operands leads to index -1. This must be tested before nodes[idx] is
  // read below; returning 0 counts no node as used.
  if (idx < 0) {
    fputs("idx < 0\n", pr);
    return 0;
  }
  // Operators 17, 18, 21, 22 and 23 get no parentheses when they appear as operands.
  bool paren = is_operator(nodes[idx].code) && nodes[idx].code <= 15;
  if (paren) fputc('(', pr);
  int used = print_expr(idx);
  if (paren) fputc(')', pr);
  return used;
}

static int print_expr(int idx) {
  if (idx < 0) {
    fputs("idx < 0\n", pr);
    return 0;
  }
  const Node &n = nodes[idx];
  if (is_unary(n.code)) {
    fprintf(pr, "%s ", n.text);
    return 1 + print_operand(idx - 1);
  }
  if (is_binary(n.code)) {
    int left = print_operand(idx - 1);
    fprintf(pr, " %s ", n.text);
    return 1 + left + print_operand(idx - 1 - left);
  }
  if (n.code == 15) {
    fputs("bitf(", pr);
    // Starts at 1 for the operator node itself. Each operand adds its own size, so the nodes c, b,
    // a, bit print as "bitf(a,b,c)" and 4 is returned.
    int used = 1;
    for (int k = 0; k < 3; k++) {
      if (k) fputc(',', pr);
      used += print_operand(idx - used);
    }
    fputc(')', pr);
    return used;
  }
  // These four codes carry a name like 16 and 32 do, but are shown with a prefix.
  if (n.code == 80 || n.code == 96)
    fprintf(pr, "REL %s", n.text);
  else if (n.code == 144 || n.code == 160)
    fprintf(pr, "SEG %s", n.text);
  else
    fputs(n.text, pr);
  return 1;
}

// Reads one expression and leaves the cursor after it, so callers can go on with the next field.
// Reading stops at a zero code, at the end of the body or after code 18.
static void dump_expr(ObjCursor *c) {
  nnodes = 0;
  // The end of the body also ends an expression: an empty body is the
  // empty expression.
  while (objcur_more(c)) {
    unsigned code = objcur_u8(c);
    if (code == 0) break;
    const char *text;
    if (code == 18 || is_operator(code))
      text = kExprNames[code];
    else if (code == 3)
      text = cache_sprintf("0x%lX", (unsigned long)objcur_u32(c));
    else if (code == 16 || code == 32 || code == 80 || code == 96 || code == 144 || code == 160)
      text = objcur_name(c);
    else if (code == 19) {
      // A key makes no node. It is written at once and therefore appears above the line of the
      // expression it was found in.
      const char *key = objcur_name(c);
      check(*c);
      fprintf(pr, "\t\t\tKey: %s\n", key);
      continue;
    } else if (code == 20)
      text = cache_sprintf("Defined(\"%s\")", objcur_name(c));
    else
      text = "????";
    // Must precede storing the node, as the text may come from a read that ran past the body.
    check(*c);
    if (nnodes == MAXNODES) bad_record();
    nodes[nnodes++] = {text, code};
    // Code 18 is the root of its expression and ends it without a zero byte, so what follows is
    // left for the caller.
    if (code == 18) break;
  }
  fputs("\t\t", pr);
  // With no nodes, only the indentation and the newline are printed.
  if (nnodes) print_expr(nnodes - 1);
  fputc('\n', pr);
}

// ---- record printers ----
static void print_flags(unsigned flags) {
  // The low four bits are not section flags here. The loop ends when no higher bit is left: 0x50
  // becomes 5, bits 0 and 2, and prints GLOBAL and OVRLD.
  flags >>= 4;
  for (unsigned bit = 0; flags >> bit; bit++) {
    if (!(flags >> bit & 1)) continue;
    if (bit <= 8)
      fprintf(pr, "\t%s", kPsectFlags[bit]);
    else
      fprintf(pr, "\tUNKNOWN(0x%X)", 1u << bit);
  }
}

static void pr_text(ObjCursor *c) {
  uint32_t addr = objcur_u32(c);
  const char *psect = objcur_name(c);
  if (c->bad) {
    // Finds out whether the address and the name with its zero byte fit. A body of 7 bytes with
    // three name bytes and no zero gives n = 3, and 7 < 8 raises alert 383 ahead of the general
    // handling.
    size_t n = rec_len > 4 ? strnlen((const char *)rec_body + 4, rec_len - 4) : 0;
    if (rec_len < n + 5) alert_num(383, (int)rec_len);
    bad_record();
  }
  // The data has no length field of its own: it is what remains after the name. The cursor is
  // known to be good here, so the subtraction cannot wrap.
  unsigned n = rec_len - c->pos;
  fprintf(pr, "\t\t%s\t0x%lX\t0x%X\n", psect, (unsigned long)addr, n);
  const uint8_t *d = rec_body + c->pos;
  for (unsigned off = 0; off < n; off += 16) {
    // The last row may be short: 20 bytes give rows of 16 and 4.
    unsigned k = n - off < 16 ? n - off : 16;
    fprintf(pr, "\t%6X:", off);
    for (unsigned i = 0; i < k; i++)
      fprintf(pr, " %02X", d[off + i]);
    if (verbose) {
      // Fills the missing columns of a short row, three characters each, so that the character
      // column lines up.
      for (unsigned i = k; i < 16; i++)
        fputs("   ", pr);
      fputc('\t', pr);
      for (unsigned i = 0; i < k; i++)
        fputc(d[off + i] >= 0x20 && d[off + i] <= 0x7E ? d[off + i] : '.', pr);
    }
    fputc('\n', pr);
  }
  c->pos = c->len;
}

static void pr_psect(ObjCursor *c) {
  unsigned flags = objcur_u16(c);
  const char *name = objcur_name(c);
  check(*c);
  fprintf(pr, "\t\t%s", or_abs(name));
  print_flags(flags);
  fputc('\n', pr);
}

static void pr_reloc(ObjCursor *c) {
  while (objcur_more(c)) {
    unsigned off = objcur_u16(c), kb = objcur_u8(c);
    // A type byte of 0x32 means kind 3, COMPLEX, with width 2.
    unsigned kind = kb >> 4, width = kb & 15;
    check(*c);
    // The complex kinds carry an expression in place of a name. The next entry starts where
    // dump_expr stops.
    if (kind == 3 || kind == 7 || kind == 15) {
      fprintf(pr, "\t\t0x%X\t%s\t\t%d\n", off, kRelocKinds[kind], width);
      dump_expr(c);
    } else {
      const char *name = objcur_name(c);
      check(*c);
      fprintf(pr, "\t\t0x%X\t%s\t%s\t%d\n", off, kRelocKinds[kind], name, width);
    }
  }
}

// XSYM entries differ from SYM entries by a 16-bit selector between the flags and the names. It
// has to be read in that place or the names would start two bytes early.
static void pr_sym_common(ObjCursor *c, bool xsym) {
  while (objcur_more(c)) {
    uint32_t value = objcur_u32(c);
    unsigned flags = objcur_u16(c);
    unsigned sel = xsym ? objcur_u16(c) : 0;
    const char *psect = objcur_name(c);
    const char *name = objcur_name(c);
    check(*c);
    // An empty section name is shown as "(abs)" only when bits 1 and 2 of the flags are clear; for
    // an EXTERN symbol, kind 6, the column stays empty.
    const char *ps = *psect ? psect : (flags & 6) == 0 ? "(abs)" : "";
    unsigned kind = flags & 15;
    if (xsym) {
      fprintf(pr, "\t\t%s\t%s\t%X:%lX", name, ps, sel, (unsigned long)value);
      if (flags & 0x10) fputs("\tGLOBAL", pr);
      if (kind <= 8)
        fprintf(pr, "\t%s\n", kSymKinds[kind]);
      else
        fprintf(pr, "\tUNKWN(%d)\n", kind);
      continue;
    }
    fprintf(pr, "\t\t%s\t%s\t%lX", name, ps, (unsigned long)value);
    // Compares the whole flag word, so this means kind 6 with no other bit set. With the global
    // bit, 0x16, the symbol is printed as GLOBAL and EXTERN instead.
    if (flags == 6) {
      fputs("\tLOCAL UNDEFINED\n", pr);
      continue;
    }
    if (flags & 0x10) fputs("\tGLOBAL", pr);
    if (kind <= 8)
      fprintf(pr, "\t%s\n", kSymKinds[kind]);
    else
      fprintf(pr, "\tUNKNOWN(%d)\n", kind);
  }
}

static void pr_sym(ObjCursor *c) {
  pr_sym_common(c, false);
}
static void pr_xsym(ObjCursor *c) {
  pr_sym_common(c, true);
}

// Serves SEGSTART records as well as START; both have the same layout.
static void pr_start(ObjCursor *c) {
  uint32_t addr = objcur_u32(c);
  const char *psect = objcur_name(c);
  check(*c);
  fprintf(pr, "\t\t%s\t%lu\n", or_abs(psect), (unsigned long)addr);
}

static void pr_end(ObjCursor *c) {
  fputc('\n', pr);
  c->pos = c->len;
}

static void pr_ident(ObjCursor *c) {
  ObjByteOrder bo;
  // Checks the order bytes before anything is taken from them: bytes 0 to 3 give the 32-bit order
  // and 4 to 5 the 16-bit order, which is why the machine name starts at 6.
  if (!objrec_identOrder(rec_body, rec_len, &bo)) bad_record();
  c->pos = 6;
  const char *machine = objcur_name(c);
  check(*c);
  // The version is optional. Without it the values of an earlier IDENT record remain in force.
  if (c->len - c->pos >= 2) {
    ver_major = objcur_u8(c);
    ver_minor = objcur_u8(c);
    fprintf(pr, "\t\tObject code version\t= %d.%d\n", ver_major, ver_minor);
  }
  fprintf(pr, "\t\tMachine\t\t\t= %s\n", machine);
  fprintf(pr, "\t\t32 bit order\t\t= %d %d %d %d\n", rec_body[0], rec_body[1], rec_body[2],
          rec_body[3]);
  fprintf(pr, "\t\t16 bit order\t\t= %d %d\n", rec_body[4], rec_body[5]);
  // Set only after the record has passed its checks; it governs the records that follow.
  order = bo;
  c->pos = c->len;
}

static bool version_at_least(unsigned major, unsigned minor) {
  // The minor number counts only when the major numbers are equal: 2.0 is at least 1.5, and 3.10
  // is at least 3.4.
  return ver_major > major || (ver_major == major && ver_minor >= minor);
}

// A name that may be missing at the end of the body: "" when no byte is
// left.
static const char *opt_name(ObjCursor *c) {
  if (!objcur_more(c)) return "";
  const char *s = objcur_name(c);
  check(*c);
  return s;
}

static void pr_xpsect(ObjCursor *c) {
  uint32_t size = objcur_u32(c);
  unsigned reloc = objcur_u16(c), sel = objcur_u16(c);
  unsigned space = objcur_u8(c), delta = objcur_u8(c);
  // Reads past a byte that is not shown; without this, type would be taken from the wrong place.
  objcur_u8(c);
  unsigned type = objcur_u8(c);
  const char *name = objcur_name(c);
  check(*c);
  const char *cls = opt_name(c);
  const char *with = opt_name(c);
  fprintf(pr, "\t\t%s", or_abs(name));
  if (size) fprintf(pr, "\tsize=%lu", (unsigned long)size);
  if (reloc) fprintf(pr, "\treloc=%u", reloc);
  if (sel && version_at_least(1, 0)) fprintf(pr, "\tsel=0x%X", sel);
  // Not the same as version_at_least(1, 1): version 2.0 is left out along with 1.0, while 1.1, 2.1
  // and any 3.x show the type.
  if (type && (ver_major >= 3 || ((ver_major == 1 || ver_major == 2) && ver_minor != 0)))
    fprintf(pr, " type = %2.2X", type);
  if (version_at_least(3, 3)) fprintf(pr, " space = %2.2X", space);
  if (version_at_least(3, 4)) fprintf(pr, " delta = %2.2X", delta);
  if (*cls) fprintf(pr, " class=%s", cls);
  if (*with && version_at_least(3, 5)) fprintf(pr, " with=%s", with);
  fputc('\n', pr);
  c->pos = c->len;
}

static void pr_segment(ObjCursor *c) {
  while (objcur_more(c)) {
    // Each initialiser is finished before the next begins, so the fields are read in file order.
    // As arguments of a single call the order of the reads would not be fixed.
    uint32_t a = objcur_u32(c), b = objcur_u32(c);
    unsigned s = objcur_u16(c);
    // Skips a 16-bit field that is not shown.
    objcur_u16(c);
    uint32_t d = objcur_u32(c);
    const char *name = objcur_name(c);
    check(*c);
    fprintf(pr, "\t\t%s\t%lX\t%lX\t%X\t%lX\n", name, (unsigned long)b, (unsigned long)a, s,
            (unsigned long)d);
  }
}

static void pr_signat(ObjCursor *c) {
  while (objcur_more(c)) {
    unsigned sig = objcur_u16(c);
    const char *name = objcur_name(c);
    check(*c);
    fprintf(pr, "\t\t%s\t%u\n", name, sig);
  }
}

static void pr_fninfo(ObjCursor *c) {
  while (objcur_more(c)) {
    unsigned kind = objcur_u8(c);
    fputs("\t\t", pr);
    if (kind == 1 || kind == 2 || kind == 9) {
      const char *a = objcur_name(c), *b = objcur_name(c);
      check(*c);
      fprintf(pr, "%s\t%s -> %s\n", kFnKinds[kind], a, b);
    } else if (kind == 3) {
      const char *a = objcur_name(c);
      unsigned sig = objcur_u16(c);
      check(*c);
      fprintf(pr, "FNINDIR\t%s -> %d\n", a, sig);
    } else if (kind == 4 || kind == 6) {
      const char *a = objcur_name(c);
      check(*c);
      fprintf(pr, "%s\t%s\n", kFnKinds[kind], a);
    } else if (kind == 5) {
      const char *a = objcur_name(c);
      uint32_t x = objcur_u32(c), y = objcur_u32(c);
      check(*c);
      fprintf(pr, "FNSIZE\t%s %ld:%ld\n", a, (long)x, (long)y);
    } else {
      // The size of an unknown entry cannot be told, so the next one cannot be found. The rest of
      // the record is passed over without an error.
      fputs("FNUNKOWN\n", pr);
      break;
    }
  }
  c->pos = c->len;
}

static void pr_fnconf(ObjCursor *c) {
  const char *a = objcur_name(c), *b = objcur_name(c), *d = objcur_name(c);
  check(*c);
  fprintf(pr, "\t\tPSECT %s; local prefix %s; arg prefix %s\n", a, b, d);
  c->pos = c->len;
}

static void pr_psectlim(ObjCursor *c) {
  uint32_t limit = objcur_u32(c);
  c->pos = rec_len >= 16 ? 16 : rec_len + 1;
  // The name starts at offset 16. Of the bytes before it, only the limit in the first four is
  // used.
  if (rec_len < 16) bad_record();
  const char *name = objcur_name(c);
  check(*c);
  fprintf(pr, "\t\t%s", or_abs(name));
  if (limit) fprintf(pr, "\tlimit=%lu", (unsigned long)limit);
  fputc('\n', pr);
  c->pos = c->len;
}

static void pr_listreloc(ObjCursor *c) {
  const char *a = objcur_name(c), *b = objcur_name(c);
  check(*c);
  fprintf(pr, "\t\t'%s' -> '%s'\n", a, b);
  c->pos = c->len;
}

static void pr_lrtext(ObjCursor *c) {
  // The text may fill the body without a zero byte, so its length is bounded here and passed to
  // the print as a precision. One final newline is removed: "nop\n" prints as 'nop'.
  size_t n = strnlen((const char *)rec_body, rec_len);
  if (n && rec_body[n - 1] == '\n') n--;
  fprintf(pr, "\t\t'%.*s'\n", (int)n, (const char *)rec_body);
  c->pos = c->len;
}

static void pr_lrreloc(ObjCursor *c) {
  while (objcur_more(c)) {
    // Of the seven bytes before the expression, only the sixth is shown; the others are read to
    // keep the position right.
    objcur_u32(c);
    objcur_u8(c);
    unsigned kb = objcur_u8(c);
    objcur_u8(c);
    check(*c);
    fprintf(pr, "\t\tRELOC %2.2X ", kb);
    dump_expr(c);
    // One byte follows each expression and must lie inside the body. Leaving it unread would shift
    // every later entry.
    objcur_u8(c);
    check(*c);
  }
}

static void pr_condexpr(ObjCursor *c) {
  dump_expr(c);
  c->pos = c->len;
}

static void pr_dabs(ObjCursor *c) {
  while (objcur_more(c)) {
    unsigned space = objcur_u8(c);
    uint32_t addr = objcur_u32(c), size = objcur_u32(c);
    const char *name = objcur_name(c);
    check(*c);
    fprintf(pr, "\t\tDABS\t%u,0x%lX,%lu", space, (unsigned long)addr, (unsigned long)size);
    if (*name) fprintf(pr, ",%s", name);
    fputc('\n', pr);
  }
}

static void pr_nothing(ObjCursor *c) {
  c->pos = c->len;
}

static void pr_fnalign(ObjCursor *c) {
  unsigned group = objcur_u16(c);
  check(*c);
  fprintf(pr, "\t\tList: %d\n", group);
  while (objcur_more(c)) {
    const char *name = objcur_name(c);
    check(*c);
    fprintf(pr, "\t\t\t%s\n", name);
  }
}

static void pr_psectbound(ObjCursor *c) {
  unsigned at = objcur_u8(c);
  unsigned flags = objcur_u16(c);
  uint32_t start = objcur_u32(c), end = objcur_u32(c);
  unsigned space = objcur_u8(c), delta = objcur_u8(c);
  check(*c);
  // The name's position comes from the record itself and the cursor is moved there by hand, so it
  // must be checked against the body first.
  if (at >= rec_len) bad_record();
  c->pos = at;
  const char *name = objcur_name(c);
  check(*c);
  const char *cls = opt_name(c);
  fprintf(pr, "\t\t%s\tstart=%4.4lX\tend=%4.4lX delta = %2.2X space = %d", or_abs(name),
          (unsigned long)start, (unsigned long)end, delta, space);
  if (*cls) fprintf(pr, " class=%s", cls);
  print_flags(flags);
  fputc('\n', pr);
  c->pos = c->len;
}

typedef void (*Printer)(ObjCursor *c);
// Indexed by record kind and kept in step with kKindNames. Entry 0 is null and there is none for
// 24, so dump_object must limit the kind to 1 to 23 before the call.
static const Printer kPrinters[] = {
    nullptr,    pr_text,     pr_psect,  pr_reloc,    pr_sym,       pr_start,
    pr_end,     pr_ident,    pr_xpsect, pr_segment,  pr_xsym,      pr_signat,
    pr_fninfo,  pr_fnconf,   pr_start,  pr_psectlim, pr_listreloc, pr_lrtext,
    pr_lrreloc, pr_condexpr, pr_dabs,   pr_nothing,  pr_fnalign,   pr_psectbound};

// ---- inputs ----
static void dump_object(const char *name) {
  FILE *in = stdin;
  // An empty name stands for standard input.
  if (*name) {
    in = fopen(name, "rb");
    if (!in) alert_num(141, "input", name);
  }
  alert_setLocation(name, nullptr, nullptr, nullptr);
  for (;;) {
    uint8_t head[3];
    // Fewer than three bytes end the input without an alert, so a file without an END record stops
    // at its end.
    if (fread(head, 1, 3, in) != 3) break;
    // The length is low byte first whatever the IDENT record says: bytes 34 12 (hex) mean 0x1234.
    rec_len = head[0] | head[1] << 8;
    rec_kind = head[2];
    recno++;
    if (rec_kind < 1 || rec_kind > 23) alert_num(380, (int)rec_kind);
    // Must come before the read below, which would otherwise run past rec_body.
    if (rec_len > OBJREC_MAXBODY) alert_num(381, kKindNames[rec_kind], (int)rec_len);
    if (fread(rec_body, 1, rec_len, in) != rec_len) alert_num(382, (int)rec_kind, (int)rec_len);
    pr = open_memstream(&pbuf, &pbuf_len);
    if (!pr) alert_num(296);
    fprintf(pr, "\t%u\t%s\t%u\n", recno, kKindNames[rec_kind], rec_len);
    ObjCursor c;
    objcur_init(&c, rec_body, rec_len, &order);
    kPrinters[rec_kind](&c);
    // pbuf and pbuf_len are valid only after the stream is flushed or closed. The buffer then
    // belongs to this function, which frees it for each record.
    fclose(pr);
    fwrite(pbuf, 1, pbuf_len, out);
    free(pbuf);
    pbuf = nullptr;
    // Anything after the END record is not read.
    if (rec_kind == OBJREC_END) break;
  }
  if (in != stdin) fclose(in);
}

static void dump_metadata(const char *name) {
  FILE *fp = fopen(name, "rb");
  if (!fp) alert_num(141, "input", name);
  Metadata *md = md_new();
  if (md_read(md, fp)) {
    md_dump(md, out);
    fputc('\n', out);
    stack_guidance_write(out, md);
    stack_estimates_write(out, md);
  }
  md_destroy(md);
  fclose(fp);
}

int main(int argc, char **argv) {
  osdep_installSignals();
  alert_init();
  objutils_args(&argc, &argv, "dump");
  const char *out_name = nullptr;
  // Has at least two slots even without arguments, which leaves room for the default name added
  // below.
  const char **inputs = (const char **)xmalloc((uint32_t)sizeof(char *) * (uint32_t)(argc + 1));
  size_t ninputs = 0;
  for (int i = 1; i < argc; i++) {
    const char *a = argv[i];
    if (a[0] != '-') {
      inputs[ninputs++] = a;
      continue;
    }
    // Setting bit 0x20 folds upper case to lower, so -o and -O are the same. Without an attached
    // name the option has no effect.
    if ((a[1] | 0x20) == 'o' && a[1]) {
      if (a[2]) out_name = a + 2;
    } else if ((a[1] | 0x20) == 'v' && !a[2]) {
      verbose++;
    } else if (strcmp(a, "--ver") == 0) {
      db_setAppName("dump");
      reg_printBanner();
      cleanup(0);
    } else if (strncmp(a, "--qvdebug=", 10) == 0) {
      db_parseOption(a);
    } else if (a[1] == '-') {
      // Any other option beginning with "--" also counts as verbose, which is why --ver and
      // --qvdebug= are tested first.
      verbose++;
    }
  }
  if (!ninputs) inputs[ninputs++] = "l.obj";
  out = stdout;
  if (out_name) {
    outfile_checkInputs(out_name, inputs, ninputs);
    out_file = outfile_open(out_name, "w");
    if (!out_file) alert_num(378, "output", out_name);
    out = out_file->fp;
  }
  // Applies until the first IDENT record. It is set once, not for each input.
  objrec_defaultOrder(&order);
  for (size_t i = 0; i < ninputs; i++) {
    if (*inputs[i] && fileid_is_metadata(inputs[i]))
      dump_metadata(inputs[i]);
    else
      dump_object(inputs[i]);
  }
  // A failed write of the dump is an error, and the -O file stays as it was.
  bool written;
  if (out_file) {
    OutFile *o = out_file;
    // Cleared before the commit so that cleanup does not abandon a file that has already been
    // handed over.
    out_file = nullptr;
    written = outfile_commit(o);
  } else {
    // ferror also catches a write that failed earlier, which the final flush alone might not
    // report.
    written = fflush(stdout) == 0 && !ferror(stdout);
  }
  if (!written) {
    alert_num(739);
    cleanup(1);
  }
  cleanup(0);
}
