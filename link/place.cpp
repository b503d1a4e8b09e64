// Psect placement: common symbols, merging of local psects, the -P
// specifications, the chain allocator over the class ranges, default
// catenation, and segments with their selectors.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "alert.h"
#include "link.h"
#include "number.h"
#include "strcache.h"

// Gives psects their link and load addresses. alloc_psects first settles sizes, builds the master
// list of free ranges, then applies the -P options through two cursors, link_cur and load_cur.
// Unplaced psects of ranged classes go through alloc_chain, which looks for a range that holds the
// psect and its with-members; place_remaining catenates what is left. ps_state ties the steps
// together: 0 is unplaced, 1 placed, 2 tentative inside alloc_chain, 3 placed and put in a
// segment. Space one step takes from master is gone for the next, so the order of the steps
// matters.
std::vector<link_segment> segments;
std::vector<link_symbol *> merged_psects;
std::vector<std::pair<uint32_t, uint32_t>> space_high;

namespace {

// How an address was chosen. The kind outlives its specification: K_EXPLICIT turns into K_CATENATE
// once used, so the following psect continues from the cursor. kind_names is indexed by it, so the
// two lists must keep the same order.
enum Kind { K_UNKNOWN, K_CATENATE, K_EXPLICIT, K_INCLASS, K_AFTER, K_ASLINK, K_LINKLOAD };
const char *const kind_names[] = {"Unknown",    "Catenate", "Explicit", "InClass",
                                  "AfterPsect", "AsLink",   ""};

uint32_t link_cur, load_cur, cur_scale = 1;
Kind link_kind = K_EXPLICIT, load_kind = K_EXPLICIT;
uint32_t largest; // largest range of the psect's class seen by the allocator
int indent;

// The mask works for powers of two; an alignment of 0 or 1 leaves x alone. With x 0x1234 and a
// 0x100 the sum 0x1333 is masked to 0x1300. Where the step may be another number, the code below
// divides and multiplies instead.
uint32_t round_up(uint32_t x, uint32_t a) {
  return a > 1 ? (x + a - 1) & ~(a - 1) : x;
}

link_psect *rec(link_symbol *s) {
  return s->ps;
}

// Load bytes the psect fills: ps_base 10 at scale 4 takes 3.
uint32_t bytes_of(const link_psect *p) {
  return ceil_div(p->ps_base, p->ps_scale);
}

// The psect and its with-tree, depth first, without recursion.
template <class F> void for_chain(link_symbol *ps, F fn) {
  // Members are pushed in reverse so that they are visited in list order. Nodes are not marked as
  // seen, so the with-lists must form a tree without cycles.
  std::vector<link_symbol *> stack{ps};
  while (!stack.empty()) {
    link_symbol *s = stack.back();
    stack.pop_back();
    fn(s);
    for (auto it = s->ps->ps_with.rbegin(); it != s->ps->ps_with.rend(); ++it)
      stack.push_back(*it);
  }
}

// Takes back tentative placements (state 2) in the whole tree and leaves psects in states 1 and 3
// alone. The ranges are not restored here; alloc_chain does that by resetting its working copy.
void unroll(link_symbol *ps) {
  for_chain(ps, [](link_symbol *s) {
    if (s->ps->ps_state == 2) {
      s->ps->ps_state = 0;
      if (opt.trace >= 1) fprintf(stderr, "Unroll %s\n", s->name);
    }
  });
}

void raise_high(unsigned space, uint32_t end) {
  for (auto &e : space_high)
    if (e.first == space) {
      if (end > e.second) e.second = end;
      return;
    }
  if (space_high.size() >= 16) {
    alert_numNoLine(525, space);
    return;
  }
  space_high.emplace_back(space, end);
}

bool alloc_chain(std::vector<link_range> &ranges, link_symbol *ps, uint32_t lo, uint32_t hi,
                 bool forced_top);

// Places the with-members of ps inside the maxsize block holding start.
bool place_members(std::vector<link_range> &list, link_symbol *ps, uint32_t start_units,
                   bool forced_top, bool reverse) {
  link_psect *p = rec(ps);
  uint32_t d = ps_delta(p);
  // ps_maxsize must be a power of two: start 0x130 with maxsize 0x100 is masked to block 0x100, so
  // at delta 1 the members must lie within 0x100 to 0x1FF. The bounds are inclusive bytes. At
  // delta 1 a maxsize of 0 gives 0 to 0xFFFFFFFF, which is no limit.
  uint32_t block = start_units & (0 - p->ps_maxsize);
  uint32_t blo = block * d, bhi = (block + p->ps_maxsize - 1) * d;
  std::vector<link_symbol *> members = p->ps_with;
  if (reverse) std::reverse(members.begin(), members.end());
  for (link_symbol *m : members)
    if (!alloc_chain(list, m, blo, bhi, forced_top)) return false;
  return true;
}

// First fit with backtracking: ps goes into a range of its class in a copy of the list, its
// members follow recursively, and the copy is committed once the whole tree fits. lo and hi are
// inclusive byte bounds, for a member those of its parent's block. Success sets addresses but
// makes no segment, so make_segments must follow.
bool alloc_chain(std::vector<link_range> &ranges, link_symbol *ps, uint32_t lo, uint32_t hi,
                 bool forced_top) {
  link_psect *p = rec(ps);
  uint32_t S = bytes_of(p);
  largest = 0;
  if (opt.trace >= 1)
    fprintf(stderr,
            "%*s%s(%s): chain: 0x%X words (0x%X withtotal) in %s, %d ranges, bounds %X-%X\n",
            indent, "", ps->name, sym_modname(ps), S / ps_delta(p), p->ps_withtotal,
            p->ps_class ? p->ps_class->name : "", (int)ranges.size(), lo, hi);
  // Already placed, by -P or in an earlier chain: its address stands, so it is just checked
  // against the bounds before its members are placed around it.
  if (p->ps_state != 0) {
    if (!(lo <= p->ps_load && (uint64_t)p->ps_load + S - 1 <= hi)) return false;
    if (!place_members(ranges, ps, p->ps_load / ps_delta(p), forced_top, false)) {
      unroll(ps);
      return false;
    }
    return true;
  }
  if ((uint64_t)hi < (uint64_t)lo + S) return false;
  std::vector<link_range> work = ranges;
  bool first_of_class = true;
  for (size_t i = 0; i < ranges.size(); i++) {
    const link_range rg = ranges[i];
    bool mine = rg.rg_class == (p->ps_class ? p->ps_class->ps : nullptr);
    uint32_t d = opt.delta_mode ? ps_delta(rg.rg_class) : ps_delta(p);
    uint32_t u = ceil_div(S, d);
    if (mine && rg.rg_size > largest) largest = rg.rg_size;
    uint32_t start, link;
    // An empty psect uses no space and gets address 0 at the first range of its class, so that its
    // members can still be placed.
    if (u == 0) {
      if (!mine || !first_of_class) continue;
      start = link = 0;
    } else {
      if (!mine || (uint64_t)u > (uint64_t)rg.rg_size + rg.rg_overrun) continue;
      uint32_t lo_u = lo / d, hi_u = lo_u + (hi - lo) / d;
      uint32_t R = p->ps_reloc;
      bool top = (rg.rg_flags & 1) || forced_top;
      // The low end is used when the psect is smaller than the range and either fits the overrun,
      // or there is no overrun and the top was not asked for. Otherwise it goes to the high end.
      // rg_overrun is how many units past rg_size a psect may run.
      if (u < rg.rg_size && ((!top && rg.rg_overrun == 0) || u <= rg.rg_overrun)) {
        start = rg.rg_load;
        link = rg.rg_low;
        // Alignment counts on the link address, and load moves by the same amount so that their
        // distance is kept. With R 4 and link 0x103 both move up by 1, and the fit is tested again
        // with the pad included.
        if (R > 1 && link % R) {
          uint32_t pad = R - link % R;
          start += pad;
          link += pad;
          if ((uint64_t)u + pad > (uint64_t)rg.rg_size + rg.rg_overrun) continue;
        }
        if (start < lo_u) {
          link += lo_u - start;
          start = lo_u;
        }
      } else {
        if (rg.rg_overrun >= u) {
          start = rg.rg_load + rg.rg_size - 1;
          link = rg.rg_low + rg.rg_size - 1;
        } else {
          start = rg.rg_load + rg.rg_size + rg.rg_overrun - u;
          link = rg.rg_low + rg.rg_size + rg.rg_overrun - u;
        }
        // Slides the psect down to end at the upper bound, if the part of the range below the
        // bound can hold it. For a range at 0 of 0x200 units, u 0x20 and hi_u 0xFF, start 0x1E0
        // moves down by 0x100 to 0xE0 and the psect ends at 0xFF.
        if (hi_u > rg.rg_load && u <= hi_u + 1 - rg.rg_load && (uint64_t)start + u - 1 > hi_u) {
          uint32_t down = start + u - 1 - hi_u;
          start -= down;
          link -= down;
        }
        // Counting from the top, alignment rounds down, so the range is skipped if that would pass
        // its low end.
        if (R > 1 && link % R) {
          uint32_t down = link % R;
          if (link - rg.rg_low < down || start - rg.rg_load < down) continue;
          link -= down;
          start -= down;
        }
        if (start < lo_u) continue;
      }
      if ((uint64_t)start + u - 1 > hi_u || link < rg.rg_low ||
          (uint64_t)link + u > (uint64_t)rg.rg_low + rg.rg_size + rg.rg_overrun)
        continue;
    }
    if (mine) first_of_class = false;
    // subrange is given bytes in delta mode and units otherwise. take_load_range makes the same
    // choice, and the two must agree because both cut from the same kind of list.
    uint32_t m = opt.delta_mode ? d : 1;
    subrange(work, start * m, (start + u) * m, p->ps_ldspace);
    raise_high(p->ps_ldspace, start + u);
    p->ps_state = 2;
    indent += 4;
    bool ok = place_members(work, ps, start, forced_top, false);
    if (!ok) {
      if (opt.trace >= 1) fprintf(stderr, "%*s%s: UNROLL\n", indent, "", ps->name);
      // The members did not fit in list order, so they get one more try in reverse. unroll has
      // also reset ps itself, hence the state set again below.
      unroll(ps);
      p->ps_state = 2;
      ok = place_members(work, ps, start, forced_top, true);
    }
    if (ok) {
      p->ps_units = u;
      // Back to bytes: start 0x100 with delta 2 is load 0x200. The link side is multiplied by the
      // scale as well.
      p->ps_load = start * d;
      p->ps_link = link * d * p->ps_scale;
      indent -= 4;
      if (opt.trace >= 1)
        fprintf(stderr, "%*s  %d:Alloced %s: %X/%X\n", indent, "", (int)p->ps_with.size(), ps->name,
                link, start);
      ranges = work;
      return true;
    }
    // The next range must be tested with the tree unplaced and the list as it was on entry.
    unroll(ps);
    indent -= 4;
    work = ranges;
  }
  return false;
}

} // namespace

// ---- segments ----

uint32_t selector_of(uint32_t segno, link_psect *p, uint32_t load, uint32_t link) {
  (void)p;
  // The formula runs left to right with no precedence. A takes the load address, K the link
  // address and N the segment number; an operator needs a number after it. N*8+4 for segment 3
  // goes 3, 24, 28. Without a formula the selector is the load address.
  if (!opt.gspec) return load;
  uint32_t acc = 0;
  for (const char *s = opt.gspec; *s;) {
    char c = *s++;
    uint32_t v = 0;
    switch (c) {
    case 'A':
    case 'a':
      acc = load;
      continue;
    case 'K':
    case 'k':
      acc = link;
      continue;
    case 'N':
    case 'n':
      acc = segno;
      continue;
    case '+':
    case '-':
    case '/':
    case '*':
    case 'x':
    case 'X':
      if (!parse_number(&s, &v)) alert_numNoLine(435, opt.gspec);
      if (c == '+')
        acc += v;
      else if (c == '-')
        acc -= v;
      else if (c == '/') {
        if (!v) alert_numNoLine(435, opt.gspec);
        acc /= v;
      } else
        acc *= v;
      continue;
    default:
      alert_numNoLine(435, opt.gspec);
    }
  }
  return acc;
}

const char *class_name(const link_psect *p) {
  return p->ps_class ? p->ps_class->name : "";
}

void newseg(const link_segment &tmpl, link_symbol *ps) {
  link_segment s = tmpl;
  s.sg_serial = ++sym_serial;
  s.sg_class = ps && ps->ps ? class_name(ps->ps) : "";
  // A name already in use gets the serial added: another segment named text with serial 57 becomes
  // text%57.
  for (const link_segment &o : segments)
    if (!strcmp(o.sg_name, s.sg_name)) {
      s.sg_name = cache_sprintf("%s%%%u", s.sg_name, s.sg_serial);
      break;
    }
  if (opt.trace >= 1)
    fprintf(stderr, "newseg: %s %X/%X delta %u\n", s.sg_name, s.sg_load, s.sg_size, s.sg_delta);
  segments.push_back(s);
}

static void widen_class(link_psect *p) {
  if (!p->ps_base || !p->ps_class) return;
  link_psect *c = p->ps_class->ps;
  uint32_t lo = p->ps_link, end = p->ps_link + p->ps_base;
  // A low bound above the high one marks a class with no extent yet, so its first psect sets both.
  // The high bound is exclusive.
  if (c->ps_bound_lo > c->ps_bound_hi) {
    c->ps_bound_lo = lo;
    c->ps_bound_hi = end;
  } else {
    c->ps_bound_lo = std::min(c->ps_bound_lo, lo);
    c->ps_bound_hi = std::max(c->ps_bound_hi, end);
  }
}

void make_segments(link_symbol *ps) {
  for_chain(ps, [](link_symbol *s) {
    link_psect *p = s->ps;
    if (p->segmented || p->ps_state == 0) return;
    widen_class(p);
    p->segmented = true;
    p->ps_state = 3;
    uint32_t size = bytes_of(p);
    // A psect joins the segment it directly follows if space, class and delta match: load 0x140
    // continues a segment at 0x100 of size 0x40. It then shares that segment's selector. The
    // return ends the work on this psect, not the walk.
    for (link_segment &g : segments)
      if (g.sg_space == p->ps_space && !strcmp(g.sg_class, class_name(p)) &&
          g.sg_delta == ps_delta(p) && g.sg_load + g.sg_size == p->ps_load) {
        g.sg_size += size;
        p->ps_selector = g.sg_selector;
        return;
      }
    link_segment t = {};
    t.sg_size = size;
    t.sg_load = p->ps_load;
    t.sg_link = p->ps_link;
    t.sg_name = s->name;
    t.sg_selector = p->ps_selector
                        ? p->ps_selector
                        : selector_of((uint32_t)segments.size(), p, p->ps_load, p->ps_link);
    t.sg_space = p->ps_space;
    t.sg_delta = (uint8_t)ps_delta(p);
    newseg(t, s);
    p->ps_selector = segments.back().sg_selector;
  });
}

namespace {

bool place_in_class(link_symbol *cls, link_symbol *ps, uint32_t lo, uint32_t *link_out,
                    uint32_t *load_out, bool forced_top) {
  link_psect *p = rec(ps);
  link_symbol *own = p->ps_class;
  // alloc_chain searches by ps_class, so the psect is lent to cls for the search and handed back
  // afterwards. A new segment for it is made in between and so carries the name of cls.
  p->ps_class = cls;
  bool ok = alloc_chain(master, ps, lo, 0xFFFFFFFF, forced_top);
  if (ok) {
    make_segments(ps);
    *link_out = p->ps_link / ps_delta(p);
    *load_out = p->ps_load / ps_delta(p);
  } else if (p->ps_base) {
    alert_numNoLine(1346, p->ps_base / ps_delta(p), ps->name, cls->name, (unsigned long)largest);
    if (p->ps_space == 0 && opt.acfsm) alert_numOnceNoLine(opt.acfsm);
    // Keeps defcat from reporting the same psect again with 526.
    ps->marks |= MK_REPORTED;
  }
  p->ps_class = own;
  return ok;
}

void segment_for(link_symbol *ps, uint32_t len_bytes) {
  link_psect *p = rec(ps);
  // Catenated psects share a segment when the last segment, rounded up to the alignment, ends at
  // load_cur. One at 0x100 of size 0x13 with alignment 4 ends at 0x114, and its new size counts
  // the gap.
  if (link_kind == K_CATENATE && load_kind == K_CATENATE && !segments.empty()) {
    link_segment &g = segments.back();
    if (round_up(g.sg_size, p->ps_reloc) + g.sg_load == load_cur) {
      g.sg_size = round_up(g.sg_size, p->ps_reloc) + len_bytes;
      if (opt.trace >= 1)
        fprintf(stderr, "Extend seg: %s to %X/%X\n", g.sg_name, g.sg_size, ps_delta(p));
      p->ps_selector = g.sg_selector;
      return;
    }
  }
  link_segment t = {};
  t.sg_size = len_bytes;
  t.sg_load = load_cur;
  t.sg_link = link_cur;
  t.sg_name = ps->name;
  t.sg_selector = p->ps_selector ? p->ps_selector
                                 : selector_of((uint32_t)segments.size(), p, load_cur, link_cur);
  t.sg_space = p->ps_space;
  t.sg_delta = (uint8_t)ps_delta(p);
  newseg(t, ps);
  p->ps_selector = segments.back().sg_selector;
}

// A change of scale restarts the link cursor from the load cursor; the
// psect's alignment rounds both cursors up.
void align_cursors(link_psect *p) {
  if (p->ps_scale != cur_scale) {
    // With load_cur 0x20, a change to scale 8 sets link_cur to 0x100.
    link_cur = p->ps_scale * load_cur;
    cur_scale = p->ps_scale;
  }
  if (p->ps_reloc > 1) {
    link_cur = round_up(link_cur, p->ps_scale * p->ps_reloc);
    if (!(p->ps_sym->flags & SY_BIGSEG)) load_cur = round_up(load_cur, p->ps_reloc);
  }
}

void take_load_range(link_psect *p) {
  // Removes the placed bytes from master so that later class placement does not hand them out
  // again. Outside delta mode, delta 2, load 0x200 and 0x40 bytes take units 0x100 up to 0x120.
  uint32_t d = opt.delta_mode ? 1 : ps_delta(p);
  subrange(master, p->ps_load / d, (p->ps_load + bytes_of(p)) / d, p->ps_ldspace);
}

// One parsed -P specification.
struct Spec {
  link_symbol *target;              // psect or class
  std::vector<link_symbol *> extra; // "+name" psects
  bool has_link = false;
  uint32_t link_num = 0;
  link_symbol *link_ref = nullptr; // class or psect after "="
  bool has_min = false;
  uint32_t min = 0;
  bool has_load = false;
  uint32_t load_num = 0;
  link_symbol *load_ref = nullptr;
  uint32_t load_align = 0;
};

bool pspec_end(char c) {
  return !c || strchr("%+,/=", c);
}

link_symbol *name_ref(const char **pp) {
  const char *p = *pp;
  while (*p && !strchr("%+,/=", *p))
    p++;
  const char *name = cache_strn(*pp, (size_t)(p - *pp));
  *pp = p;
  // Classes are tried first here, while the name that opens a specification is tried as a psect
  // first.
  link_symbol *s = sym_lookup(name, SY_CLASS);
  if (!s) s = sym_lookup(name, SY_PSECT);
  if (!s) alert_numNoLine(450, name);
  return s;
}

void check_psect(link_symbol *s) {
  if (s->flags & SY_ABS) alert_numNoLine(492, s->name);
  if (sym_isPsect(s) && s->ps->ps_state != 0) alert_numNoLine(493, s->name);
}

bool downward;
uint32_t prev_len;

// Settles the link address, then the load address, which may follow from it, and moves both
// cursors past the psect. When place_in_class succeeds, the segment is made and the range taken
// there; otherwise both are done here.
void apply_psect(link_symbol *ps, Spec &sp, Kind lk, Kind ldk) {
  link_psect *p = rec(ps);
  uint32_t d = ps_delta(p), sc = p->ps_scale;
  uint32_t len = ceil_div(bytes_of(p), d);
  p->ps_withtotal = p->ps_base;
  for (link_symbol *m : p->ps_with)
    p->ps_withtotal += m->ps->ps_base;
  bool placed_in_class = false;
  uint32_t min_b = sp.min * d;
  if (lk == K_INCLASS) {
    link_symbol *cls = sp.link_ref;
    if (p->ps_base && !cls->ps->ps_rangespec) alert_numNoLine(1315, ps->name);
    if (link_cur < min_b * sc) link_cur = min_b * sc;
    uint32_t lo, ld;
    if (place_in_class(cls, ps, min_b, &lo, &ld, downward)) {
      placed_in_class = true;
      link_cur = p->ps_link;
      if (ldk == K_INCLASS && !sp.load_ref) load_cur = p->ps_load;
    }
  } else if (lk == K_AFTER) {
    link_psect *o = sp.link_ref->ps;
    // Starts past the end of the named psect, or at the minimum if that is higher, so the named
    // psect needs its address before this one.
    link_cur = std::max(min_b * sc, o->ps_link + o->ps_base);
    link_cur = round_up(link_cur, sc * std::max(p->ps_reloc, 1u));
    if (ldk == K_AFTER && !sp.load_ref) sp.load_ref = sp.link_ref;
  }
  if (!(ps->flags & SY_BIGSEG) && p->ps_reloc > 1 && link_cur % (sc * p->ps_reloc))
    alert_numNoLine(455, ps->name, sc * p->ps_reloc);
  // The cursor stands at the end of the psect placed before, so going down takes off its length
  // and this one's. From 0x1000, sizes 0x40 and 0x20 land at 0xFC0 and then at 0x1000 - 0x20 -
  // 0x40 = 0xFA0.
  if (downward && lk != K_INCLASS) link_cur -= len * d + prev_len;
  if (!placed_in_class) p->ps_link = link_cur;
  // The load side.
  if (sp.load_ref && sym_isClass(sp.load_ref) && sp.load_ref->ps->ps_rangespec) {
    if (!p->ps_with.empty()) alert_numNoLine(495);
    // The load address comes from that class's space.
    if (sp.load_ref->ps->ps_space) p->ps_ldspace = sp.load_ref->ps->ps_space;
    uint32_t lo, ld;
    // place_in_class may overwrite ps_link with the range's link address, but here the class
    // decides the load side alone, so the link address found above is put back.
    uint32_t keep_link = p->ps_link;
    if (place_in_class(sp.load_ref, ps, min_b, &lo, &ld, downward)) {
      placed_in_class = true;
      load_cur = p->ps_load;
      p->ps_link = keep_link;
    }
  } else if (sp.load_ref && sym_isPsect(sp.load_ref)) {
    link_psect *o = sp.load_ref->ps;
    load_cur = std::max(min_b, o->ps_load + bytes_of(o));
    load_cur = round_up(load_cur, p->ps_reloc);
  } else if (ldk == K_ASLINK) {
    load_cur = ceil_div(link_cur, sc);
  }
  if (!(ps->flags & SY_BIGSEG) && p->ps_reloc > 1 && load_cur % p->ps_reloc)
    alert_numNoLine(456, ps->name, p->ps_reloc);
  if (downward && lk != K_INCLASS && ldk != K_ASLINK && !sp.load_ref) load_cur = p->ps_link / sc;
  if (lk == K_LINKLOAD) p->ps_link = load_cur * sc;
  if (!placed_in_class) {
    p->ps_load = load_cur;
    segment_for(ps, len * d);
    p->ps_state = 1;
  }
  if (opt.trace >= 1)
    fprintf(stderr, "%s: %s: %X/%X (%X)\n", ps->name, kind_names[lk], p->ps_link / sc,
            p->ps_load / sc, len);
  load_cur = p->ps_load + len * d;
  link_cur = p->ps_link + sc * bytes_of(p);
  prev_len = downward ? len * d : 0;
  if (!placed_in_class) take_load_range(p);
  (void)prev_len;
}

void apply_class(link_symbol *cls, Spec &sp, Kind lk, Kind ldk) {
  link_psect *c = rec(cls);
  if (opt.trace >= 1) fprintf(stderr, "CLASS %s\n", cls->name);
  uint32_t cd = ps_delta(c);
  // Members are taken in psect_list order, skipping those already placed and those that live
  // inside another psect.
  for (link_psect *p : psect_list) {
    link_symbol *ps = p->ps_sym;
    if (!sym_isPsect(ps) || p->ps_class != cls || p->ps_state != 0 || ps->psect) continue;
    uint32_t sc = p->ps_scale;
    uint32_t B = round_up(bytes_of(p), p->ps_reloc);
    bool placed = false;
    if (lk == K_CATENATE) {
      link_cur = round_up(link_cur, sc * std::max(p->ps_reloc, 1u));
      p->ps_link = link_cur;
    } else if (lk == K_INCLASS && sp.link_ref->ps->ps_rangespec) {
      uint32_t lo, ld;
      placed = place_in_class(sp.link_ref, ps, 0, &lo, &ld, false);
    } else {
      p->ps_link = link_cur;
    }
    if (!(ps->flags & SY_BIGSEG) && p->ps_reloc > 1 && p->ps_link % (sc * p->ps_reloc))
      alert_numNoLine(455, ps->name, sc * p->ps_reloc);
    if (!placed) {
      if (!(ps->flags & SY_BIGSEG)) load_cur = round_up(load_cur, p->ps_reloc);
      if (link_kind == K_CATENATE && load_kind == K_CATENATE && !segments.empty() &&
          round_up(segments.back().sg_size, p->ps_reloc) + segments.back().sg_load == load_cur) {
        link_segment &g = segments.back();
        g.sg_size = round_up(g.sg_size, p->ps_reloc) + cd * B;
        p->ps_selector = g.sg_selector;
      } else {
        link_segment t = {};
        t.sg_size = cd * B;
        t.sg_load = load_cur;
        t.sg_link = link_cur;
        t.sg_name = ps->name;
        t.sg_selector = p->ps_selector
                            ? p->ps_selector
                            : selector_of((uint32_t)segments.size(), p, load_cur, link_cur);
        t.sg_space = c->ps_space;
        t.sg_delta = (uint8_t)cd;
        newseg(t, ps);
        p->ps_selector = segments.back().sg_selector;
      }
      p->ps_load = load_cur;
      load_cur += B;
      p->ps_state = 1;
      take_load_range(p);
    }
    // Each psect of the class gets its own link address.
    if (lk != K_CATENATE && lk != K_INCLASS)
      link_cur += sc * B;
    else if (lk == K_CATENATE)
      link_cur += sc * B;
  }
  // place_remaining passes over a class whose state is set.
  if (c->ps_state == 0) c->ps_state = 1;
  (void)ldk;
}

// Reads and applies every specification of one -P option.
void apply_pspec(const char *option) {
  // An option reads as a name, further names after plus signs, "=" link, "+" minimum and "/" load,
  // with commas between specifications. Cursors and kinds carry on from one specification, and one
  // option, to the next; the downward direction ends with the option.
  downward = false;
  prev_len = 0;
  const char *p = option;
  while (*p) {
    Spec sp;
    const char *q = p;
    while (!pspec_end(*q))
      q++;
    const char *name = cache_strn(p, (size_t)(q - p));
    p = q;
    link_symbol *t = sym_lookup(name, SY_PSECT);
    if (!t) t = sym_lookup(name, SY_CLASS);
    if (!t) alert_numNoLine(450, name);
    if (sym_isPsect(t)) check_psect(t);
    sp.target = t;
    // A plus before a letter or underscore adds a psect; before anything else it opens a minimum,
    // read by read_min.
    while (*p == '+' && (isalpha((unsigned char)p[1]) || p[1] == '_')) {
      p++;
      q = p;
      while (!pspec_end(*q))
        q++;
      const char *xn = cache_strn(p, (size_t)(q - p));
      p = q;
      link_symbol *x = sym_lookup(xn, SY_PSECT);
      if (!x) alert_numNoLine(450, xn);
      check_psect(x);
      sp.extra.push_back(x);
    }
    link_psect *tp = rec(t);
    // The scale switch and alignment come before the addresses.
    align_cursors(tp);
    // Where the load cursor stood before this specification. A "/" without an address of its own
    // continues from here, even after a "%" on the link side moved load_cur.
    uint32_t saved_load = load_cur;
    uint32_t d = ps_delta(tp);
    bool link_dot = false;
    if (*p == '=') {
      p++;
      if (*p == '-') {
        downward = true;
        p++;
      }
      if (isdigit((unsigned char)*p)) {
        uint32_t v;
        if (!parse_number(&p, &v)) alert_numNoLine(451);
        link_kind = load_kind = K_EXPLICIT;
        // Numbers count in units of the psect's delta: 0x100 at delta 2 is byte 0x200, and the
        // link side is scaled on top. A plain address sets both cursors; a "/" part may still
        // change the load.
        link_cur = v * d * tp->ps_scale;
        load_cur = v * d;
        saved_load = load_cur;
      } else if (*p == '.') {
        p++;
        link_kind = K_LINKLOAD;
        link_dot = true;
      } else {
        link_symbol *r = name_ref(&p);
        sp.link_ref = r;
        link_kind = sym_isClass(r) ? K_INCLASS : K_AFTER;
      }
    } else if (*p == '%') {
      p++;
      uint32_t n;
      if (!parse_number(&p, &n)) alert_numNoLine(453);
      uint32_t a = n * d;
      // n need not be a power of two, hence the division: link_cur 0x123 with n 0x100 at delta 1
      // becomes 0x200. An n of 0 leaves the cursor alone.
      if (a) link_cur = ((link_cur + a - 1) / a) * a;
      load_cur = link_cur;
      link_kind = load_kind = K_CATENATE;
    }
    bool load_part = false;
    auto read_min = [&](bool after_load) {
      if (*p == '+' && !isalpha((unsigned char)p[1]) && p[1] != '_') {
        p++;
        uint32_t v;
        if (!parse_number(&p, &v)) alert_numNoLine(452);
        sp.min = v;
        sp.has_min = true;
        uint32_t mb = v * d;
        if (after_load) {
          if (load_cur < mb) load_cur = mb;
        } else if (link_cur < mb * tp->ps_scale) {
          link_cur = mb * tp->ps_scale;
          // The minimum carries over to the load side unless a load part follows to settle it.
          if (*p != '/') load_cur = mb;
        }
      }
    };
    read_min(false);
    if (*p == '/') {
      p++;
      load_part = true;
      t->marks |= MK_PLACED_LOAD;
      if (isdigit((unsigned char)*p)) {
        uint32_t v;
        if (parse_number(&p, &v)) {
          load_cur = v * d;
          load_kind = K_EXPLICIT;
        } else {
          load_cur = saved_load;
          load_kind = K_CATENATE;
        }
      } else if (*p == '%') {
        p++;
        uint32_t n;
        if (!parse_number(&p, &n)) alert_numNoLine(453);
        uint32_t a = n * d;
        load_cur = a ? ((saved_load + a - 1) / a) * a : saved_load;
        load_kind = K_CATENATE;
      } else if (*p == '.') {
        p++;
        // Link taken from load and load taken from link at once would leave neither with an
        // address.
        if (link_dot) alert_numNoLine(454);
        t->marks &= ~MK_PLACED_LOAD;
        load_kind = K_ASLINK;
      } else if (*p && *p != ',' && *p != '+') {
        link_symbol *r = name_ref(&p);
        sp.load_ref = r;
        load_kind = sym_isClass(r) ? K_INCLASS : K_AFTER;
      } else {
        load_cur = saved_load;
        load_kind = K_CATENATE;
      }
      read_min(true);
    }
    (void)load_part;
    if (*p && *p != ',') alert_numNoLine(494, option, p);
    // An InClass kind carried over from an earlier specification keeps
    // that specification's class.
    static link_symbol *link_class_ref, *load_class_ref;
    if (sp.link_ref && sym_isClass(sp.link_ref)) link_class_ref = sp.link_ref;
    if (sp.load_ref && sym_isClass(sp.load_ref)) load_class_ref = sp.load_ref;
    if (link_kind == K_INCLASS && !sp.link_ref) sp.link_ref = link_class_ref;
    if (link_kind == K_INCLASS && !sp.link_ref) link_kind = K_CATENATE;
    if (load_kind == K_INCLASS && !sp.load_ref) sp.load_ref = load_class_ref;
    if (sym_isClass(t)) {
      apply_class(t, sp, link_kind, load_kind);
      if (link_kind == K_EXPLICIT) link_kind = K_CATENATE;
      if (load_kind == K_EXPLICIT) load_kind = K_CATENATE;
    } else {
      apply_psect(t, sp, link_kind, load_kind);
      // "+name" psects follow inside the first.
      for (link_symbol *x : sp.extra) {
        // Extra psects become parts of the first, with ps_link as the offset inside it. An extra
        // of 0x10 bytes after a first psect of 0x40 gets offset 0x40, and the first grows to 0x50.
        // Setting psect makes the later allocation loops pass over the extra.
        x->ps->ps_link = tp->ps_base;
        tp->ps_base += x->ps->ps_base;
        x->psect = t;
        x->ps->ps_state = 1;
      }
      if (link_kind == K_EXPLICIT || link_kind == K_AFTER) link_kind = K_CATENATE;
      if (load_kind == K_EXPLICIT || load_kind == K_AFTER) load_kind = K_CATENATE;
    }
    if (*p == ',') p++;
  }
}

void layout_commons(bool &any) {
  std::vector<link_psect *> started;
  for (uint32_t i = 0; i < SYM_SLOTS; i++) {
    link_symbol *s = sym_slot(i);
    if (!s || (s->flags & SY_KIND) || sym_type(s) != T_COMM || !s->psect || !s->psect->ps) continue;
    link_symbol *ps = s->psect;
    link_psect *p = ps->ps;
    // A common symbol's value holds its size until this point, so it is read before the address
    // replaces it.
    uint32_t A = p->ps_reloc, size = s->value;
    bool big = ps->flags & SY_BIGSEG;
    if (A && !big && std::find(started.begin(), started.end(), p) == started.end()) {
      started.push_back(p);
      p->ps_base = round_up(p->ps_base, A);
    }
    // Small commons align to their own size: with A 4, sizes 1, 4 and 2 get offsets 0, 4 and 8.
    // The division is needed because a size may not be a power of two.
    uint32_t a = std::min(A, size);
    if (!big && a) p->ps_common = ((p->ps_common + a - 1) / a) * a;
    s->value = p->ps_base + p->ps_common;
    p->ps_common += size;
    // Left in ps_size for the fold_sizes call in alloc_psects to bring into ps_base.
    p->ps_size = p->ps_common;
    s->flags = (s->flags & ~SY_TYPE) | T_PLAIN | SY_GLOBAL;
    any = true;
  }
}

void merge_locals(void) {
  for (size_t i = 0; i < psect_list.size(); i++) {
    link_psect *p = psect_list[i];
    if (!p->ps_delta) p->ps_delta = 1;
    uint32_t lim = space_limit(p->ps_space);
    if (lim && (!p->ps_limit || lim < p->ps_limit)) p->ps_limit = lim;
    link_symbol *s = p->ps_sym;
    if (!sym_isPsect(s) || (s->flags & SY_GLOBAL) || (s->flags & SY_MERGED) || s->psect) continue;
    if (p->ps_class && (p->ps_class->flags & SY_RANGED)) continue;
    link_symbol *into = nullptr;
    // First fit among the merged psects so far. With maxsize 0x100, a psect of 0x50 does not join
    // one of 0xC0, since 0x110 would pass the limit, and starts a new one if no other takes it.
    for (link_symbol *m : merged_psects) {
      link_psect *mp = m->ps;
      if (strcmp(m->name, s->name) || mp->ps_class != p->ps_class ||
          mp->ps_maxsize != p->ps_maxsize || mp->ps_reloc != p->ps_reloc ||
          (uint64_t)mp->ps_base + p->ps_base > mp->ps_maxsize)
        continue;
      into = m;
      break;
    }
    if (into) {
      // Until the merged psect has an address, ps_link is the offset inside it, so it is read
      // before the base grows.
      p->ps_link = into->ps->ps_base;
      into->ps->ps_base += p->ps_base;
      s->psect = into;
      p->ps_state = 1;
      continue;
    }
    // A new merged psect takes over this record; the local keeps a record
    // of its own holding its offset (0) inside the merged one.
    link_symbol *m = new link_symbol(*s);
    m->flags = (s->flags & ~SY_KIND) | SY_PSECT | SY_MERGED;
    m->serial = ++sym_serial;
    m->psect = nullptr;
    p->ps_sym = m;
    // p stays in psect_list and now stands for the merged psect. own is not added to the list, so
    // walks over psect_list count these bytes once.
    link_psect *own = new link_psect(*p);
    own->ps_sym = s;
    own->ps_link = 0;
    own->ps_state = 1;
    own->ps_with.clear();
    s->ps = own;
    s->psect = m;
    merged_psects.push_back(m);
  }
}

// Order matters because a placed psect is not moved later. Those placed by -P come first, since
// their members are tied to them; then higher spaces, classes of smaller capacity, non-members,
// owners of with-lists and larger totals. The serial settles ties, newest first.
int alloc_order(link_psect *a, link_psect *b) {
  auto key = [](link_psect *p) { return p->ps_state == 1 ? 0 : 1; };
  if (key(a) != key(b)) return key(a) - key(b);
  if (a->ps_space != b->ps_space) return a->ps_space > b->ps_space ? -1 : 1;
  if (a->ps_class && b->ps_class && a->ps_class->ps->ps_capacity != b->ps_class->ps->ps_capacity)
    return a->ps_class->ps->ps_capacity < b->ps_class->ps->ps_capacity ? -1 : 1;
  if (a->ps_member != b->ps_member) return a->ps_member ? 1 : -1;
  bool aw = !a->ps_with.empty(), bw = !b->ps_with.empty();
  if (aw != bw) return aw ? -1 : 1;
  if (a->ps_withtotal != b->ps_withtotal) return a->ps_withtotal > b->ps_withtotal ? -1 : 1;
  if (a->ps_with.size() != b->ps_with.size()) return a->ps_with.size() > b->ps_with.size() ? -1 : 1;
  if (a->ps_sym->serial != b->ps_sym->serial) return a->ps_sym->serial > b->ps_sym->serial ? -1 : 1;
  return 0;
}

} // namespace

void defcat(link_psect *p) {
  link_symbol *ps = p->ps_sym;
  if (p->ps_state != 0) alert_numNoLine(436, ps->name);
  // An absolute psect keeps its address and just has its range taken from master.
  if (!(ps->flags & SY_ABS)) {
    if (p->ps_base && !(ps->marks & MK_REPORTED) && sym_isPsect(ps))
      alert_numNoLine(526, ps->name, sym_modname(ps));
    align_cursors(p);
    p->ps_link = link_cur;
    p->ps_load = load_cur;
    if (opt.trace >= 1)
      fprintf(stderr, "%s: DefCat: %X/%X (%X)\n", ps->name, link_cur, load_cur, p->ps_base);
    link_cur += p->ps_base;
    load_cur += bytes_of(p);
  }
  p->ps_state = 1;
  take_load_range(p);
  // A catenated record takes a segment too, so that the overlap check sees
  // it over what the classes placed.
  if (!(ps->flags & SY_ABS) && p->ps_base) make_segments(ps);
}

void alloc_psects(void) {
  bool added = callgraph();
  if (opt.avmap) read_avmap(first_machine ? first_machine : "", opt.avmap);
  bool commons = false;
  layout_commons(commons);
  if (commons || added) fold_sizes();
  merge_locals();
  build_master_list();
  for (link_psect *p : psect_list)
    if (p->ps_sym->flags & SY_BOUNDED)
      subrange(master, p->ps_bound_lo, p->ps_bound_hi, p->ps_space);
  link_cur = load_cur = 0;
  cur_scale = 1;
  if (!opt.reloc_out)
    for (const char *spec : opt.pspecs)
      apply_pspec(spec);
  std::vector<link_psect *> alloc;
  for (link_psect *p : psect_list) {
    link_symbol *s = p->ps_sym;
    if ((s->flags & SY_ABS) || sym_isClass(s) || s->psect) continue;
    bool ranged = p->ps_class && (p->ps_class->flags & SY_RANGED);
    // A psect with members goes in even when -P already placed it, because its members still need
    // addresses. One without members goes in if it is unplaced and its class has ranges.
    if ((p->ps_with.empty() && p->ps_state == 0 && ranged) ||
        (!p->ps_with.empty() && p->ps_state != 3)) {
      if (opt.trace >= 1) fprintf(stderr, "Add_alloc: %s %X\n", s->name, p->ps_base);
      alloc.push_back(p);
    }
  }
  // The totals are worked out before the sort, which compares ps_withtotal.
  for (link_psect *p : alloc)
    withtotal(p->ps_sym);
  std::stable_sort(alloc.begin(), alloc.end(),
                   [](link_psect *a, link_psect *b) { return alloc_order(a, b) < 0; });
  for (link_psect *p : alloc) {
    // The list was made before placement began, so a psect may since have been placed as a member
    // of an earlier chain.
    if (!(p->ps_state == 0 || (!p->ps_with.empty() && p->ps_state != 3))) continue;
    link_symbol *ps = p->ps_sym;
    if (alloc_chain(master, ps, 0, 0xFFFFFFFF, false)) {
      make_segments(ps);
    } else {
      alert_numNoLine(1347, p->ps_base / ps_delta(p), p->ps_withtotal / ps_delta(p), ps->name,
                      p->ps_class ? p->ps_class->name : "", (unsigned long)largest);
      if (p->ps_space == 0 && opt.acfsm) alert_numOnceNoLine(opt.acfsm);
      ps->marks |= MK_REPORTED;
    }
  }
  place_results();
}

// Default catenation of a record still unplaced (the results pass calls
// it for each record in list order).
void place_remaining(link_psect *p) {
  if (p->ps_state != 0) return;
  link_symbol *s = p->ps_sym;
  if ((s->flags & SY_ABS) && (s->flags & SY_BOUNDED)) {
    p->ps_link = p->ps_load = p->ps_bound_lo;
    p->ps_base = p->ps_bound_hi;
    p->ps_size = p->ps_bound_hi - p->ps_bound_lo;
    p->ps_state = 1;
    return;
  }
  if (s->flags & SY_NOTE) return;
  if (sym_isClass(s)) {
    // A class brings in its unplaced psects together at this point; those inside another psect are
    // left to their container.
    for (link_psect *q : psect_list)
      if (sym_isPsect(q->ps_sym) && q->ps_class == s && q->ps_state == 0 && !q->ps_sym->psect)
        defcat(q);
    p->ps_state = 1;
    return;
  }
  defcat(p);
}
