// CMF input (see cmfin.h).
#include "cmfin.h"

#include <unistd.h>

#include <cstring>

#include "cmf.h"
#include "conv.h"
#include "dbtrace.h"
#include "fileid.h"
#include "model.h"
#include "sdb.h"
#include "strcache.h"
#include "vector.h"

namespace {

// 1-based position of the last segment (the fake absolute one, standing
// first, skipped) of that space whose load range holds the byte address.
uint32_t segmentByLoad(uint32_t space, uint64_t load) {
  // With the fake segment at position 1 the search ends at 2. It runs from the highest position
  // down, so where load ranges overlap the segment added last wins.
  uint32_t first = qvcv_opt.fake_abs_segment ? 2 : 1;
  for (uint32_t i = segment_count(); i >= first && i > 0; i--) {
    qvcv_segment *s = segment_at(i);
    // Subtracting after the >= test avoids overflow in load + size. A segment at 0x100 of size
    // 0x10 holds 0x10F but not 0x110, and one of size 0 holds nothing.
    if (s->seg_space == space && load >= s->seg_load && load - s->seg_load < s->seg_size) return i;
  }
  return 0;
}

bool isRangeName(const char *n) {
  // The length test keeps n[2] from being the terminator, which strchr would match, and leaves at
  // least one character after the prefix. "__LOG..." would otherwise pass as an "__L" name.
  return strlen(n) >= 4 && n[0] == '_' && n[1] == '_' && strchr("BHIL", n[2]) &&
         strncmp(n, "__LOG", 5) != 0;
}

// A range symbol whose psect exists (or whose companions add up to 0) is
// dropped: the psect record already says the same.
bool dropRangeSymbol(const cmf_symbol *s) {
  if (!isRangeName(s->name)) return false;
  const char *rest = s->name + 3;
  // For "__Btext" rest is "text", so the companions are "__Ltext" and "__Htext". If either is
  // absent the symbol stays.
  cmf_symbol *lo = cmf_find_symbol(cache_sprintf("__L%s", rest));
  cmf_symbol *hi = cmf_find_symbol(cache_sprintf("__H%s", rest));
  if (!lo || !hi) return false;
  return find_psect(rest) || lo->value + hi->value == 0;
}

} // namespace

bool qvcv_cmf_identify(FILE *in) {
  return cmf_isCMF(in);
}

// The order of the stages matters: symbols look up psects and segments, splits link psects,
// labelled absolute data flags symbols already added, and lines need both psects and the finished
// segment list.
bool process_cmf_segments(FILE *in, const char *file_name) {
  // The CMF module closes the stream it reads: give it a stream of its own.
  rewind(in);
  // A dup'ed descriptor shares its file offset with the first one, so the rewind also places the
  // new stream at the start.
  int fd = dup(fileno(in));
  FILE *own = fd >= 0 ? fdopen(fd, "r") : nullptr;
  if (!own) return false;
  if (!cmf_read(own, file_name)) return false;

  Vector *v = cmf_get_psects();
  for (uint32_t i = 0; i < vec_size(v); i++) {
    auto *p = static_cast<cmf_psect *>(vec_elementAt(v, i));
    qvcv_psect *ps = qvcv_add_psect(p->name, p->space, p->delta);
    ps->ps_reloc = p->reloc;
    if (strcmp(p->cls, "-") == 0) ps->ps_flags |= PDB_WRITE;
    module_index(p->object);
    qvcv_add_psect_range(ps, p->link, p->link + p->length, p->load, cache_string(p->object));
  }
  vec_destroy(v);

  DB_TRACEF("process_cmf_segments");
  v = cmf_get_segments();
  for (uint32_t i = 0; i < vec_size(v); i++) {
    auto *c = static_cast<cmf_segment *>(vec_elementAt(v, i));
    qvcv_segment seg{};
    seg.seg_number = segment_count() + 1;
    // Link address and size are counted in units of delta and become bytes here, while the load
    // address is taken as it is. With delta 2, link 0x100 and size 0x20 give 0x200 and 0x40.
    seg.seg_link = uint64_t(c->delta) * c->link;
    seg.seg_load = c->fileaddr;
    seg.seg_size = uint64_t(c->delta) * c->size;
    seg.seg_delta = c->delta;
    seg.seg_space = c->space;
    seg.seg_name = c->name;
    add_segment(&seg);
  }
  vec_destroy(v);

  v = cmf_get_symbols();
  for (uint32_t i = 0; i < vec_size(v); i++) {
    auto *c = static_cast<cmf_symbol *>(vec_elementAt(v, i));
    if (dropRangeSymbol(c)) continue;
    qvcv_symbol s{};
    s.sym_value = c->value;
    s.sym_load = c->value + uint64_t(c->loadadj);
    s.sym_space = c->space;
    s.sym_name = c->name;
    s.sym_module = module_index(c->object);
    bool isAbs = strcmp(c->cls, "ABS") == 0;
    if (isAbs) s.sym_flags |= SYM_ABS;
    qvcv_psect *ps = nullptr;
    if (!isAbs && strcmp(c->cls, "-") != 0) ps = find_psect(c->psect);
    if (ps) {
      s.sym_psect = ps;
      // Only the value is scaled to psect units; sym_load keeps the byte address that
      // segmentByLoad needs. Value 0x200 with delta 2 becomes 0x100.
      if (ps->ps_delta) s.sym_value /= ps->ps_delta;
    } else if (!cmf_find_dabs(c->name)) {
      s.sym_segment = qvcv_opt.fake_abs_segment;
      add_symbol(&s);
      continue;
    }
    s.sym_segment = segmentByLoad(s.sym_space, s.sym_load);
    add_symbol(&s);
  }
  vec_destroy(v);

  v = cmf_get_splits();
  for (uint32_t i = 0; i < vec_size(v); i++) {
    auto *c = static_cast<cmf_split *>(vec_elementAt(v, i));
    qvcv_psect *parent = find_psect(c->parent), *child = find_psect(c->child);
    DB_ASSERT(parent != NULL);
    DB_ASSERT(child != NULL);
    if (!parent || !child) continue;
    // Inserts the child directly behind its parent, so a later split stands before earlier ones.
    // The parent's old successor must be copied before the parent's link is overwritten.
    child->ps_split_next = parent->ps_split_next;
    if (parent->ps_split_next) parent->ps_split_next->ps_split_prev = child;
    child->ps_split_prev = parent;
    parent->ps_split_next = child;
  }
  vec_destroy(v);

  v = cmf_get_dabs();
  unsigned unnamed = 0;
  for (uint32_t i = 0; i < vec_size(v); i++) {
    auto *c = static_cast<cmf_dabs *>(vec_elementAt(v, i));
    bool labelled = strcmp(c->label, "-") != 0;
    if (c->size && is_data_space(c->space)) {
      qvcv_segment seg{};
      seg.seg_number = segment_count() + 1;
      seg.seg_link = seg.seg_load = c->address;
      seg.seg_size = c->size;
      seg.seg_flags = PDB_WRITE | PDB_NOSPACE;
      seg.seg_delta = 1;
      seg.seg_space = c->space;
      seg.seg_fixed = 1;
      // The counter moves only for unlabelled entries that get a segment, so their names run
      // dabs$0, dabs$1 without gaps.
      seg.seg_name =
          labelled ? cache_sprintf("dabs$%s", c->label) : cache_sprintf("dabs$%u", unnamed++);
      add_segment(&seg);
    }
  }
  for (uint32_t i = 0; i < vec_size(v); i++) {
    auto *c = static_cast<cmf_dabs *>(vec_elementAt(v, i));
    if (strcmp(c->label, "-") == 0) continue;
    qvcv_symbol *s = find_symbol(c->label);
    DB_ASSERT(s != NULL);
    if (s) s->sym_flags |= SYM_DABS;
  }
  vec_destroy(v);

  map_data_list_to_segments();

  Vector *objects = cmf_get_line_objects();
  const char *lastFile = nullptr;
  for (uint32_t i = 0; i < vec_size(objects); i++) {
    auto *object = static_cast<const char *>(vec_elementAt(objects, i));
    Vector *lines = cmf_get_lines(object);
    module_index(object);
    sdb_sym *block = sdb_read(object);
    for (uint32_t k = 0; k < vec_size(lines); k++) {
      auto *c = static_cast<cmf_line *>(vec_elementAt(lines, k));
      qvcv_psect *ps = find_psect(c->psect);
      if (!ps || !is_code_space(ps->ps_space)) continue;
      // With an alignment of 2, address 0x101 adds no line record, but its file name is still
      // handled below.
      if (c->address % qvcv_code_alignment() == 0) {
        qvcv_line l{};
        l.ln_module = module_index(c->file);
        l.ln_low = c->address;
        l.ln_kind = 2;
        l.ln_line = c->line;
        l.ln_extra = uint64_t(reinterpret_cast<uintptr_t>(ps));
        // Line addresses are in psect units: 0x80 with delta 2 is looked up as byte 0x100.
        l.ln_segment = segmentByLoad(ps->ps_space, c->address * ps->ps_delta);
        add_line(&l);
      }
      const char *file = cache_string(c->file);
      // Comparing pointers relies on cache_string returning the same pointer for equal names.
      if (file != lastFile) {
        if (block->sdb_sclass == SC_ASMODULE) {
          sdb_new_filename(block, file, 0);
        } else if (fileid_is_asm(file)) {
          sdb_new_filename(sdb_read(file), file, 0);
        }
        lastFile = file;
      }
    }
    vec_destroy(lines);
  }
  vec_destroy(objects);
  return true;
}
