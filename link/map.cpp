// The map file: banner and command line, the psect table of every object
// (which also feeds the CMF psect records), class totals, segments,
// unused ranges and the symbol tables; and the CMF line table.
#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "alert.h"
#include "cmf.h"
#include "html.h"
#include "link.h"
#include "metadata.h"
#include "osdep.h"
#include "strcache.h"

FILE *mapfp;
Metadata *link_metadata(void);

// Does nothing without an open map, so callers may print freely. unused_ranges relies on this when
// it runs only to feed the CMF file.
void map_printf(const char *fmt, ...) {
  if (!mapfp) return;
  va_list ap;
  va_start(ap, fmt);
  vfprintf(mapfp, fmt, ap);
  va_end(ap);
}

void map_banner(const std::vector<const char *> &args) {
  map_printf("Torvane Obrin ");
  if (opt.product && *opt.product)
    map_printf("%s ", opt.product);
  else
    map_printf("C Compiler ");
  if (opt.version && *opt.version) map_printf("%s", opt.version);
  if (opt.release && *opt.release) map_printf(" (%s)", opt.release);
  map_printf("\n\nLinker command line:\n\n");
  unsigned c = 0;
  for (const char *a : args) {
    // short_options ignores -B arguments as well, so the echoed command line loses nothing that
    // affects the link.
    if (!strncmp(a, "-B", 2)) continue;
    unsigned n = (unsigned)strlen(a);
    // Breaks before an argument that would reach the last four columns, which leaves room for the
    // backslash. With width 80 and c = 70, a 6-character argument gives 76 >= 76 and moves to a
    // new line, where c restarts at 2 for the indent. set_warn accepts only widths above 9, so
    // width - 4 cannot wrap below zero.
    if (c + n >= opt.width - 4) {
      map_printf("\\\n  ");
      c = 2;
    }
    map_printf("%s ", a);
    c += n + 1;
  }
  map_printf("\n\n");
}

static const char *space_name(unsigned space) {
  // A space number is the position of its --ms option on the command line, counted from 0.
  if (space < opt.spaces.size()) return opt.spaces[space].name;
  return "Unknown";
}

void map_headings(void) {
  if (!opt.spaces.empty()) {
    map_printf("MEMORY SPACES\n\n%16sName           Low     High     Page\n", "");
    // The stored end is exclusive, so 1000 (hex) is shown as FFF under High.
    for (auto &s : opt.spaces)
      map_printf("%16s%-9.9s %8X %8X %8X\n", "", s.name, s.a, s.b - 1, s.c);
  }
  map_printf("\n\n%16sName                               Link     Load   Length Selector   Space",
             "");
  map_printf(opt.spaces.empty() ? " Scale\n\n" : "         Scale\n\n");
}

static const char *shown_name(const link_symbol *ps) {
  return *ps->name ? ps->name : "(abs)";
}

// Prints one object's psects and hands the same figures to the CMF file, each part only if asked
// for. The object name fills the first 16 columns; a name over 15 characters gets its own line and
// blanks take its place. Later psects are indented to the same column. Addresses and lengths are
// divided by the psect's delta at the point of output, so the sums before that stay undivided.
static void psect_lines(const char *object, const std::vector<link_psect *> &list) {
  if (opt.map) {
    if (strlen(object) > 15)
      map_printf("%s\n%16s", object, "");
    else
      map_printf("%-16.15s", object);
  }
  bool first = true;
  for (link_psect *p : list) {
    if (!p->ps_size) continue;
    link_symbol *ps = p->ps_sym;
    uint32_t d = ps_delta(p);
    uint32_t lk = 0, ld = 0;
    // ps_base is the offset of this object's share within the psect. Shares of an overlaid psect
    // all begin at its start, so their offset stays 0. With relocatable output no address is
    // added, and the columns show offsets only.
    if (!(ps->flags & SY_OVRLD)) {
      lk = p->ps_base;
      ld = ceil_div(p->ps_base, p->ps_scale);
    }
    if (!opt.reloc_out) {
      lk += p->ps_link;
      ld += p->ps_load;
    }
    if (opt.map) {
      if (!first) map_printf("%16s", "");
      map_printf("%-30.30s %8X %8X %8X", shown_name(ps), lk / d, ld / d, p->ps_size / d);
      if (!opt.spaces.empty())
        map_printf("%9X   %10s", p->ps_selector, space_name(p->ps_space));
      else
        map_printf("%9X  %6X", p->ps_selector, p->ps_space);
      if (p->ps_scale != 1) map_printf(" %5X", p->ps_scale);
      map_printf("\n");
    }
    first = false;
    if (opt.cmf) {
      // The CMF length is scaled and rounded up: adding d before the later division by d adds one
      // whole unit. Size 9 with scale 8 and delta 1 gives 1, then 2 because of the remainder.
      uint32_t len = p->ps_size / p->ps_scale;
      if (p->ps_size % p->ps_scale) len += d;
      const char *cls = class_name(p);
      cmf_add_psect({object, ps->name, *cls ? cls : nullptr, p->ps_space, lk / d, ld / d, len / d,
                     d, p->ps_reloc ? p->ps_reloc : 1, nullptr, nullptr});
    }
  }
  // No psect was printed, so the line begun with the object name still has to be ended.
  if (first && opt.map) map_printf("\n");
}

void cmap_add_psect(void) {
  // Sorts a copy, so touched keeps its own order.
  std::vector<link_psect *> list = touched;
  std::sort(list.begin(), list.end(),
            [](link_psect *a, link_psect *b) { return a->ps_index < b->ps_index; });
  psect_lines(cur_name ? cur_name : "", list);
}

namespace {

// Column widths shared by the table printers: N for symbol names, P for psect names, V for values.
// symbol_tables computes all three, but unused_ranges uses V earlier, so write_map must set V
// before calling it.
unsigned N, P, V;

bool plain_sym(const link_symbol *s) {
  return !(s->flags & SY_KIND);
}

// Zero still takes one digit; 1F (hex) is shifted to 1 and then to 0, which gives 2.
unsigned hex_digits(uint32_t v) {
  unsigned n = 1;
  while (v >>= 4)
    n++;
  return n;
}

// Converts to the psect's address units; a symbol without a psect record keeps its plain value.
// The column widths are measured on this result.
uint32_t unit_value(const link_symbol *s) {
  return s->psect && s->psect->ps ? s->value / ps_delta(s->psect->ps) : s->value;
}

void sym_entry(const link_symbol *s) {
  map_printf("%-*s", (int)N, s->name);
  if (sym_type(s) == T_EXTERN || !s->psect) {
    // P + V + 2 is the width of the psect and value columns with the blank before each, so the
    // next entry on the line stays aligned.
    map_printf("%*c", (int)(P + V + 2), ' ');
    return;
  }
  const char *pn = shown_name(s->psect);
  // In this form V includes 5 columns for the selector's four digits and the colon, added by
  // symbol_tables. V = 9 therefore leaves 4 digits for the offset.
  if (opt.sel_offset)
    map_printf(" %-*s %4.4X:%*.*X", (int)P, pn, s->psect->ps ? s->psect->ps->ps_selector : 0,
               (int)(V - 5), (int)(V - 5), s->value);
  else
    map_printf(" %-*s %*.*X", (int)P, pn, (int)V, (int)V, unit_value(s));
}

bool sym_before(const link_symbol *a, const link_symbol *b) {
  if (opt.by_value && sym_type(a) == T_PLAIN && sym_type(b) == T_PLAIN && a->value != b->value)
    return a->value < b->value;
  if (int c = strcmp(a->name, b->name)) return c < 0;
  // Symbols may share a name, and std::sort does not keep the order of equal elements, so the
  // serial number makes the listing repeatable.
  return a->serial < b->serial;
}

void print_list(std::vector<link_symbol *> &v) {
  std::sort(v.begin(), v.end(), sym_before);
  for (link_symbol *s : v) {
    map_printf("        ");
    sym_entry(s);
    map_printf("\n");
  }
}

// The hexadecimal width of the largest plain symbol value.
unsigned value_width(void) {
  unsigned v = 1;
  for (uint32_t i = 0; i < SYM_SLOTS; i++) {
    link_symbol *s = sym_slot(i);
    if (s && plain_sym(s) && sym_type(s) == T_PLAIN) v = std::max(v, hex_digits(unit_value(s)));
  }
  return v;
}

void unused_ranges(void) {
  if (master.empty()) return;
  // Works on a copy, sorted by class name and then load address, because the merging below only
  // looks at neighbours.
  std::vector<link_range> v = master;
  std::stable_sort(v.begin(), v.end(), [](const link_range &a, const link_range &b) {
    int c = strcmp(a.rg_class->ps_sym->name, b.rg_class->ps_sym->name);
    return c ? c < 0 : a.rg_load < b.rg_load;
  });
  map_printf("\nUNUSED ADDRESS RANGES\n\n");
  map_printf("        Name                Unused          Largest block    Delta\n\n");
  const link_psect *prev_cls = nullptr;
  uint32_t prev_load = 0, prev_size = 0;
  for (size_t i = 0; i < v.size(); i++) {
    const link_range &r = v[i];
    const char *cn = r.rg_class->ps_sym->name;
    if (!r.rg_size) continue;
    // When dabs_list has entries, four-character class names that begin with ABS, such as ABS1,
    // are left out of the report.
    if (!dabs_list.empty() && !strncmp(cn, "ABS", 3) && strlen(cn) == 4) continue;
    if (r.rg_class == prev_cls && r.rg_load == prev_load && r.rg_size == prev_size) continue;
    bool first_line = r.rg_class != prev_cls;
    if (first_line)
      map_printf("        %-16.16s ", cn);
    else
      map_printf("%24s ", "");
    size_t j = i;
    uint32_t big = r.rg_size;
    // Joins ranges of one class that touch, and stops at a range with an overrun. Load 100 size
    // 100 followed by load 200 size 80 (all hex) prints as 100-27F, while the largest block stays
    // 100, since big is the largest piece and not the sum. Setting i = j at the end skips the
    // joined pieces.
    while (j + 1 < v.size() && v[j].rg_overrun == 0 && v[j + 1].rg_class == r.rg_class &&
           v[j + 1].rg_size && v[j + 1].rg_load == v[j].rg_load + v[j].rg_size) {
      j++;
      big = std::max(big, v[j].rg_size);
    }
    const link_range &last = v[j];
    int w = (int)V;
    map_printf("%*.*X-%*.*X", w, w, r.rg_load, w, w, last.rg_load + last.rg_size - 1);
    if (last.rg_overrun)
      map_printf("+%*.*X", w, w, last.rg_overrun);
    else
      map_printf("%*s", w, "");
    map_printf("     %6lX", (unsigned long)big);
    uint32_t cd = r.rg_class->ps_delta;
    if (first_line && opt.delta_mode && cd) map_printf("           %u", cd);
    map_printf("\n");
    if (opt.cmf)
      cmf_add_unused(cn, ps_delta(r.rg_class), r.rg_load, last.rg_load + last.rg_size - 1);
    prev_cls = r.rg_class;
    prev_load = last.rg_load;
    prev_size = last.rg_size;
    i = j;
  }
}

// By now ps_base holds the whole length of the psect, not an object's offset as in psect_lines,
// and so it is printed under Length. Empty psects appear only when tracing is on.
void total_line(link_psect *p) {
  if (!p->ps_base && opt.trace < 1) return;
  uint32_t d = ps_delta(p);
  map_printf("%16s%-30.30s ", "", shown_name(p->ps_sym));
  if (opt.reloc_out)
    map_printf("        ");
  else
    map_printf("%8X", p->ps_link / d);
  map_printf(" %8X %8X", p->ps_load / d, p->ps_base / d);
  if (!opt.spaces.empty())
    map_printf("    %-10s", space_name(p->ps_space));
  else
    map_printf(" %9d", p->ps_space);
  map_printf("\n");
}

void symbol_tables(void) {
  std::vector<link_symbol *> all;
  N = P = 0;
  V = 1;
  for (uint32_t i = 0; i < SYM_SLOTS; i++) {
    link_symbol *s = sym_slot(i);
    if (!s) continue;
    // Classes and psects are not listed themselves, but their names decide the width of the psect
    // column.
    if (!plain_sym(s)) {
      P = std::max(P, (unsigned)strlen(shown_name(s)));
      continue;
    }
    if (sym_type(s) != T_PLAIN && sym_type(s) != T_EXTERN) continue;
    all.push_back(s);
    N = std::max(N, (unsigned)strlen(s->name));
    if (sym_type(s) == T_PLAIN) V = std::max(V, hex_digits(unit_value(s)));
  }
  if (opt.sel_offset) V += 5;
  std::sort(all.begin(), all.end(), sym_before);
  map_printf("\n");
  // The title has 12 characters and is centred: width 80 gives 34 blanks.
  if (opt.width > 12) map_printf("%*s", (int)((opt.width - 12) / 2), "");
  map_printf("%s\n\n", "Symbol Table");
  if (opt.sortmode == 'c') {
    for (link_psect *p : psect_list) {
      link_symbol *o = p->ps_sym;
      // Psects that belong to a class are passed over because their symbols appear under that
      // class. Only classes and unclassed psects head a group, so a symbol without a psect is in
      // none.
      if (p->ps_class || (!sym_isClass(o) && !sym_isPsect(o))) continue;
      std::vector<link_symbol *> group;
      if (sym_isClass(o)) {
        map_printf("\nCLASS   %-15.15s\n", o->name);
        for (link_symbol *s : all)
          if (s->psect && s->psect->ps && s->psect->ps->ps_class == o) group.push_back(s);
      } else {
        map_printf("\nPSECT   %-9.9s\n", shown_name(o));
        for (link_symbol *s : all)
          if (s->psect == o) group.push_back(s);
      }
      print_list(group);
    }
  } else if (opt.sortmode == 's') {
    for (unsigned sp = 0;; sp++) {
      std::vector<link_symbol *> group;
      for (link_symbol *s : all)
        if (s->psect && s->psect->ps && s->psect->ps->ps_space == sp) group.push_back(s);
      if (group.empty()) break;
      map_printf("\nSPACE   %u\n", sp);
      print_list(group);
    }
  } else {
    // The number of entries per line. With N = 10, P = 8, V = 4 and width 80 it is 79 / 25 = 3.
    // The lower limit of 1 covers entries wider than the line and keeps the % K below from
    // dividing by zero.
    unsigned K = std::max(1u, (opt.width - 1) / (N + P + V + 3));
    for (size_t i = 0; i < all.size(); i++) {
      sym_entry(all[i]);
      if ((i + 1) % K == 0 || i + 1 == all.size())
        map_printf("\n");
      else
        map_printf("  ");
    }
  }
  if (Metadata *md = link_metadata()) {
    static const char *const features[] = {"cached in RAM", "absolute"};
    // bit is both the flag mask and, less one, the index into features. That holds for masks 1 and
    // 2 but would not for a third flag of value 4.
    for (unsigned bit = 1; bit <= 2; bit++) {
      std::vector<MdSymbol *> v;
      for (uint32_t i = 0; i < md_symbolCount(md); i++) {
        MdSymbol *s = md_symbolAt(md, i);
        uint64_t f = md_sym_getFlags(s);
        if ((f & 0x1000) && (f & bit)) v.push_back(s);
      }
      if (v.empty()) continue;
      map_printf("\n\nSymbols %s\n\n", features[bit - 1]);
      unsigned total = 0;
      for (MdSymbol *s : v) {
        map_printf("%-*s %-*u\n", (int)N, md_sym_getBasename(s), (int)P, md_sym_getSize(s));
        total += md_sym_getSize(s);
      }
      map_printf("\nTotal: %u bytes\n", total);
    }
  }
}

void line_table(void) {
  for (const link_line &l : lines) {
    // A line may refer to an ordinary symbol or to a psect itself; the first case is traced to the
    // psect that holds the symbol.
    link_symbol *ps = l.ps->psect && sym_isPsect(l.ps->psect) ? l.ps->psect : l.ps;
    const char *cls = class_name(ps->ps);
    const char *file = l.filename;
    if (!osdep_isAbsPath(file)) file = cache_fullPath(file);
    cmf_add_line({l.infile, file, l.lineno, l.offset, ps->name, *cls ? cls : "ABS"});
  }
}

// The HTML report's bars: per memory space its pages and its psects.
void memory_bars(void) {
  if (!opt.udf || opt.spaces.empty()) return;
  HTML_heading(2, "Graphical memory usage map");
  // Tells whether this space or any higher one holds a psect with contents. The loop below can
  // thus step over an empty space number and still end after the last used one.
  auto used_from = [](unsigned s) {
    for (link_psect *p : psect_list)
      if (sym_isPsect(p->ps_sym) && p->ps_space >= s && p->ps_base) return true;
    return false;
  };
  for (unsigned s = 0; used_from(s); s++) {
    std::vector<link_psect *> v;
    for (link_psect *p : psect_list)
      if (sym_isPsect(p->ps_sym) && p->ps_space == s) v.push_back(p);
    if (v.empty()) continue;
    const link_options::MemSpace *ms = s < opt.spaces.size() ? &opt.spaces[s] : nullptr;
    uint64_t T = ms ? ms->b : 0, Z = ms ? ms->c : 0;
    HTML_printf("Psects for memory space \"%s\"; total memory %lXh; page size %lXh<br>\n",
                space_name(s), (unsigned long)T, (unsigned long)Z);
    unsigned cells = 0;
    if (Z) {
      uint64_t pages = T / Z;
      HTML_barBegin("", 100, 5);
      for (uint64_t i = 0; i < pages; i++) {
        HTML_barCell("black", 0);
        HTML_barCell("white", (double)(100 / pages));
        cells += 2;
      }
      HTML_barCell("black", 0);
      cells++;
      HTML_barEnd();
    }
    if (!T) continue;
    std::stable_sort(v.begin(), v.end(),
                     [](link_psect *a, link_psect *b) { return a->ps_link < b->ps_link; });
    HTML_barBegin("Memory", 100, 10);
    uint64_t pos = 0;
    for (link_psect *p : v) {
      if (!p->ps_base) continue;
      uint32_t d = ps_delta(p);
      uint64_t start = p->ps_link / d;
      if (start != pos) HTML_barCell("gray", (double)((start - pos) * 100) / (double)T);
      // Only the parity of cells matters for the colour, so neighbouring psects alternate. The
      // page bar leaves the count odd, which makes the first psect red; without pages it is blue.
      HTML_barCell(cells++ % 2 ? "red" : "blue", (double)(p->ps_base / d) * 100 / (double)T);
      pos = start + p->ps_base / d;
    }
    if (pos < T) HTML_barCell("gray", (double)((T - pos) * 100) / (double)T);
    HTML_barEnd();
  }
}

} // namespace

void write_map(void) {
  bool commons = false;
  for (link_psect *p : psect_list)
    if (p->ps_common) {
      // Rounds the start of the common block up to the psect's alignment, which must be a power of
      // two for the mask to work: 5 with alignment 4 becomes (5 + 3) & ~3 = 8. This has to come
      // before psect_lines, which prints ps_base as the offset.
      if (!(p->ps_sym->flags & SY_BIGSEG) && p->ps_reloc > 1)
        p->ps_base = (p->ps_base + p->ps_reloc - 1) & ~(p->ps_reloc - 1);
      p->ps_size = p->ps_common;
      commons = true;
    }
  if (commons) {
    cur_name = "COMMON";
    if (opt.map) {
      map_printf("\n");
      std::vector<link_psect *> list;
      for (link_psect *p : psect_list)
        if (p->ps_size) list.push_back(p);
      psect_lines("COMMON", list);
    }
    fold_sizes();
    cur_name = nullptr;
  }
  cg_writerecs();
  finish_output();
  if (opt.cmf) line_table();
  if (!opt.map) {
    // Nothing is printed on this path; unused_ranges runs for its CMF records, and V is set
    // because its formatting arguments still use it.
    if (opt.cmf) {
      V = value_width();
      unused_ranges();
    }
    memory_bars();
    return;
  }
  map_printf("\n");
  map_printf(
      "TOTAL           Name                               Link     Load   Length     Space\n");
  for (link_psect *c : psect_list) {
    link_symbol *cs = c->ps_sym;
    if (!sym_isClass(cs)) continue;
    map_printf("        CLASS   %-15.15s", cs->name);
    if (opt.trace >= 1 && c->ps_bound_lo <= c->ps_bound_hi)
      map_printf(" Bounds: %X-%X", c->ps_bound_lo, c->ps_bound_hi - 1);
    map_printf("\n");
    for (link_psect *p : psect_list)
      if (sym_isPsect(p->ps_sym) && p->ps_class == cs) total_line(p);
    map_printf("\n");
  }
  bool first = true;
  for (link_psect *p : psect_list) {
    // Collects the non-empty psects that no class claimed; the heading waits for the first of
    // them, so it is absent when there are none.
    if (!sym_isPsect(p->ps_sym) || p->ps_class || !p->ps_base) continue;
    if (first) map_printf("        CLASS   UNCLASSED\n");
    first = false;
    total_line(p);
  }
  std::vector<const link_segment *> segs;
  for (const link_segment &g : segments)
    segs.push_back(&g);
  // Sorts pointers, so the segments themselves stay in place.
  std::stable_sort(segs.begin(), segs.end(), [](const link_segment *a, const link_segment *b) {
    return a->sg_load < b->sg_load;
  });
  map_printf("\n\nSEGMENTS        Name                           Load    Length   Top    Selector  "
             " Space  Class");
  if (opt.delta_mode) map_printf("     Delta");
  map_printf("\n\n");
  for (const link_segment *g : segs) {
    if (!g->sg_size) continue;
    // A delta of 0 counts as 1 to keep the divisions valid. Top is the first address after the
    // segment: load 100 and length 20 (hex) give 120.
    uint32_t d = g->sg_delta ? g->sg_delta : 1;
    map_printf("%16s%-30.30s %6.6X  %6.6X  %6.6X  %8X", "", g->sg_name, g->sg_load / d,
               g->sg_size / d, (g->sg_load + g->sg_size) / d, g->sg_selector);
    if (!opt.spaces.empty())
      map_printf("     %-10s  %-8.8s", space_name(g->sg_space), g->sg_class);
    else
      map_printf("     %3d  %-8.8s", g->sg_space, g->sg_class);
    if (opt.delta_mode) map_printf("%5u", g->sg_delta);
    map_printf("\n");
  }
  map_printf("\n");
  V = value_width();
  unused_ranges();
  symbol_tables();
  memory_bars();
}
