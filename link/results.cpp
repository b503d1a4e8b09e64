// What placement gives the rest of the link: size and limit reports, the
// remaining catenation, reserved symbols, undefined-symbol reports,
// symbol values as link addresses, redirect chains, the PSECT and SYM
// records, symbol-file and CMF records, segment records and overlaps.
#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_set>

#include "alert.h"
#include "cmf.h"
#include "link.h"
#include "osdep.h"
#include "strcache.h"

// Turns finished psect placement into the link's reports and output records. place_results drives
// it in an order that matters: symbols of merged psects move to the surviving psect, psects are
// checked and get their reserved names, undefined names are bound to the absolute psect, values
// gain link addresses, and then redirects are followed and the records written. The helpers share
// the slot table, the nundef count and the options, while splits and psect_numbers fill during the
// symbol walk and are used up just after it. line_at looks up a text offset in the line list
// prepared here.
void place_remaining(link_psect *p);

namespace {

// Defines a reserved name unless a defined plain symbol holds it.
void define_reserved(const char *name, link_symbol *psect, uint32_t value,
                     bool only_if_referenced) {
  link_symbol *s = sym_lookup(name, 0);
  if (only_if_referenced && !s) return;
  if (s && sym_type(s) != T_EXTERN) return;
  if (!s) s = sym_enter(name, SY_GLOBAL);
  // The symbol is T_EXTERN here on both paths, and sym_enter counted it as undefined when it was
  // entered. Taking it off the count keeps a reserved name from being reported as undefined.
  if (sym_type(s) == T_EXTERN && nundef > 0) nundef--;
  s->flags = (s->flags & ~SY_TYPE) | T_PLAIN | SY_GLOBAL;
  s->value = value;
  s->psect = psect;
  // This is beyond any index in inputs, so cmf_symbol_of gives the symbol no object file.
  s->file = UINT32_MAX;
  s->module = -1;
}

void reserved_symbols(link_psect *p) {
  link_symbol *s = p->ps_sym;
  if (opt.symonly || !(s->flags & SY_GLOBAL) || (sym_isPsect(s) && !*s->name)) return;
  bool cls = sym_isClass(s);
  std::string n = s->name;
  const char *L = link_name(("__L" + n).c_str()), *H = link_name(("__H" + n).c_str()),
             *B = link_name(("__B" + n).c_str());
  // A class gets absolute bounds, and only for names something refers to. A psect gets offsets
  // within itself, which place_results later raises by ps_link: with ps_link 0x100 and ps_base
  // 0x20, __L ends at 0x100 and __H at 0x120, one past the last byte.
  if (cls) {
    define_reserved(L, abs_psect(), p->ps_bound_lo, true);
    define_reserved(H, abs_psect(), p->ps_bound_hi, true);
  } else {
    define_reserved(L, s, 0, false);
    define_reserved(H, s, p->ps_base, false);
  }
  if (p->ps_load != p->ps_link || (s->marks & MK_PLACED_LOAD))
    define_reserved(B, cls ? abs_psect() : s, p->ps_load - p->ps_link, cls);
}

// Binds what is still undefined to the absolute psect, even when the alert is not shown, so later
// steps find a psect on these symbols. The type stays T_EXTERN. Relocatable output leaves the
// references open.
void report_undefined(void) {
  if (opt.reloc_out || nundef <= 0) return;
  bool many = nundef > 1;
  int shown =
      opt.ignore_undef ? alert_numNoLine(many ? 595 : 594) : alert_numNoLine(many ? 500 : 499);
  link_symbol *absp = abs_psect();
  for (uint32_t i = 0; i < SYM_SLOTS; i++) {
    link_symbol *s = sym_slot(i);
    if (!s || (s->flags & SY_KIND) || sym_type(s) != T_EXTERN) continue;
    if (shown) alert_rawPart(0, "%s(%s) ", s->name, sym_modname(s));
    s->psect = absp;
    if (nundef > 0) nundef--;
  }
  for (link_file *f : inputs) {
    std::vector<link_module *> mods{&f->mod};
    for (link_module *m : f->modules)
      if (m) mods.push_back(m);
    for (link_module *m : mods)
      for (link_symbol *s : m->lsyms) {
        if (nundef <= 0) break;
        // A T_EXTERN symbol that already has a psect was bound before and must not lower the count
        // twice.
        if (sym_type(s) != T_EXTERN || s->psect) continue;
        if (shown) alert_rawPart(0, "%s (%s) ", s->name, m->name);
        s->psect = absp;
        nundef--;
      }
  }
  if (shown) alert_rawPart(1, "%s", "");
}

// A redirect keeps its target symbol in the psect field and an offset in value. If A is B plus 2,
// B is C plus 4 and C is at 0x100, A becomes 0x106. The order of slots does not matter: once B has
// been resolved to 0x104, A still gets 0x106.
void resolve_redirects(void) {
  for (uint32_t i = 0; i < SYM_SLOTS; i++) {
    link_symbol *s = sym_slot(i);
    if (!s || (s->flags & SY_KIND) || sym_type(s) != T_REDIRECT) continue;
    uint32_t value = s->value;
    link_symbol *t = s->psect;
    std::unordered_set<link_symbol *> seen{s};
    while (t && sym_type(t) == T_REDIRECT && !(t->flags & SY_KIND)) {
      // Stops at a symbol already visited. Since s itself is in the set from the start, a redirect
      // to itself is caught as well.
      if (!seen.insert(t).second) break;
      value += t->value;
      t = t->psect;
    }
    // A chain with no end, or one that runs in a circle, is reported and turned into a T_EXTERN at
    // the absolute psect. The other members of a circle then reach this symbol and take over its
    // flags, so the circle is reported once.
    if (!t || (t && sym_type(t) == T_REDIRECT && !(t->flags & SY_KIND)) || t == s) {
      alert_numNoLine(479, s->name);
      s->flags = (s->flags & ~SY_TYPE) | T_EXTERN;
      s->psect = abs_psect();
      continue;
    }
    value += t->value;
    s->flags = t->flags;
    s->psect = t->psect;
    s->marks = t->marks;
    s->signature = t->signature;
    s->value = value;
  }
}

bool is_alias(const link_symbol *ps) {
  return ps->psect != nullptr;
}

// In a final link the record is marked absolute and overlaid, and loses SY_GLOBAL unless the psect
// was absolute already. The body is two bytes of flags and the name with its terminator, so "abc"
// takes 6 bytes; a name too long for a record is passed over.
void psect_record(link_symbol *ps) {
  uint32_t f = ps->flags & ~(uint32_t)(SY_KIND | SY_MERGED | SY_TYPE);
  if (!opt.reloc_out) {
    if (!(ps->flags & SY_ABS)) f &= ~SY_GLOBAL;
    f |= SY_ABS | SY_OVRLD;
  }
  uint8_t body[OBJREC_MAXBODY + 4];
  size_t nl = strlen(ps->name);
  if (nl + 3 > OBJREC_WRITEMAX) return;
  outrec_flush();
  put16(body, (uint16_t)f);
  memcpy(body + 2, ps->name, nl + 1);
  putrec(REC_PSECT, (unsigned)(nl + 3), body);
}

std::map<std::string, std::vector<std::pair<uint32_t, uint32_t>>> splits;
std::map<std::pair<std::string, uint32_t>, const char *> psect_numbers;

// Collects psect numbers and split pairs per object file on the way to the CMF symbol. A psplit$
// value packs two numbers, so 0x00030005 becomes the pair 3 and 5, looked up later among the pnum$
// names of the same file.
void cmf_symbol_of(link_symbol *s) {
  const char *file = s->file < inputs.size() ? sym_modname2(s) : nullptr;
  link_psect *p = s->psect && s->psect->ps ? s->psect->ps : nullptr;
  if (file) {
    if (!strncmp(s->name, "pnum$", 5) && s->name[5])
      psect_numbers[{file, s->value}] = s->name + 5;
    else if (!strncmp(s->name, "psplit$", 7))
      splits[file].emplace_back(s->value >> 16, s->value & 0xFFFF);
  }
  cmf_symbol c = {};
  c.name = s->name;
  c.value = s->value;
  // Signed 64-bit arithmetic keeps a load address below the link address negative: load 0x100 and
  // link 0x8000 give -0x7F00.
  c.loadadj = p ? (int64_t)p->ps_load - (int64_t)p->ps_link : 0;
  const char *cls = p ? class_name(p) : "";
  c.cls = *cls ? cls : "ABS";
  link_dabs *d = dabs_find(s->name);
  // The space from a DABS record of the same name wins over that of the psect.
  c.space = d ? d->space : p ? p->ps_space : 0;
  c.psect = p && *s->psect->name ? s->psect->name : "-";
  c.object = file;
  cmf_add_symbol(c);
}

void write_symbols_out(void) {
  for (uint32_t i = 0; i < SYM_SLOTS; i++) {
    link_symbol *s = sym_slot(i);
    if (!s) continue;
    if (sym_isPsect(s)) {
      if (!is_alias(s) && !opt.binary && !opt.nosyms) psect_record(s);
      continue;
    }
    if (sym_isClass(s)) continue;
    if (!opt.nosyms) {
      // These filters affect the symbol file alone; a symbol skipped here still reaches the CMF
      // output below.
      bool skip =
          (opt.nolocals && !(s->flags & SY_GLOBAL)) || (opt.nolabels && hidden_label(s->name));
      if (!skip) write_symline(*s);
    }
    if (opt.cmf) cmf_symbol_of(s);
  }
}

void cmf_splits_and_dabs(void) {
  for (auto &f : splits) {
    auto v = f.second;
    std::sort(v.begin(), v.end());
    for (auto &pc : v) {
      auto a = psect_numbers.find({f.first, pc.first}),
           b = psect_numbers.find({f.first, pc.second});
      // Numbers can be matched only after the whole symbol walk, because slot order may bring a
      // psplit$ symbol before its pnum$ symbols. A pair with an unnamed half is dropped.
      if (a != psect_numbers.end() && b != psect_numbers.end()) cmf_add_split(a->second, b->second);
    }
  }
  splits.clear();
  psect_numbers.clear();
  for (const link_dabs &d : dabs_list)
    cmf_add_dabs({*d.name ? d.name : "-", d.space, d.address, d.size});
}

void signatures_out(void) {
  if (!(opt.reloc_out || opt.symonly) || opt.nosyms) return;
  for (uint32_t i = 0; i < SYM_SLOTS; i++) {
    link_symbol *s = sym_slot(i);
    if (!s || (s->flags & SY_KIND) || !(s->flags & SY_SIGNED)) continue;
    size_t nl = strlen(s->name);
    // The body is the two-byte signature and the terminated name, the same layout dosignat0 reads.
    uint8_t *e = outrec_start(REC_SIGNAT, (unsigned)(2 + nl + 1));
    put16(e, s->signature);
    memcpy(e + 2, s->name, nl + 1);
  }
}

void segment_records(void) {
  if (!opt.gspec) return;
  outrec_flush();
  for (const link_segment &g : segments) {
    if (!g.sg_size) continue;
    uint8_t body[OBJREC_MAXBODY + 4] = {};
    size_t nl = strlen(g.sg_name);
    // The fixed fields take 16 bytes and the name follows with its terminator, so a segment named
    // "text" makes a 21-byte body.
    if (16 + nl + 1 > OBJREC_WRITEMAX) continue;
    put32(body, g.sg_size);
    put32(body + 4, g.sg_load);
    put16(body + 8, (uint16_t)g.sg_selector);
    put16(body + 10, 0);
    put32(body + 12, g.sg_link);
    memcpy(body + 16, g.sg_name, nl + 1);
    putrec(REC_SEGMENT, (unsigned)(17 + nl), body);
  }
}

void segment_lines(void) {
  for (const link_segment &g : segments) {
    if (!g.sg_size) continue;
    if (symfp && opt.symlong && opt.avmap)
      fprintf(symfp, "SG %s %s:%X %X\n", g.sg_name, avmap_lookup(g.sg_name), g.sg_link,
              g.sg_link + g.sg_size - 1);
    else if (symfp && opt.symlong && opt.symplus)
      fprintf(symfp, "%s %X %X %s %X %u\n", g.sg_name, g.sg_link, g.sg_link + g.sg_size - 1,
              *g.sg_class ? g.sg_class : "", g.sg_load, g.sg_space);
    if (opt.cmf) {
      // A zero delta counts as 1 to avoid dividing by zero. Link address and size go out in units
      // while the load address stays as it is: delta 2, link 0x200 and size 0x40 give 0x100 and
      // 0x20.
      uint32_t d = g.sg_delta ? g.sg_delta : 1;
      cmf_add_segment({g.sg_name, g.sg_space, g.sg_link / d, g.sg_load, g.sg_size / d, d});
    }
  }
}

// Ties are broken down to the line number because std::sort is not stable; without that, equal
// offsets could come out in varying order.
int line_cmp(const link_line &a, const link_line &b) {
  if (int c = strcmp(a.infile, b.infile)) return c;
  if (a.ps->serial != b.ps->serial) return a.ps->serial < b.ps->serial ? -1 : 1;
  if (a.offset != b.offset) return a.offset < b.offset ? -1 : 1;
  if (int c = strcmp(a.filename, b.filename)) return c;
  return a.lineno < b.lineno ? -1 : a.lineno > b.lineno;
}

} // namespace

void place_results(void) {
  // Symbols of aliased psects move into the psect they were merged into.
  for (uint32_t i = 0; i < SYM_SLOTS; i++) {
    link_symbol *s = sym_slot(i);
    if (!s || (s->flags & SY_KIND) || sym_type(s) == T_REDIRECT) continue;
    // For a merged psect, ps_link is its offset inside the psect it went into. A symbol at 4 in
    // one merged at 0x40 becomes 0x44 here, and the target's own ps_link is added later. The loop
    // covers psects merged more than once.
    while (s->psect && sym_isPsect(s->psect) && s->psect->psect) {
      s->value += s->psect->ps->ps_link;
      s->psect = s->psect->psect;
    }
  }
  uint32_t extent[5] = {};
  bool has_extent[5] = {};
  for (size_t i = 0; i < psect_list.size(); i++) {
    link_psect *p = psect_list[i];
    link_symbol *s = p->ps_sym;
    uint32_t d = ps_delta(p);
    // At this point ps_base holds the psect's whole size in bytes, compared in units of its delta.
    // A ps_maxsize of zero means no limit, and exceeding it also suppresses the output.
    if (p->ps_maxsize && p->ps_maxsize < p->ps_base / d) {
      alert_numNoLine(497, s->name, (unsigned long)(p->ps_base / d), (unsigned long)p->ps_maxsize);
      out_suppressed = true;
    }
    // The end is exclusive, so a psect that ends exactly at ps_limit passes. Link 0x1F0 with size
    // 0x20 ends at 0x210 and exceeds a limit of 0x200.
    if (p->ps_limit && p->ps_limit < (p->ps_link + p->ps_base) / d)
      alert_numNoLine(498, s->name, (unsigned long)((p->ps_link + p->ps_base) / d),
                      (unsigned long)p->ps_limit);
    if (opt.reloc_out) {
      if (sym_isPsect(s) && !s->psect) {
        uint8_t body[OBJREC_MAXBODY + 4];
        size_t nl = strlen(s->name);
        put32(body, p->ps_base);
        memcpy(body + 4, s->name, nl + 1);
        putrec(REC_TEXT, (unsigned)(nl + 5), body);
      }
    } else {
      place_remaining(p);
      reserved_symbols(p);
    }
    if (p->ps_space <= 4) {
      has_extent[p->ps_space] = true;
      extent[p->ps_space] = std::max(extent[p->ps_space], (p->ps_link + p->ps_base) / d);
    }
    // The size has been used by now. dosym2 adds ps_base as an offset within the psect, so
    // counting has to start from zero again.
    p->ps_base = 0;
  }
  if (!opt.symonly) {
    for (unsigned sp = 0; sp < 5; sp++) {
      if (!has_extent[sp]) continue;
      define_reserved(cache_sprintf("__Lspace_%u", sp), abs_psect(), 0, false);
      define_reserved(cache_sprintf("__Hspace_%u", sp), abs_psect(), extent[sp], false);
    }
    for (auto &e : space_high)
      define_reserved(cache_sprintf("__S%u", e.first), abs_psect(), e.second, false);
  }
  // Must follow the reserved names, or references to them would be listed as undefined.
  report_undefined();
  // Symbol values become link addresses.
  if (!opt.reloc_out)
    for (uint32_t i = 0; i < SYM_SLOTS; i++) {
      link_symbol *s = sym_slot(i);
      if (!s || (s->flags & SY_KIND) || sym_type(s) == T_REDIRECT || sym_type(s) == T_EXTERN)
        continue;
      // Symbols in an absolute psect hold addresses already and are left alone.
      if (s->psect && s->psect->ps && !(s->psect->flags & SY_ABS))
        s->value += s->psect->ps->ps_link;
    }
  // Needs final target values, so it comes after link addresses are added; run earlier, it would
  // copy psect offsets.
  resolve_redirects();
  write_symbols_out();
  if (opt.cmf) cmf_splits_and_dabs();
  signatures_out();
  outrec_flush();
  if (!opt.reloc_out)
    for (link_line &l : lines) {
      link_psect *p = l.ps->psect && sym_isPsect(l.ps->psect) ? l.ps->psect->ps : l.ps->ps;
      l.offset += p->ps_link / p->ps_scale / ps_delta(p);
    }
  std::sort(lines.begin(), lines.end(),
            [](const link_line &a, const link_line &b) { return line_cmp(a, b) < 0; });
  segment_records();
  if (symfp && opt.symlong && !opt.avmap && opt.symplus) fprintf(symfp, "%%segments\n");
  segment_lines();
  if (symfp && opt.symlong && !opt.avmap) fprintf(symfp, "%%locals\n");
  for (size_t i = 0; i < segments.size(); i++)
    for (size_t j = i + 1; j < segments.size(); j++) {
      const link_segment &a = segments[i], &b = segments[j];
      if (!a.sg_size || !b.sg_size || a.sg_space != b.sg_space) continue;
      // Ranges are half open, so a segment at 0x100 of size 0x20 does not clash with one at 0x120.
      // The 64-bit sums keep an end at the top of the address range from wrapping to zero.
      if (b.sg_load < (uint64_t)a.sg_load + a.sg_size &&
          a.sg_load < (uint64_t)b.sg_load + b.sg_size)
        alert_numNoLine(596, a.sg_name, (unsigned long)a.sg_load,
                        (unsigned long)(a.sg_load + a.sg_size - 1), b.sg_name,
                        (unsigned long)b.sg_load, (unsigned long)(b.sg_load + b.sg_size - 1));
    }
  if (opt.map) map_headings();
}

const link_line *line_at(uint32_t offset) {
  if (lines.empty() || !text.valid) return nullptr;
  uint32_t key = (text.linkaddr + offset) / (text.delta ? text.delta : 1);
  size_t lo = 0, hi = lines.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (lines[mid].offset < key)
      lo = mid + 1;
    else
      hi = mid;
  }
  // An exact match wins, otherwise the entry just below is taken. With offsets 10 and 20, key 15
  // gives the entry at 10, while 5 and 25 give null, since nothing bounds them on both sides.
  if (lo < lines.size() && lines[lo].offset == key) return &lines[lo];
  if (lo > 0 && lo < lines.size()) return &lines[lo - 1];
  return nullptr;
}
