// Address ranges of functions, nested blocks and modules, and the address
// pieces of the locations of autos and parameters: the CMF file gives each
// function's code ranges, the model's lines the addresses of block and
// location lines.
#include <algorithm>
#include <vector>

#include "alert.h"
#include "cmf.h"
#include "conv.h"
#include "dbtrace.h"
#include "debug.h"
#include "memspace.h"
#include "model.h"
#include "sdb.h"
#include "strcache.h"

namespace {

uint32_t serialCounter = 1u << 24; // pieces get serials above those read

// Appends at the tail, so the list keeps the order of the calls, and keeps bl_range_count equal to
// its length. Both bounds are inclusive: low equal to high is a range of one address, and low
// above high trips the assertion.
void addRange(sdb_sym *b, uint32_t low, uint32_t high) {
  DB_ASSERT(!(low > high));
  auto *r = static_cast<qvcv_addr_range *>(xmalloc(sizeof(qvcv_addr_range)));
  *r = {low, high, nullptr};
  qvcv_addr_range **tail = &b->sdb_block.bl_ranges;
  while (*tail)
    tail = &(*tail)->next;
  *tail = r;
  b->sdb_block.bl_range_count++;
}

const qvcv_addr_range *lastRange(const qvcv_addr_range *r) {
  while (r && r->next)
    r = r->next;
  return r;
}

// Returns the node itself, so that callers can walk on through its next pointers. An address in a
// gap between ranges gives null, and the callers' loops then add nothing.
const qvcv_addr_range *holding(const qvcv_addr_range *r, uint64_t a) {
  for (; r; r = r->next)
    if (a >= r->low && a <= r->high) return r;
  return nullptr;
}

// The function's code ranges: from the CMF file, else from the model's
// symbols of its label and its "__end_of" label.
void functionRanges(sdb_sym *body) {
  const sdb_sym *fv = body->sdb_block.bl_func;
  if (!fv || !fv->sdb_name) return;
  qvcv_symbol *sym = find_symbol(fv->sdb_name);
  DB_ASSERT(sym != NULL);
  if (!sym) return;
  Vector *v = cmf_function_ranges(fv->sdb_name);
  // A lone 0-0 is the CMF reader's answer for an entry in no psect: no
  // ranges known.
  bool unknown = v && vec_size(v) == 1 && sym->sym_value != 0 &&
                 static_cast<cmf_range *>(vec_elementAt(v, 0))->hi == 0;
  for (uint32_t i = 0; v && !unknown && i < vec_size(v); i++) {
    auto *r = static_cast<cmf_range *>(vec_elementAt(v, i));
    // A reversed pair is dropped here because addRange asserts on it.
    if (r->lo <= r->hi) addRange(body, uint32_t(r->lo), uint32_t(r->hi));
  }
  cmf_free_ranges(v);
  // The label fallback is used only if the CMF file yielded no usable range.
  if (body->sdb_block.bl_range_count) return;
  // The end label lies one past the last address, hence the minus one: a function at 0x100 with
  // its end label at 0x120 gets 0x100 to 0x11F.
  qvcv_symbol *end = find_symbol(cache_sprintf("__end_of%s", fv->sdb_name));
  if (end && end->sym_value > sym->sym_value)
    addRange(body, uint32_t(sym->sym_value), uint32_t(end->sym_value - 1));
}

// Yields the fallback when there is no file name or the line has no address. Callers that must
// tell a real address from the fallback pass found.
uint64_t lineAddress(const char *file, uint32_t line, const qvcv_addr_range *within,
                     uint64_t fallback, int *found = nullptr) {
  uint64_t a = 0;
  int r = file ? find_line_address(file, line, &a, within) : 0;
  if (found) *found = r;
  return r ? a : fallback;
}

// Works from the outside in: a block's ranges must be final before its children are visited, since
// they are clipped against them.
void blockRanges(sdb_sym *b, const sdb_sym *func, unsigned depth) {
  if (depth > 1000) return;
  const qvcv_addr_range *fr = func->sdb_block.bl_ranges;
  if (!fr) return;
  auto &bl = b->sdb_block;
  if (!bl.bl_ranges) {
    uint64_t first = lineAddress(bl.bl_file, bl.bl_first_line, fr, fr->low);
    int found = 0;
    // The fallback of 0 is never used as an address: with found at 0, the loop below takes
    // everything from the first line's address to the function's end.
    uint64_t last = lineAddress(bl.bl_file, bl.bl_last_line, fr, 0, &found);
    const qvcv_addr_range *start = holding(fr, first);
    // With function ranges 0x100-0x1FF and 0x300-0x3FF, a block from 0x180 to 0x320 gets
    // 0x180-0x1FF and 0x300-0x320.
    for (const qvcv_addr_range *r = start; r; r = r->next) {
      bool isStart = r == start;
      if (found && last >= r->low && last <= r->high) {
        uint64_t lo = isStart ? first : r->low;
        if (lo <= last) addRange(b, uint32_t(lo), uint32_t(last));
        break;
      }
      addRange(b, isStart ? uint32_t(first) : r->low, r->high);
    }
  }
  // A nested block found from lines outside its parent keeps only what
  // lies inside the parent (debuggers expect a block within its parent).
  const sdb_sym *parent = b->sdb_parent;
  if (parent && parent->sdb_sclass == SC_BLOCK && bl.bl_ranges) {
    qvcv_addr_range *mine = bl.bl_ranges;
    // The old list is detached first, so that addRange builds the clipped one from empty. Without
    // any overlap the block ends up with no ranges, and so do the blocks nested in it.
    bl.bl_ranges = nullptr;
    bl.bl_range_count = 0;
    for (const qvcv_addr_range *r = mine; r; r = r->next)
      for (const qvcv_addr_range *p = parent->sdb_block.bl_ranges; p; p = p->next) {
        uint32_t lo = std::max(r->low, p->low), hi = std::min(r->high, p->high);
        if (lo <= hi) addRange(b, lo, hi);
      }
  }
  for (uint32_t i = 0; i < bl.bl_count; i++)
    if (bl.bl_syms[i]->sdb_sclass == SC_BLOCK) blockRanges(bl.bl_syms[i], func, depth + 1);
}

// Replaces a variable's locations by pieces with address bounds, one for each function range a
// location spans. A variable with fewer than two locations keeps its list as it is.
void autoRanges(sdb_sym *var, const sdb_sym *block, const sdb_sym *func) {
  Vector *locs = var->sdb_var.va_locations;
  if (!locs || vec_size(locs) < 2) return;
  std::vector<sdb_location *> v;
  for (uint32_t i = 0; i < vec_size(locs); i++)
    v.push_back(static_cast<sdb_location *>(vec_elementAt(locs, i)));
  if (qvcv_opt.dwarf_use_loclists == 0) {
    // One location: the first that is not a register.
    sdb_location *keep = nullptr;
    // The list is still in its original order here, not sorted by line. If every location is a
    // register, the variable is left with none.
    for (sdb_location *l : v)
      if (l->kind != LOC_REGISTER && !keep) keep = l;
    vec_removeAll(locs);
    if (keep) vec_add(locs, keep);
    return;
  }
  // Each location ends where its successor begins, so the order must be by line; the serial
  // settles locations that start on the same line.
  std::stable_sort(v.begin(), v.end(), [](const sdb_location *a, const sdb_location *b) {
    if (a->first_line != b->first_line) return a->first_line < b->first_line;
    return a->serial < b->serial;
  });
  const auto &fb = func->sdb_block;
  const qvcv_addr_range *fr = fb.bl_ranges;
  if (!fr) return;
  const qvcv_addr_range *fl = lastRange(fr);
  std::vector<sdb_location *> pieces;
  for (size_t i = 0; i < v.size(); i++) {
    sdb_location *l = v[i];
    uint64_t first;
    // A parameter's first location counts from the function's entry, whatever line it was recorded
    // at.
    if (i == 0 && var->sdb_sclass == SC_PARAM)
      first = fr->low;
    else if (l->first_line > fb.bl_first_line)
      first = lineAddress(l->file, l->first_line, fr, fr->low);
    else
      first = fr->low;
    uint64_t last;
    bool before = false;
    if (i + 1 < v.size()) {
      const sdb_location *n = v[i + 1];
      if (n->first_line <= fb.bl_first_line) {
        last = fr->low;
      } else {
        int found = 0;
        last = lineAddress(n->file, n->first_line, fr, fl->high, &found);
        // When set, last is the next location's first address and must be left out of this piece.
        // If the line was not found, last is the function's end and belongs to it.
        before = found != 0;
      }
    } else {
      uint32_t endLine = std::min(block->sdb_block.bl_last_line, fb.bl_last_line);
      // A scope that reaches the function's last line extends to the end of its code, not just to
      // the address of that line.
      last = endLine == fb.bl_last_line ? fl->high : lineAddress(l->file, endLine, fr, fl->high);
    }
    const qvcv_addr_range *start = holding(fr, first);
    for (const qvcv_addr_range *r = start; r; r = r->next) {
      bool isStart = r == start;
      uint64_t lo = isStart ? first : r->low, hi;
      if (last >= r->low && last <= r->high) {
        // The next location starts exactly at this later range, so nothing in the range belongs to
        // the current one.
        if (!isStart && r->low == last && before) break;
        // If the next location starts at 0x120, this piece ends at 0x11F; if this one starts at
        // 0x120 too, it gets no piece.
        hi = before ? last - 1 : last;
        if (hi >= lo) {
          auto *p = static_cast<sdb_location *>(xmalloc(sizeof(sdb_location)));
          *p = *l;
          p->low = uint32_t(lo);
          p->high = uint32_t(hi);
          p->serial = serialCounter++;
          pieces.push_back(p);
        }
        break;
      }
      auto *p = static_cast<sdb_location *>(xmalloc(sizeof(sdb_location)));
      *p = *l;
      p->low = uint32_t(lo);
      p->high = r->high;
      p->serial = serialCounter++;
      pieces.push_back(p);
    }
  }
  // The list is emptied only now because the pieces are copied from its entries.
  vec_removeAll(locs);
  for (sdb_location *p : pieces)
    vec_add(locs, p);
}

// Passes the directly enclosing block along, since its last line bounds a variable's final
// location.
void blockAutos(sdb_sym *b, const sdb_sym *func, unsigned depth) {
  if (depth > 1000) return;
  for (uint32_t i = 0; i < b->sdb_block.bl_count; i++) {
    sdb_sym *s = b->sdb_block.bl_syms[i];
    if (s->sdb_sclass == SC_AUTO || s->sdb_sclass == SC_PARAM)
      autoRanges(s, b, func);
    else if (s->sdb_sclass == SC_BLOCK)
      blockAutos(s, func, depth + 1);
  }
}

} // namespace

// The order within a function matters: its own ranges come first, as nested blocks and variables
// are both cut from them.
void sdb_calc_ranges(void) {
  DB_ENTER("sdb_calc_ranges", "%s", "");
  sdb_sym *g = sdb_global_block();
  for (uint32_t i = 0; g && i < g->sdb_block.bl_count; i++) {
    sdb_sym *mod = g->sdb_block.bl_syms[i];
    if (mod->sdb_sclass != SC_MODULE) continue;
    discrete_range *merged = nullptr;
    for (uint32_t k = 0; k < mod->sdb_block.bl_count; k++) {
      sdb_sym *body = mod->sdb_block.bl_syms[k];
      if (body->sdb_sclass != SC_FUNC || !body->sdb_block.bl_func) continue;
      // A function with a nonzero va_inline_base gets no ranges and adds none to its module.
      if (body->sdb_block.bl_func->sdb_var.va_inline_base) continue;
      functionRanges(body);
      for (const qvcv_addr_range *r = body->sdb_block.bl_ranges; r; r = r->next)
        add_paged_range(&merged, r->low, r->high, 0, 1);
      // Without ranges the nested blocks are skipped and the variables keep their locations
      // unchanged.
      if (!body->sdb_block.bl_ranges) continue;
      // The body's nested blocks (the body itself keeps the function's ranges).
      for (uint32_t j = 0; j < body->sdb_block.bl_count; j++)
        if (body->sdb_block.bl_syms[j]->sdb_sclass == SC_BLOCK)
          blockRanges(body->sdb_block.bl_syms[j], body, 0);
      blockAutos(body, body, 0);
    }
    mod->sdb_block.bl_ranges = nullptr;
    mod->sdb_block.bl_range_count = 0;
    // addRange copies the bounds into nodes of its own, so the merged list can be freed
    // afterwards.
    for (discrete_range *r = merged; r; r = r->next)
      addRange(mod, r->lo, r->hi);
    free_range_list(merged);
  }
  DB_EXIT("sdb_calc_ranges", "%s", "");
}
