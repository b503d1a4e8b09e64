// Psect and class records, the psect records of pass 0 (PSECT, XPSECT,
// PSECTLIM, PSECTBOUND), the class options (-A, -C, -D, -S) and the free
// address ranges that placement carves up.
#include <cstring>
#include <unordered_set>

#include "alert.h"
#include "link.h"
#include "number.h"
#include "strcache.h"

// Merges what object records and command-line options say about psects and classes into link_psect
// records, and turns class address ranges into a list of free memory. Repeated facts are combined
// by rule, such as smallest size or largest reloc, and conflicts raise alerts. opt_classranges
// stores ranges per class and notes the class in ranged_classes; build_master_list later copies
// them into master and cuts out the dabs_list reservations. maplink2load caches master on its
// first call, so master must be filled before that. withtotal relies on doxpsect0 to keep the
// with-links free of cycles.
std::vector<link_range> master;
std::vector<link_symbol *> ranged_classes;

link_psect *psect_new(link_symbol *owner) {
  link_psect *p = new link_psect();
  p->ps_sym = owner;
  // Low above high is an empty interval, meaning no bounds are known yet; SY_BOUNDED records when
  // dopsectbound0 has stored real ones.
  p->ps_bound_lo = 1;
  p->ps_bound_hi = 0;
  p->ps_scale = (owner->flags & SY_BITSEG) ? 8 : 1;
  p->ps_index = (uint32_t)psect_list.size();
  psect_list.push_back(p);
  return p;
}

static link_symbol *class_enter(const char *name) {
  return sym_enter(name, SY_CLASS | SY_GLOBAL);
}

static const char *assigned_class(const char *psect) {
  for (auto &a : opt.assign)
    if (!strcmp(a.first, psect)) return a.second;
  return nullptr;
}

void dopsect0(void) {
  BodyReader r = body_reader();
  uint16_t flags = r.u16();
  const char *name = r.name();
  if (!body_check(r, "PSECT")) return;
  link_symbol *ps = sym_enter(name, (uint32_t)flags | SY_PSECT);
  // A class assigned by option fills in only a global psect without a class; one that was set
  // earlier stays.
  if ((flags & SY_GLOBAL) && !ps->ps->ps_class)
    if (const char *cls = assigned_class(name)) ps->ps->ps_class = class_enter(cls);
}

// True when target is ps or lies in ps's with-tree (so that linking ps
// under target would close a cycle).  Walks without recursion.
static bool with_reaches(link_symbol *ps, link_symbol *target) {
  std::vector<link_symbol *> stack{ps};
  std::unordered_set<link_symbol *> seen;
  while (!stack.empty()) {
    link_symbol *s = stack.back();
    stack.pop_back();
    if (s == target) return true;
    if (!seen.insert(s).second) continue;
    for (link_symbol *m : s->ps->ps_with)
      stack.push_back(m);
  }
  return false;
}

static bool version_at_least(unsigned major, unsigned minor) {
  return obj_major > major || (obj_major == major && obj_minor >= minor);
}

void doxpsect0(void) {
  const uint8_t *b = recbuf;
  unsigned len = reclen;
  BodyReader r = body_reader();
  // Numbers first; missing trailing fields count as 0.
  auto num = [&](unsigned off, unsigned size) -> uint32_t {
    if (off + size > len) return 0;
    return size == 4 ? get32(b + off) : size == 2 ? get16(b + off) : b[off];
  };
  r.pos = 12;
  if (len < 12) r.pos = len;
  const char *name = r.name();
  if (!body_check(r, "XPSECT")) return;
  const char *cls = r.more() ? r.name() : "";
  const char *with = r.more() ? r.name() : "";
  if (r.bad) cls = with = "";
  uint32_t size = num(0, 4), reloc = num(4, 2), selector = num(6, 2);
  uint32_t space = num(8, 1), delta = num(9, 1), type = num(11, 1);

  link_symbol *ps = sym_findPsect(name);
  link_psect *p = ps->ps;
  if (*cls) {
    link_symbol *c = class_enter(cls);
    if (p->ps_class && p->ps_class != c) {
      alert_num(484, name, cls, p->ps_class->name);
    } else if (!p->ps_class) {
      // A global psect joining a class with address ranges becomes local, unless it is overlaid or
      // listed by name. ps and p move to the entry made without the global and type bits, so the
      // updates below go there. The scale is carried over by hand because psect_new derives it
      // only from the owner's flags.
      if ((c->flags & SY_RANGED) && !(ps->flags & SY_OVRLD) && !pname_listed(name) &&
          (ps->flags & SY_GLOBAL)) {
        uint8_t scale = p->ps_scale;
        ps = sym_enter(name, (ps->flags & ~(SY_GLOBAL | SY_TYPE)) | SY_PSECT);
        p = ps->ps;
        p->ps_scale = scale;
      }
      p->ps_class = c;
    }
  }
  if (*with && version_at_least(3, 5)) {
    link_module *m = cur_mod();
    link_symbol *w = nullptr;
    if (m) {
      auto it = m->lpsect_index.find(with);
      if (it != m->lpsect_index.end()) w = it->second;
    }
    if (!w) w = sym_lookup(with, SY_PSECT);
    if (!w) {
      alert_num(485, name);
    } else if (with_reaches(ps, w)) {
      static bool reported; // once for the link
      if (!reported) alert_num(783);
      reported = true;
    } else {
      // The named psect is the parent and ps its member. with_reaches has just ruled out that w is
      // ps or lies below it, so withtotal's walk ends.
      w->ps->ps_with.push_back(ps);
    }
  }
  if (!version_at_least(1, 0)) selector = 0;
  if (!(obj_major > 1 || (obj_major == 1 && obj_minor > 0))) type = 0;
  // The smallest non-zero size wins and 0 means no limit: 0, 800h and 400h in turn leave 400h.
  if (size && (!p->ps_maxsize || size < p->ps_maxsize)) p->ps_maxsize = size;
  if (ps->flags & SY_BIGSEG) reloc <<= 16;
  if (reloc > p->ps_reloc) p->ps_reloc = reloc;
  if (selector) {
    if (p->ps_selector && p->ps_selector != selector)
      alert_num(486, name);
    else
      p->ps_selector = selector;
  }
  if (type) {
    if (p->ps_type && p->ps_type != type)
      alert_num(487, name, p->ps_type, type);
    else
      p->ps_type = (uint8_t)type;
  }
  // Below 3.3 the space and delta bytes are both ignored, at 3.3 only space counts, and from 3.4
  // on both do. A delta of 0 stands for 1, so it conflicts with a stored 2.
  if (!version_at_least(3, 3)) {
    p->ps_delta = 1;
  } else {
    if (space && p->ps_space && p->ps_space != space) {
      alert_num(488, name, p->ps_space, space);
    } else if (space) {
      p->ps_space = (uint8_t)space;
      if (!p->ps_ldspace) p->ps_ldspace = (uint8_t)space;
    }
    if (!version_at_least(3, 4)) {
      p->ps_delta = 1;
    } else {
      if (!delta) delta = 1;
      if (p->ps_delta && p->ps_delta != delta)
        alert_num(489, name, p->ps_delta, delta);
      else
        p->ps_delta = (uint8_t)delta;
    }
  }
  // A smaller class size or a larger class reloc carries over to the psect. Space flows the other
  // way while the class has none: the first psect with a space sets it, and a later one that
  // differs raises alert 490.
  if (link_symbol *c = p->ps_class) {
    link_psect *cp = c->ps;
    if (cp->ps_maxsize && (!p->ps_maxsize || cp->ps_maxsize < p->ps_maxsize))
      p->ps_maxsize = cp->ps_maxsize;
    if (cp->ps_reloc > p->ps_reloc) p->ps_reloc = cp->ps_reloc;
    if (version_at_least(3, 3)) {
      if (!cp->ps_space) {
        cp->ps_space = p->ps_space;
        cp->ps_ldspace = p->ps_ldspace;
      } else if (p->ps_space && cp->ps_space != p->ps_space) {
        alert_num(490, c->name, p->ps_space, cp->ps_space);
      }
    }
  }
}

void dopsectlim0(void) {
  // Sixteen fixed bytes precede the name, and even an empty name needs its terminator, hence 17.
  if (reclen < 17) {
    alert_num(502, "PSECTLIM", (int)reclen);
    return;
  }
  uint32_t limit = get32(recbuf);
  BodyReader r = body_reader();
  r.pos = 16;
  const char *name = r.name();
  if (!body_check(r, "PSECTLIM")) return;
  link_psect *p = sym_findPsect(name)->ps;
  if (limit && (!p->ps_limit || limit < p->ps_limit)) p->ps_limit = limit;
  if (p->ps_class) {
    uint32_t cl = p->ps_class->ps->ps_limit;
    if (cl && (!p->ps_limit || cl < p->ps_limit)) p->ps_limit = cl;
  }
}

void dopsectbound0(void) {
  BodyReader r = body_reader();
  r.u8();
  r.u16();
  uint32_t start = r.u32(), end = r.u32();
  r.u8();
  r.u8();
  const char *name = r.name();
  r.name();
  if (!body_check(r, "PSECTBOUND")) return;
  link_symbol *ps = sym_findPsect(name);
  if ((ps->flags & (SY_OVRLD | SY_ABS)) != (SY_OVRLD | SY_ABS)) return;
  link_psect *p = ps->ps;
  if (!(ps->flags & SY_BOUNDED)) {
    p->ps_bound_lo = start;
    p->ps_bound_hi = end;
    ps->flags |= SY_BOUNDED;
    return;
  }
  // Later records widen the bounds, so no reserved byte falls outside.
  if (start < p->ps_bound_lo) p->ps_bound_lo = start;
  if (end > p->ps_bound_hi) p->ps_bound_hi = end;
}

// ---- class options ----

void opt_classranges(const char *text) {
  const char *eq = strchr(text, '=');
  if (!eq) alert_numNoLine(441, text);
  link_symbol *c = class_enter(cache_strn(text, (size_t)(eq - text)));
  link_psect *cp = c->ps;
  const char *p = eq + 1;
  for (;;) {
    if (!*p || *p == ',') alert_numNoLine(442);
    uint32_t low, high, overrun, load = 0, count = 1;
    if (!parse_number_hex(&p, &low)) alert_numNoLine(443, text);
    if (*p++ != '-') alert_numNoLine(444);
    if (!parse_number_hex(&p, &high)) alert_numNoLine(445, text);
    overrun = high;
    if (*p == '-') {
      p++;
      if (!parse_number_hex(&p, &overrun)) alert_numNoLine(446, text);
    }
    bool has_load = false;
    if (*p == '/') {
      p++;
      has_load = true;
      if (!parse_number_hex(&p, &load)) alert_numNoLine(447, text);
    }
    if (*p == 'x' || *p == 'X' || *p == '*') {
      p++;
      if (!parse_number_hex(&p, &count)) alert_numNoLine(448, text);
    }
    if (count) {
      // The class is listed together with its first vector, so it appears once in ranged_classes
      // and build_master_list can follow ps_rangespec without a null test.
      if (!cp->ps_rangespec) {
        cp->ps_rangespec = new std::vector<link_range>();
        ranged_classes.push_back(c);
      }
      // Copies step by the whole window, overrun included. Without a load address, link and load
      // move together: low 0, high 7FFh, count 3 gives 0, 800h and 1000h. With load 10000h, low
      // 4000h, high 7FFFh and count 2, both copies link at 4000h but load at 10000h and 14000h.
      uint32_t window = overrun + 1 - low;
      for (uint32_t i = 0; i < count; i++) {
        uint32_t shift = has_load ? 0 : window * i;
        uint32_t ld = has_load ? load + window * i : low + shift;
        addrange(*cp->ps_rangespec, cp, low + shift, high + 1 - low, overrun - high, ld);
      }
    }
    if (*p != ',') break;
    p++;
  }
  if (*p) alert_numNoLine(449, p);
  c->flags |= SY_RANGED;
}

void opt_classassign(const char *text) {
  const char *eq = strchr(text, '=');
  if (!eq) alert_numNoLine(437);
  const char *ps = cache_strn(text, (size_t)(eq - text)), *cls = cache_string(eq + 1);
  for (auto &a : opt.assign)
    if (!strcmp(a.first, ps)) {
      if (strcmp(a.second, cls)) alert_numNoLine(484, ps, cls, a.second);
      return;
    }
  opt.assign.emplace_back(ps, cls);
}

void opt_classdelta(const char *text) {
  const char *eq = strchr(text, '=');
  if (!eq) alert_numNoLine(439, text);
  const char *p = eq + 1;
  uint32_t d;
  if (!parse_number(&p, &d) || *p) alert_numNoLine(440);
  class_enter(cache_strn(text, (size_t)(eq - text)))->ps->ps_delta = (uint8_t)d;
  opt.delta_mode = true;
}

void opt_classsize(const char *text) {
  const char *eq = strchr(text, '=');
  link_psect *cp = class_enter(cache_strn(text, (size_t)(eq - text)))->ps;
  const char *p = eq + 1;
  uint32_t v;
  // Size, reloc and limit are separated by commas, and an empty field leaves its value alone:
  // CODE=,4 can change only the reloc.
  if (*p != ',') {
    if (!parse_number(&p, &v) || !v) alert_numNoLine(438);
    if (!cp->ps_maxsize || v < cp->ps_maxsize) cp->ps_maxsize = v;
  }
  if (*p == ',') {
    p++;
    if (*p != ',' && parse_number(&p, &v) && v > cp->ps_reloc) cp->ps_reloc = v;
  }
  if (*p == ',') {
    p++;
    if (parse_number(&p, &v) && v > cp->ps_limit) cp->ps_limit = v;
  }
}

// ---- ranges ----

static void clip_to_limit(link_psect *cls, uint32_t &low, uint32_t &size, bool &drop) {
  drop = false;
  uint32_t lim = space_limit(cls->ps_space);
  if (!lim) return;
  if (low >= lim) {
    drop = true;
  } else if (low + size > lim) {
    size = lim - low;
  }
}

// Skips a range that one of the same class already covers with the same distance between load and
// link address and at least as much overrun. Copies that share a link address but load elsewhere
// therefore stay separate entries.
void addrange(std::vector<link_range> &list, link_psect *cls, uint32_t low, uint32_t size,
              uint32_t overrun, uint32_t load) {
  for (const link_range &r : list)
    if (r.rg_class == cls && r.rg_low <= low &&
        (uint64_t)r.rg_low + r.rg_size >= (uint64_t)low + size && r.rg_overrun >= overrun &&
        r.rg_load - r.rg_low == load - low)
      return;
  bool drop;
  clip_to_limit(cls, low, size, drop);
  if (drop) return;
  if (opt.trace >= 1)
    fprintf(stderr, "Addrange: %s %X/%X/%X < %X\n", cls->ps_sym->name, load, size, overrun,
            space_limit(cls->ps_space));
  cls->ps_capacity += size;
  list.push_back(link_range{low, size, load, overrun, cls, 0});
}

// Removes lo up to, but not including, hi from the ranges of one space, comparing load addresses.
// An affected range is split, loses its tail or head, is emptied, or has its overrun shortened. An
// emptied range stays in the list with size 0, so readers must expect that.
void subrange(std::vector<link_range> &list, uint32_t lo, uint32_t hi, unsigned space) {
  if (lo == hi) return;
  if (opt.trace >= 2) fprintf(stderr, "Subrange %X-%X space %d\n", lo, hi, space);
  for (size_t i = 0; i < list.size(); i++) {
    link_range &r = list[i];
    if (r.rg_class->ps_space != space) continue;
    uint32_t l = lo, h = hi;
    if (opt.delta_mode) {
      uint32_t d = ps_delta(r.rg_class);
      l = lo / d;
      h = hi / d;
    }
    uint64_t L = r.rg_load, E = (uint64_t)r.rg_load + r.rg_size;
    // The hole lies inside: load 0 with size 100h, cut from 40h to 50h, leaves 40h bytes at 0 and
    // B0h at 50h. Only the upper part still borders the old end, so it keeps the overrun.
    if (L < l && E > h) {
      link_range upper{
          r.rg_low + (h - (uint32_t)L), (uint32_t)(E - h), h, r.rg_overrun, r.rg_class, r.rg_flags};
      r.rg_size = l - (uint32_t)L;
      r.rg_overrun = 0;
      bool drop;
      clip_to_limit(upper.rg_class, upper.rg_low, upper.rg_size, drop);
      if (!drop) {
        // The insertion invalidates r, which is not used again. The upper part lands in front of
        // the lower, and the extra step keeps the lower from being examined twice.
        list.insert(list.begin() + (long)i, upper);
        i++;
      }
    } else if (L < l && E > l && E <= h) {
      r.rg_size = l - (uint32_t)L;
      r.rg_overrun = 0;
    } else if (l <= L && L < h && h < E) {
      uint32_t cut = h - (uint32_t)L;
      r.rg_low += cut;
      r.rg_load += cut;
      r.rg_size -= cut;
    } else if (l <= L && E <= h) {
      r.rg_size = 0;
      r.rg_overrun = 0;
    } else if (E <= l && l < E + r.rg_overrun) {
      r.rg_overrun = l - (uint32_t)E;
    }
  }
}

namespace {
struct LoadMap {
  unsigned space;
  uint32_t delta, low, size, load;
};
std::vector<LoadMap> *loadmap;
} // namespace

// The table is taken from master on the first call and not refreshed, so later cuts by subrange
// leave the mapping unchanged. With low 4000h, load 10000h and delta 1, address 4800h gives
// 10800h. An address outside the mapped ranges of its space is returned as it came.
uint32_t maplink2load(uint32_t address, unsigned space) {
  if (!loadmap) {
    loadmap = new std::vector<LoadMap>();
    for (const link_range &r : master)
      loadmap->push_back(
          {r.rg_class->ps_space, ps_delta(r.rg_class), r.rg_low, r.rg_size, r.rg_load});
  }
  for (const LoadMap &m : *loadmap) {
    if (m.space != space) continue;
    uint32_t div = opt.delta_mode ? m.delta : 1;
    uint32_t a = address / div;
    if (m.low <= a && a <= m.low + m.size) return (m.load - m.low + a) * div;
  }
  return address;
}

void build_master_list(void) {
  if (opt.trace >= 2) fprintf(stderr, "Building master list\n");
  for (link_symbol *c : ranged_classes)
    for (const link_range &r : *c->ps->ps_rangespec)
      addrange(master, c->ps, r.rg_low, r.rg_size, r.rg_overrun, r.rg_load);
  for (size_t i = 0; i < master.size(); i++)
    for (size_t j = i + 1; j < master.size(); j++) {
      // Of two ranges overlapping in load addresses, the one ending higher gets flag 1; equal ends
      // mark neither. For 0 to 100h and 80h to 200h it is the second.
      link_range &a = master[i], &b = master[j];
      if (a.rg_class->ps_space != b.rg_class->ps_space) continue;
      uint64_t aend = (uint64_t)a.rg_load + a.rg_size, bend = (uint64_t)b.rg_load + b.rg_size;
      if (b.rg_load < aend && aend < bend) {
        b.rg_flags |= 1;
        if (opt.trace >= 1)
          fprintf(stderr, "Set TOP on %s - inside %s\n", b.rg_class->ps_sym->name,
                  a.rg_class->ps_sym->name);
      } else if (aend > bend && a.rg_load < bend) {
        a.rg_flags |= 1;
        if (opt.trace >= 1)
          fprintf(stderr, "Set TOP on %s - inside %s\n", a.rg_class->ps_sym->name,
                  b.rg_class->ps_sym->name);
      }
    }
  // Both ends are mapped before subrange is entered, so the load table is built while master is
  // still uncut.
  for (const link_dabs &d : dabs_list)
    subrange(master, maplink2load(d.address, d.space), maplink2load(d.address + d.size, d.space),
             d.space);
}

// Sums the base of ps and the totals of its members: base 10 with members of 4 and 6 gives 20. A
// member reached by two paths counts twice, and those walked as members get ps_member set.
uint32_t withtotal(link_symbol *ps) {
  // Post-order without recursion: a chain of any length is summed.
  std::vector<std::pair<link_symbol *, size_t>> stack{{ps, 0}};
  while (!stack.empty()) {
    auto &top = stack.back();
    link_psect *p = top.first->ps;
    if (top.second == 0) p->ps_withtotal = p->ps_base;
    if (top.second < p->ps_with.size()) {
      link_symbol *m = p->ps_with[top.second++];
      m->ps->ps_member = 1;
      stack.push_back({m, 0});
      continue;
    }
    uint32_t total = p->ps_withtotal;
    stack.pop_back();
    if (!stack.empty()) stack.back().first->ps->ps_withtotal += total;
  }
  return ps->ps->ps_withtotal;
}
