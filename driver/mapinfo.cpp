// The map-file reader, the usage maps and summaries printed from the
// memory model, the summary dispatch, the XML summary and the module
// information report.
#include "mapinfo.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "alert.h"
#include "chipmem.h"
#include "cmf.h"
#include "driver.h"
#include "hash.h"
#include "linereader.h"
#include "memspace.h"
#include "outfile.h"
#include "sha.h"
#include "strcache.h"
#include "symt.h"
#include "vector.h"
#include "xml.h"

// Reads a linker map into memory spaces, classes and psects, then prints usage reports from that
// model and from related files. Map reading finds the column positions in the table header first,
// then turns the rows of each class block into psects. The reports walk the same space, class and
// psect lists and send their text through mapinfo_printf, which a shared flag can silence. A mask
// of summary bits picks what goes to the screen, to text files and to XML; a separate report
// groups functions by source module.
const unit_name mapinfo_units[] = {{"unit", 0}, {"bit", 1}, {"byte", 2}, {"word", 3}, {nullptr, 0}};

// Callers divide by the result, so chip_word_units must not be 0. With a value of 2, a word class
// using 0x100 units shows 80h.
uint32_t mapinfo_divisor(uint32_t unit) {
  return unit == UNIT_WORD ? chip_word_units : 1;
}

namespace {

// Silences mapinfo_printf for streams and message layer alike. mapinfo_summary sets it for a time
// and puts the earlier value back.
bool suppressed;
uint64_t program_size;

const char *unit_of(uint32_t unit) {
  return unit <= UNIT_WORD ? mapinfo_units[unit].name : "unit";
}
// The unit name, plural unless the size is 1.
const char *units(uint32_t unit, uint64_t size) {
  return size == 1 ? unit_of(unit) : cache_concat(unit_of(unit), "s");
}

// The next whole line without its line end; null at the end.
const char *next_line(FILE *f) {
  char *raw = getLineLen(f, nullptr, nullptr);
  return raw ? cache_stripLineEnd(cache_adopt(raw)) : nullptr;
}

const char *skip_blanks(const char *s) {
  return s + strspn(s, " \t");
}

bool blank_line(const char *s) {
  return !*(s + strspn(s, " \t\r\n"));
}

// Reads widths until a 0, so a caller must end its list with one. Widths 7, 10, 15, 11, 0 give 43
// fill characters and three bars, which line up with the bars of the table rows.
void vrule(FILE *f, char fill, va_list ap) {
  std::string line;
  bool first = true;
  for (unsigned w; (w = va_arg(ap, unsigned)) != 0 && line.size() < 8187; first = false) {
    if (!first) line += '|';
    line.append(w, fill);
  }
  if (line.size() > 8187) line.resize(8187);
  mapinfo_printf(f, "%s", line.c_str());
}

} // namespace

void mapinfo_setSuppressed(bool on) {
  suppressed = on;
}

void mapinfo_printf(FILE *f, const char *fmt, ...) {
  if (suppressed) return;
  va_list ap;
  va_start(ap, fmt);
  // Only the stream path adds a newline here, so a format that ends in its own leaves an empty
  // line on a stream.
  if (f) {
    vfprintf(f, fmt, ap);
    fputc('\n', f);
  } else {
    alert_vraw(fmt, ap);
  }
  va_end(ap);
}

void mapinfo_rule(FILE *f, char fill, const char *, ...) {
  va_list ap;
  va_start(ap, nullptr);
  vrule(f, fill, ap);
  va_end(ap);
}

void mapinfo_blankRule(FILE *f, char, const char *, ...) {
  va_list ap;
  va_start(ap, nullptr);
  vrule(f, ' ', ap);
  va_end(ap);
}

// On a match the stream is left just after the returned line, which read_header relies on; without
// a match it has been read to the end.
const char *mapinfo_findLine(FILE *f, const char *prefix, const char *text) {
  rewind(f);
  while (const char *line = next_line(f)) {
    const char *t = skip_blanks(line);
    if (!strncmp(t, prefix, strlen(prefix)) && (!text || strstr(t, text))) return line;
  }
  return nullptr;
}

// The index counts from 0 but the search starts at 1, passing over the leading "TOTAL". In "TOTAL
// Name Link Load", "Link" gives 2, and mapinfo_field with 2 then picks the second token of a row
// that has no such leading word.
unsigned mapinfo_column(const char *line, const char *word) {
  Vector *toks = cache_split(line, " \t\n\r");
  unsigned pos = 0;
  for (uint32_t i = 1; i < vec_size(toks) && !pos; i++)
    if (!strncmp((const char *)vec_elementAt(toks, i), word, strlen(word))) pos = i;
  vec_destroy(toks);
  return pos;
}

const char *mapinfo_field(const char *line, unsigned n) {
  Vector *toks = cache_split(line, " \t\n\r");
  if (n == 0) n = 1; // no header column: the first token
  const char *t = n <= vec_size(toks) ? (const char *)vec_elementAt(toks, n - 1) : nullptr;
  vec_destroy(toks);
  return t;
}

namespace {

// The columns of the psect table; reading goes on after the header.
struct Columns {
  unsigned name, link, load, length, space;
};

Columns read_header(FILE *map) {
  Columns c{};
  static const char *const words[5] = {"Name", "Link", "Load", "Length", "Space"};
  unsigned *at[5] = {&c.name, &c.link, &c.load, &c.length, &c.space};
  for (int i = 0; i < 5; i++) {
    const char *h = mapinfo_findLine(map, "TOTAL", "Name");
    *at[i] = h ? mapinfo_column(h, words[i]) : 0;
  }
  // Leaves the stream where mapinfo_read has to start: just after the header, or at the top when
  // there is none.
  if (!mapinfo_findLine(map, "TOTAL", "Name")) rewind(map);
  return c;
}

// Looks through the spaces for the class and otherwise makes one in "OTHER", creating that space
// on first need. A class made here is in bytes and gets a RANGE_ALL range. The result is null when
// the class cannot be added.
mem_class *class_for(mem_space **spaces, const char *name) {
  if (mem_class *c = find_class_any(*spaces, name)) return c;
  mem_space *other = find_memory_space(*spaces, "OTHER");
  if (!other) {
    mem_space t{};
    t.name = cache_string("OTHER");
    t.name2 = cache_string("");
    other = add_memory_space(spaces, &t);
  }
  mem_class *c = add_class(other, cache_string(name), UNIT_BYTE, 0, 0, 0);
  if (c) class_add_range(c, RANGE_ALL, 0, 0, 0);
  return c;
}

// One psect line of a class block; false when the block ends here.
bool psect_line(const char *line, const Columns &col, mem_space **spaces, const char *cls) {
  // The fields are checked in this order and the first missing one decides: its message follows
  // warning 162, and only a missing length ends the block.
  struct Field {
    unsigned pos, msg;
    bool ends_block;
  } fields[5] = {{col.space, 1520, false},
                 {col.name, 1285, false},
                 {col.link, 1286, false},
                 {col.load, 1287, false},
                 {col.length, 1288, true}};
  const char *v[5];
  for (int i = 0; i < 5; i++) {
    v[i] = mapinfo_field(line, fields[i].pos);
    if (!v[i]) {
      alert_num(162, line);
      alert_num(fields[i].msg, fields[i].pos);
      return !fields[i].ends_block;
    }
  }
  if (strtoul(v[0], nullptr, 10) == 6) return true;
  mem_class *c = class_for(spaces, cls);
  if (!c) return true;
  // The map gives its numbers in the psect's own unit, so link, load and length are all converted
  // to the class's unit before the psect is stored.
  uint32_t from = find_psect_prefix(c, v[1]);
  uint64_t link = convert_units(strtoull(v[2], nullptr, 16), from, c->unit);
  uint64_t load = convert_units(strtoull(v[3], nullptr, 16), from, c->unit);
  uint64_t len = convert_units(strtoull(v[4], nullptr, 16), from, c->unit);
  add_psect(c, v[1], c->unit, nullptr, (uint32_t)link, (uint32_t)load, (uint32_t)len);
  return true;
}

} // namespace

// The outer loop expects CLASS lines and the inner one takes the rows below. The blank line that
// ends a block is used up by the inner loop, so one blank line separates blocks, while a second
// one or "SEGMENTS" ends the table.
void mapinfo_read(FILE *map, mem_space **spaces) {
  if (!map) return;
  Columns col = read_header(map);
  while (const char *line = next_line(map)) {
    if (!strncmp(line, "SEGMENTS", 8) || blank_line(line)) break;
    const char *t = skip_blanks(line);
    if (strncmp(t, "CLASS", 5) != 0) {
      alert_num(162, line);
      alert_num(1284);
      continue;
    }
    const char *cls = mapinfo_field(t, 2);
    cls = cls ? cls : "";
    while (const char *p = next_line(map)) {
      if (blank_line(p) || !psect_line(p, col, spaces, cls)) break;
    }
  }
}

// ---------------------------------------------------------------- usage maps

namespace {

unsigned hex_digits(uint64_t v) {
  return (unsigned)strlen(cache_sprintf("%lX", (unsigned long)v));
}

// Skips empty psects just as the printing loop does, so column widths are measured only on rows
// that will appear.
template <class F> void each_psect(mem_space *spaces, F f) {
  for (mem_space *s = spaces; s; s = s->next)
    for (mem_class *c = s->classes; c; c = c->next)
      for (psect_entry *p = c->psects; p; p = p->next)
        if (p->size) f(s, c, p);
}

} // namespace

void mapinfo_psectUsage(FILE *f, mem_space *spaces) {
  mapinfo_printf(f, "\nPsect Usage Map:\n");
  const char *hdr = " %-*.*s | %-*.*s | %-*.*s | Size";
  if (!spaces) {
    mapinfo_printf(f, hdr, 5, 5, "Psect", 8, 8, "Contents", 13, 13, "Memory Range");
    mapinfo_rule(f, '-', "|", 7, 10, 15, 11, 0);
    mapinfo_printf(f, "%s", "");
    return;
  }
  unsigned nw = 0, cw = 0, aw = 4, sw = 1;
  each_psect(spaces, [&](mem_space *, mem_class *, psect_entry *p) {
    nw = std::max(nw, (unsigned)strlen(p->name));
    if (p->group) cw = std::max(cw, (unsigned)strlen(p->group));
    // The last address is start plus size minus 1: 0xFFF0 with size 0x20 ends at 0x1000F and
    // widens the column to 5 digits. The 64-bit sum cannot wrap while measuring.
    aw = std::max(aw, hex_digits((uint64_t)p->addr + p->size - 1));
    // Measured in decimal though printed in hex, which never needs more digits.
    sw = std::max(sw, (unsigned)strlen(cache_sprintf("%u", p->size)));
  });
  // Names get 5 to 10 characters and contents 8 to 34; longer text is cut by the precision in the
  // row format.
  nw = nw <= 4 ? 5 : std::min(nw, 10u);
  cw = cw >= 8 ? std::min(cw, 34u) : 8;
  aw = std::min(aw, 8u);
  sw = std::min(sw, 5u);
  // Room for two addresses, two "h" and " - ": with aw at 4, "0000h - 01FFh" takes 13 characters.
  unsigned rw = 2 * aw + 5;
  mapinfo_printf(f, hdr, nw, nw, "Psect", cw, cw, "Contents", rw, rw, "Memory Range");
  mapinfo_rule(f, '-', "|", nw + 2, cw + 2, rw + 2, sw + 10, 0);
  for (mem_space *s = spaces; s; s = s->next) {
    bool printed = false;
    for (mem_class *c = s->classes; c; c = c->next) {
      sort_psects(c, PSECT_BY_ADDR);
      bool first_of_class = true;
      for (psect_entry *p = c->psects; p; p = p->next) {
        if (!p->size) continue;
        // Puts a gap between classes but not before the first row of a space; a class with only
        // empty psects leaves none.
        if (first_of_class && printed)
          mapinfo_blankRule(f, ' ', "|", nw + 2, cw + 2, rw + 2, sw + 10, 0);
        first_of_class = false;
        printed = true;
        mapinfo_printf(f, " %-*.*s | %-*.*s | %*.*Xh - %*.*Xh | %*X %-7.7s", nw, nw, p->name, cw,
                       cw, p->group ? p->group : "", aw, aw, p->addr, aw, aw, p->addr + p->size - 1,
                       sw, p->size, units(c->unit, p->size));
      }
    }
    if (printed) mapinfo_rule(f, '-', "|", nw + 2, cw + 2, rw + 2, sw + 10, 0);
  }
  mapinfo_printf(f, "%s", "");
}

namespace {

// Both modes make the same walk. Mode 0 prints a heading and the class lines; mode 1 silences
// those and prints the per-space lines collected in buffer. Used sizes are summed undivided, then
// divided by the divisor of the space's unit.
void mapinfo_summary(FILE *f, mem_space *spaces, int mode) {
  mapinfo_printf(f, "%s", "");
  if (mode == 0) mapinfo_printf(f, "Memory Class Usage:\n");
  bool was = suppressed;
  if (mode == 1) suppressed = true;
  std::string buffer; // one line per space; grows as needed
  for (mem_space *s = spaces; s; s = s->next) {
    const char *name2 = s->name2 ? s->name2 : "";
    if (!strcmp(name2, "OTHER") || (s->attr2 & 1)) continue;
    bool named = *name2 != 0;
    mapinfo_printf(f, "%s:", named ? name2 : "Extra space");
    discrete_range *total = nullptr;
    uint64_t used_total = 0;
    for (mem_class *c = s->classes; c; c = c->next) {
      // The ranges of all classes go into one list, and the size of the space is taken from that
      // list, not from the sum of the class sizes.
      for (discrete_range *r = c->ranges; r; r = r->next)
        add_paged_range(&total, r->lo, r->hi, 0, 1);
      uint64_t div = mapinfo_divisor(c->unit);
      uint64_t used = class_used_size(c, mapinfo_units);
      used_total += used;
      uint64_t free_size = class_free_size(c);
      // Comes after the ranges and the used size are added, so a class without a size prints no
      // line but still counts in the totals.
      if (!free_size) continue;
      used /= div;
      free_size /= div;
      if (named)
        mapinfo_printf(f, "    %-20.20s used %5lXh (%6ld) of %5lXh %-7.7s (%5.1f%%)", c->name,
                       (unsigned long)used, (long)used, (unsigned long)free_size,
                       units(c->unit, free_size), percent_of(used, free_size));
      else
        mapinfo_printf(f, "    %-20.20s used %5lXh (%6ld)", c->name, (unsigned long)used,
                       (long)used);
    }
    if (!s->classes) mapinfo_printf(f, "                         None available");
    mapinfo_printf(f, "%s", "");
    uint64_t div = mapinfo_divisor(s->unit);
    uint64_t size = range_list_size_free(total) / div; // frees the list
    used_total /= div;
    if (!size)
      buffer += cache_sprintf("    %-20.20s None available\n", name2);
    else if (named)
      buffer += cache_sprintf("    %-20.20s used %5lXh (%6ld) of %5lXh %-7.7s (%5.1f%%)\n", name2,
                              (unsigned long)used_total, (long)used_total, (unsigned long)size,
                              units(s->unit, size), percent_of(used_total, size));
    else
      buffer += cache_sprintf("    %-20.20s used %5lXh (%6ld)\n", "Extra sections",
                              (unsigned long)used_total, (long)used_total);
    if (!strcmp(name2, "Program space")) program_size = used_total;
  }
  // Has to come before the buffered lines are printed, or mode 1 would silence its own output.
  suppressed = was;
  if (mode != 1) return;
  mapinfo_printf(f, "Memory Summary:");
  // Lines go out one by one without their newline, since mapinfo_printf adds one on a stream. Each
  // buffered line ends in a newline, so the search always finds one.
  for (size_t p = 0; p < buffer.size();) {
    size_t e = buffer.find('\n', p);
    mapinfo_printf(f, "%s", buffer.substr(p, e - p).c_str());
    p = e + 1;
  }
  mapinfo_printf(f, "%s", "");
}

} // namespace

void mapinfo_classUsage(FILE *f, mem_space *spaces) {
  mapinfo_summary(f, spaces, 0);
}
void mapinfo_memoryUsage(FILE *f, mem_space *spaces) {
  mapinfo_summary(f, spaces, 1);
}
uint64_t mapinfo_programSize(void) {
  return program_size;
}

// Drops everything before the line that starts with " Legend:", leading blank included, and copies
// from there to the end. A null log, or one without that line, gives just the closing empty line.
void mapinfo_hexUsage(FILE *f, FILE *log) {
  bool copying = false;
  while (log && !feof(log)) {
    const char *line = next_line(log);
    if (!line) break;
    if (!strncmp(line, " Legend:", 8)) {
      mapinfo_printf(f, "HEX File Usage Map:\n");
      copying = true;
    }
    if (copying) mapinfo_printf(f, "%s", line);
  }
  mapinfo_printf(f, "%s", "");
}

// The digest belongs to this function and is released with free; a null digest prints nothing.
void mapinfo_hexSha1(FILE *f, FILE *hex) {
  uint8_t *d = sha1_stream(hex);
  if (!d) return;
  mapinfo_printf(f, "HEX SHA1: %s", sha1_hex(d));
  free(d);
}

void mapinfo_hexSha256(FILE *f, FILE *hex) {
  uint8_t *d = sha256_stream(hex);
  if (!d) return;
  mapinfo_printf(f, "HEX SHA256: %s", sha256_hex(d));
  free(d);
}

// Flattens two levels: an entry with three ranges makes three calls with the same class and delta,
// and an entry without ranges makes none.
void mapinfo_forEachUnused(void (*cb)(const char *, uint64_t, uint64_t, uint32_t)) {
  Vector *v = cmf_get_unused();
  for (uint32_t i = 0; i < vec_size(v); i++) {
    const cmf_unused *u = (const cmf_unused *)vec_elementAt(v, i);
    for (uint32_t j = 0; j < vec_size(u->ranges); j++) {
      const cmf_range *r = (const cmf_range *)vec_elementAt(u->ranges, j);
      cb(u->cls, r->lo, r->hi, u->delta);
    }
  }
  vec_destroy(v);
}

// ---------------------------------------------------------------- summary dispatch

namespace {

enum : uint64_t {
  SUM_PSECT = 0x1,
  SUM_MEM = 0x2,
  SUM_HEX = 0x4,
  SUM_FILE = 0x8,
  SUM_CLASS = 0x10,
  SUM_XML = 0x20,
  SUM_XMLFULL = 0x40,
  SUM_SHA1 = 0x80,
  SUM_SHA256 = 0x100,
};

// An input that cannot be opened is passed over without a message, so its report is simply left
// out.
void with_input(const char *name, void (*print)(FILE *, FILE *), FILE *out) {
  FILE *in = fopen(name, "rb");
  if (!in) return;
  print(out, in);
  fclose(in);
}

void hex_usage(FILE *out, FILE *log) {
  mapinfo_hexUsage(out, log);
}

// One summary file: written through a temp file beside it; on failure the
// message and the part skipped.
template <class F> void summary_file(const char *ext, unsigned msg, F fill) {
  const char *name = output_name(ext);
  OutFile *of = outfile_open(name, "w+");
  if (!of) {
    alert_numNoLine(msg, name);
    return;
  }
  fill(of->fp);
  if (!outfile_commit(of)) alert_numNoLine(413, name);
}

} // namespace

void print_summary(mem_space *spaces, uint64_t summary, bool failed) {
  // Quiet mode (-Q) puts no summary on the screen; the summary files asked
  // for are still written.
  uint64_t screen = cf.f_quiet ? 0 : summary;
  if (screen & SUM_PSECT) mapinfo_psectUsage(nullptr, spaces);
  // This return also comes before the file part, so a failed pass writes no summary files.
  if (failed) return;
  if (screen & SUM_CLASS) mapinfo_classUsage(nullptr, spaces);
  if (screen & SUM_MEM) mapinfo_memoryUsage(nullptr, spaces);
  if (screen & SUM_HEX) with_input(output_name("hxl"), hex_usage, nullptr);
  // The digests go to the screen only.
  if (screen & SUM_SHA1) with_input(output_name("hex"), mapinfo_hexSha1, nullptr);
  if (screen & SUM_SHA256) with_input(output_name("hex"), mapinfo_hexSha256, nullptr);
  // Any one of the three bits opens the file part. With SUM_PSECT and SUM_XML set but not
  // SUM_FILE, the .pum file is still written beside memory.xml.
  if (!(summary & (SUM_FILE | SUM_XML | SUM_XMLFULL))) return;
  if (summary & SUM_PSECT)
    summary_file("pum", 891, [&](FILE *f) { mapinfo_psectUsage(f, spaces); });
  if (summary & SUM_CLASS)
    summary_file("mcu", 891, [&](FILE *f) { mapinfo_classUsage(f, spaces); });
  if (summary & SUM_MEM) summary_file("mum", 892, [&](FILE *f) { mapinfo_memoryUsage(f, spaces); });
  if (summary & (SUM_XML | SUM_XMLFULL)) memxml_write(spaces, summary);
  if (summary & SUM_HEX)
    summary_file("hum", 893, [&](FILE *f) { with_input(output_name("hxl"), hex_usage, f); });
}

// ---------------------------------------------------------------- XML summary

namespace {

// Sums for one memory element, kept undivided until output so that several spaces can be added
// together; unit is that of the last space added.
struct XmlEntry {
  const char *name;
  uint64_t length, used;
  uint32_t unit;
};

XmlElement *child(XmlElement *parent, const char *name, const char *text) {
  XmlElement *e = uxml_newElement(name);
  if (text) uxml_setText(e, text);
  uxml_addChild(parent, e);
  return e;
}

} // namespace

// SUM_XML gives at most two elements, "program" and "data", merging spaces of the same kind;
// without it each space not skipped gets its own. SUM_XML decides when both XML bits are set.
void memxml_write(mem_space *spaces, uint64_t summary) {
  std::vector<XmlEntry> entries;
  for (mem_space *s = spaces; s; s = s->next) {
    if (s->attr2 & 1) continue;
    const char *name2 = s->name2 ? s->name2 : "";
    // Points into entries, where a later push_back may move the elements, so it is set afresh for
    // each space.
    XmlEntry *e = nullptr;
    if (summary & SUM_XML) {
      const char *which = !strcmp(name2, "Program space") ? "program"
                          : !strcmp(name2, "Data space")  ? "data"
                                                          : nullptr;
      if (!which) continue;
      for (XmlEntry &x : entries)
        if (!strcmp(x.name, which)) e = &x;
      if (!e) entries.push_back({which, 0, 0, UNIT_BYTE});
      if (!e) e = &entries.back();
    } else {
      entries.push_back({*name2 ? name2 : "Extra space", 0, 0, UNIT_BYTE});
      e = &entries.back();
    }
    discrete_range *total = nullptr;
    for (mem_class *c = s->classes; c; c = c->next) {
      for (discrete_range *r = c->ranges; r; r = r->next)
        add_paged_range(&total, r->lo, r->hi, 0, 1);
      e->used += class_used_size(c, mapinfo_units);
    }
    e->length += range_list_size_free(total); // frees the list
    e->unit = s->unit;
  }
  XmlElement *root = uxml_newElement("project");
  XmlElement *exe = child(root, "executable", nullptr);
  XmlAttribute *a = uxml_newAttr("name");
  uxml_setAttrValue(a, output_name("hex"));
  uxml_addAttr(exe, a);
  for (const XmlEntry &x : entries) {
    XmlElement *m = child(exe, "memory", nullptr);
    XmlAttribute *n = uxml_newAttr("name");
    uxml_setAttrValue(n, x.name);
    uxml_addAttr(m, n);
    // With chip_word_units at 2, a word entry of length 0x2000 and used 0x500 is written as 4096
    // and 640, leaving 3456 free.
    uint64_t div = mapinfo_divisor(x.unit), len = x.length / div, used = x.used / div;
    child(m, "units", cache_sprintf("%ss", unit_of(x.unit)));
    child(m, "length", cache_sprintf("%lu", (unsigned long)len));
    child(m, "used", cache_sprintf("%lu", (unsigned long)used));
    // A space whose psects overrun it has nothing free (never a wrapped number).
    child(m, "free", cache_sprintf("%lu", (unsigned long)(len > used ? len - used : 0)));
  }
  const char *path = "memory.xml";
  // An existing directory gets memory.xml inside it; any other value is taken as the path of the
  // output file itself.
  if (co.s_summarydir) {
    struct stat st;
    path = stat(co.s_summarydir, &st) == 0 && S_ISDIR(st.st_mode)
               ? cache_pathJoin(co.s_summarydir, "memory.xml")
               : co.s_summarydir;
  }
  OutFile *of = outfile_open(path, "w+");
  if (!of) {
    alert_numNoLine(892, path);
  } else {
    uxml_write(root, of->fp);
    if (!outfile_commit(of)) alert_numNoLine(892, path);
  }
  uxml_freeTree(root);
}

// ---------------------------------------------------------------- module report

void module_report(FILE *map, const char *function_data_file) {
  // The map stream is closed on this early return as well as at the end, so the caller must not
  // use it afterwards. A data file that does not exist passes silently; other open errors give a
  // message.
  FILE *fd = function_data_file ? fopen(function_data_file, "r") : nullptr;
  if (!fd) {
    if (function_data_file && errno != ENOENT)
      alert_raw("can't open function data file (%s)", function_data_file);
    if (map) fclose(map);
    return;
  }
  HashTable *fn_module = hash_new(199, hash_strHash, hash_strCmp);
  HashTable *modules = hash_new(199, hash_strHash, hash_strCmp);
  const char *current = nullptr;
  while (const char *line = next_line(fd)) {
    // The name runs from the first underscore to the next blank: "*** function _main ***" gives
    // "_main". Without an underscore current is cleared, so a following "in file" line is not
    // credited to the previous function.
    if (strstr(line, "*** function")) {
      const char *u = strchr(line, '_');
      current = u ? cache_strn(u, strcspn(u, " ")) : nullptr;
    } else if (strstr(line, "in file") && current) {
      // Takes the text between the first and last quote marks; r > q rejects a line that has only
      // one.
      const char *q = strchr(line, '"'), *r = strrchr(line, '"');
      if (q && r > q) {
        const char *mod = cache_strn(q + 1, (size_t)(r - q - 1));
        // The first module recorded for a function is kept, and modules serves as a set of names.
        if (!hash_get(fn_module, current)) hash_insert(fn_module, current, mod);
        if (!hash_get(modules, mod)) hash_insert(modules, mod, mod);
      }
    }
  }
  fclose(fd);
  Vector *fns = symtab_getFunctionList();
  for (uint32_t i = 0; fns && i < vec_size(fns); i++) {
    symt_function *f = (symt_function *)vec_elementAt(fns, i);
    const char *mod = (const char *)hash_get(fn_module, f->name);
    // Functions absent from the data file go under "shared", which joins modules only when needed.
    // After this loop each f->module is set and is also a key of modules, so the strcmp below has
    // a string and no function is left out.
    if (!mod) {
      mod = cache_string("shared");
      if (!hash_get(modules, mod)) hash_insert(modules, mod, mod);
    }
    f->module = mod;
  }
  FILE *out = map ? map : stdout;
  fprintf(out, "\n\nMODULE INFORMATION\n\nModule\t\tFunction\t\tClass\t\tLink\tLoad\tSize\n");
  Vector *mods = hash_keys(modules);
  for (uint32_t m = 0; m < vec_size(mods); m++) {
    const char *mod = (const char *)vec_elementAt(mods, m);
    fprintf(out, "%s\n", mod);
    uint64_t sum = 0;
    for (uint32_t i = 0; fns && i < vec_size(fns); i++) {
      const symt_function *f = (const symt_function *)vec_elementAt(fns, i);
      if (strcmp(f->module, mod) != 0) continue;
      uint64_t size = cmf_function_size(f->name);
      sum += size;
      // Load is start plus loadadj: 0x100 with 0x20 shows 0100 and 0120. Class names are cut at 15
      // characters, function names are not.
      fprintf(out, "\t\t%-15s\t\t%-15.15s\t%4.4lX\t%4.4lX\t%lu\n", f->name, f->cls ? f->cls : "",
              (unsigned long)f->start, (unsigned long)(f->start + f->loadadj), (unsigned long)size);
    }
    fprintf(out, "\n%s estimated size: %lu\n\n", mod, (unsigned long)sum);
  }
  vec_destroy(mods);
  hash_destroy(fn_module);
  hash_destroy(modules);
  if (map) fclose(map);
}
