// The converter's program model (see model.h).
#include "model.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "adt.h"
#include "alert.h"
#include "conv.h"
#include "dbtrace.h"
#include "hash.h"
#include "memspace.h"
#include "osdep.h"
#include "sets.h"
#include "strcache.h"

// Builds the program picture that readers fill and later steps query: psects with address ranges,
// segments, data blocks, modules, symbols and line records. The records sit in the vectors and
// tables of this shared object and in the file-level state below it. Psects come before the
// segments that collect their ranges, and segments before the one-time mapping that cuts, merges
// and assigns the data blocks. Symbols and lines are added first, then line ends are computed,
// then the per-module arrays are built, on which line and module-symbol lookups depend. Segment
// and module numbers count from 1, and 0 means none.
qvcv_model_t qvcv_model;

namespace {

Vector *psect_list;          // every psect, in order of creation
// Carries a run of unassigned blocks from one loop step to the next in map_data_list_to_segments,
// which extends this segment while the next block begins exactly at its end.
qvcv_segment *stray_segment; // the stray segment being grown
uint32_t stray_counter;
// Set at the end of map_data_list_to_segments, so that a second call cannot cut and merge the
// blocks again.
bool mapping_done;
// Reset to null by module_index whenever a module is added, which makes find_line_address build it
// again with the new module included.
HashTable *base_name_modules; // base name -> first module, built on first use

// Folds the upper half of the key into the lower, so that addresses differing just above bit 31
// still get different hash values.
uint32_t keyHash(const void *k) {
  uintptr_t v = reinterpret_cast<uintptr_t>(k);
  return static_cast<uint32_t>(v ^ (v >> 32));
}

template <class T> T *newRecord() {
  return static_cast<T *>(xmalloc(sizeof(T)));
}

} // namespace

// Must run before anything is added, since the other functions use the containers without testing
// them. A non-null module vector is the sign that an earlier call has already built them.
void qvcv_model_init(void) {
  // A second start (tests, the fuzz harness) empties the containers: the
  // records themselves stay owned until exit.
  if (qvcv_model.modules) {
    for (Vector *v : {qvcv_model.modules, qvcv_model.symbols, qvcv_model.segments, qvcv_model.data,
                      qvcv_model.lines, psect_list})
      vec_removeAll(v);
    for (HashTable *h : {qvcv_model.modules_by_name, qvcv_model.symbols_by_name,
                         qvcv_model.symbols_by_addr, qvcv_model.psects_by_name})
      if (hash_count(h)) hash_removeAll(h);
    // Without this reset, a stray block of the new run could extend a segment that is no longer in
    // the list.
    stray_segment = nullptr;
    stray_counter = 0;
    // If this stayed true, the mapping of the second run would return at once and leave its blocks
    // without segments.
    mapping_done = false;
    base_name_modules = nullptr;
    return;
  }
  qvcv_model.modules = vec_new(25);
  qvcv_model.symbols = vec_new(100);
  qvcv_model.segments = vec_new(25);
  qvcv_model.data = vec_new(100);
  qvcv_model.lines = vec_new(100);
  qvcv_model.modules_by_name = hash_new(199, hash_strCaseHash, hash_strCaseCmp);
  // Symbol tables sized for programs of tens of thousands of symbols.
  qvcv_model.symbols_by_name = hash_new(16381, hash_strHash, hash_strCmp);
  qvcv_model.symbols_by_addr = hash_new(16381, keyHash, nullptr);
  qvcv_model.psects_by_name = hash_new(123, hash_strHash, hash_strCmp);
  psect_list = vec_new(25);
  stray_segment = nullptr;
  stray_counter = 0;
  mapping_done = false;
  base_name_modules = nullptr;
}

// ---- psects ----

qvcv_psect *qvcv_add_psect(const char *name, uint32_t space, uint32_t delta) {
  // The cached copy becomes both the table key and ps_name, so the caller's buffer need not
  // outlive the call.
  name = cache_string(name);
  if (auto *pp = static_cast<qvcv_psect *>(hash_get(qvcv_model.psects_by_name, name))) {
    // Naming a known psect again returns the first record unchanged, so a repeated call has to
    // agree with it on space and delta.
    DB_ASSERT(space == pp->ps_space);
    DB_ASSERT(delta == pp->ps_delta);
    return pp;
  }
  auto *pp = newRecord<qvcv_psect>();
  pp->ps_name = name;
  pp->ps_space = space;
  pp->ps_delta = delta;
  pp->ps_ranges = vec_new(2);
  if (qvcv_opt.psect_flags_given && psect_has_user_flags(name)) {
    // The table stores the flags plus one, so that user flags of 0 do not look like a null value;
    // a stored 5 gives flags 4.
    pp->ps_flags = static_cast<uint32_t>(
        reinterpret_cast<uintptr_t>(hash_get(qvcv_opt.psect_flags, name)) - 1);
  } else if (is_data_space(space)) {
    // PDB_NOSPACE matters later: add_seg_internal passes psect flags on to the segment, and
    // map_data_list_to_segments assigns no block to a segment that carries it.
    pp->ps_flags = PDB_WRITE | PDB_NOSPACE;
    DB_TRACEF("flags => PDB_WRITE|PDB_NOSPACE");
  } else {
    pp->ps_flags = PDB_WRITE;
    DB_TRACEF("flags => PDB_WRITE");
  }
  hash_insert(qvcv_model.psects_by_name, name, pp);
  vec_add(psect_list, pp);
  return pp;
}

// Takes byte addresses with both ends inclusive, so the length is pr_high + 1 - pr_low. The object
// pointer is stored as given, not copied.
static qvcv_psect_range *addRange(qvcv_psect *ps, uint64_t low, uint64_t high, uint64_t load,
                                  const char *object) {
  auto *r = newRecord<qvcv_psect_range>();
  r->pr_low = low;
  r->pr_high = high;
  r->pr_load = load;
  r->pr_object = object;
  r->pr_psect = ps;
  vec_add(ps->ps_ranges, r);
  DB_TRACEF("qvcv_add_psect_range(%lX-%lX) -> psect(%s)", (unsigned long)low, (unsigned long)high,
            ps->ps_name);
  return r;
}

// Takes addresses in units of the psect's delta, with top exclusive, and stores bytes with an
// inclusive end. With delta 2, low 0x10 and top 0x20 become 0x20 to 0x3F.
qvcv_psect_range *qvcv_add_psect_range(qvcv_psect *ps, uint64_t low, uint64_t top, uint64_t load,
                                       const char *object) {
  uint64_t d = ps->ps_delta;
  return addRange(ps, low * d, top * d - 1, load * d, object);
}

qvcv_psect *find_psect(const char *name) {
  return static_cast<qvcv_psect *>(hash_get(qvcv_model.psects_by_name, name));
}

bool psect_has_user_flags(const char *name) {
  return qvcv_opt.psect_flags && hash_haskey(qvcv_opt.psect_flags, name);
}

bool psect_flags_are_given(void) {
  return qvcv_opt.psect_flags_given;
}

// Serves the three setters below, which describe a psect of at most one range. The first setter
// called creates a range over the whole address space with load 0, and the others then narrow the
// same record, so their order does not matter.
static qvcv_psect_range *singleRange(qvcv_psect *ps) {
  if (vec_size(ps->ps_ranges) == 0) return addRange(ps, 0, UINT64_MAX, 0, nullptr);
  DB_ASSERT(vec_size(ps->ps_ranges) <= 1);
  return static_cast<qvcv_psect_range *>(vec_elementAt(ps->ps_ranges, 0));
}

// Stores the address as it stands, inclusive and in bytes; unlike qvcv_add_psect_range, the
// setters do not scale by ps_delta.
void psect_set_high(qvcv_psect *ps, uint64_t address) {
  singleRange(ps)->pr_high = address;
}
void psect_set_low(qvcv_psect *ps, uint64_t address) {
  singleRange(ps)->pr_low = address;
}
void psect_set_load(qvcv_psect *ps, uint64_t address) {
  singleRange(ps)->pr_load = address;
}

// Scales the address to bytes before comparing. With adjacent set, a range ending just below the
// address also counts, so a caller can find the range that the address would continue.
qvcv_psect_range *find_psect_range(qvcv_psect *ps, uint64_t address, bool adjacent) {
  uint64_t a = address * ps->ps_delta;
  uint32_t n = vec_size(ps->ps_ranges);
  for (uint32_t i = 0; i < n; i++) {
    auto *r = static_cast<qvcv_psect_range *>(vec_elementAt(ps->ps_ranges, i));
    if (r->pr_low <= a && a <= r->pr_high) return r;
  }
  // A second pass, so that a range containing the address wins over a neighbour that merely ends
  // before it, whatever their order in the list.
  if (adjacent)
    for (uint32_t i = 0; i < n; i++) {
      auto *r = static_cast<qvcv_psect_range *>(vec_elementAt(ps->ps_ranges, i));
      if (r->pr_high + 1 == a) return r;
    }
  return nullptr;
}

Vector *qvcv_psects(void) {
  return psect_list;
}

// ---- segments ----

uint32_t segment_count(void) {
  return vec_size(qvcv_model.segments);
}

// Turns a 1-based position into a record and returns null for 0 or a position past the end. Code
// that looks up a block's da_seg here relies on seg_number being equal to the position in the
// list.
qvcv_segment *segment_at(uint32_t n) {
  if (n == 0 || n > segment_count()) return nullptr;
  return static_cast<qvcv_segment *>(vec_elementAt(qvcv_model.segments, n - 1));
}

qvcv_segment *find_segment(const char *name) {
  for (uint32_t i = 1; i <= segment_count(); i++)
    if (strcmp(segment_at(i)->seg_name, name) == 0) return segment_at(i);
  return nullptr;
}

// Orders ranges by the same address that add_seg_range tests for containment: the link address
// when ps_link_ranges is set, otherwise the load address.
static uint64_t rangeKey(const qvcv_seg_range *sr) {
  auto *r = static_cast<qvcv_psect_range *>(vec_elementAt(sr->sr_psect->ps_ranges, sr->sr_index));
  return sr->sr_psect->ps_link_ranges ? r->pr_low : r->pr_load;
}

static qvcv_psect_range *rangeOf(const qvcv_seg_range *sr) {
  return static_cast<qvcv_psect_range *>(vec_elementAt(sr->sr_psect->ps_ranges, sr->sr_index));
}

// Offers every range of the psect to the segment.
static void add_seg_range(qvcv_segment *seg, qvcv_psect *ps) {
  if ((ps->ps_flags & PDB_FLAG8) || ps->ps_space != seg->seg_space) return;
  uint32_t n = vec_size(ps->ps_ranges);
  for (uint32_t i = 0; i < n; i++) {
    auto *r = static_cast<qvcv_psect_range *>(vec_elementAt(ps->ps_ranges, i));
    uint64_t len = r->pr_high + 1 - r->pr_low;
    // A range over the whole address space, as singleRange first creates it, wraps to length 0
    // here and joins no segment.
    if (len == 0) continue;
    uint64_t start = ps->ps_link_ranges ? r->pr_low : r->pr_load;
    // The range must lie wholly inside the segment. With load 0x100 and size 0x40, a range of 0x20
    // bytes at 0x120 is taken, and one at 0x130 is not.
    if (start >= seg->seg_load && start + len <= seg->seg_load + seg->seg_size) {
      auto *sr = newRecord<qvcv_seg_range>();
      sr->sr_psect = ps;
      // Stores the index, not the range pointer; rangeKey and rangeOf look it up again, so the
      // ranges of a psect must keep their positions.
      sr->sr_index = i;
      vec_add(seg->seg_ranges, sr);
      DB_TRACEF("  ADD RANGE: \"%s\" @[%lX-%lX][%lX+%lX]", ps->ps_name, (unsigned long)r->pr_low,
                (unsigned long)r->pr_high, (unsigned long)start, (unsigned long)len);
    }
  }
}

// The first of name, name_1, name_2 ... that no segment has.
static const char *uniqueSegmentName(const char *name) {
  if (!find_segment(name)) return cache_string(name);
  for (uint64_t k = 1; k <= UINT32_MAX; k++) {
    const char *c = cache_sprintf("%s_%lu", name, (unsigned long)k);
    if (!find_segment(c)) return c;
  }
  DB_ASSERT(!"unique segment name");
  return nullptr;
}

// The copy gets a cached name, empty for a null one, and a range list of its own, so adding ranges
// to it leaves the caller's segment untouched.
static qvcv_segment *copySegment(const qvcv_segment *seg) {
  auto *s = newRecord<qvcv_segment>();
  *s = *seg;
  s->seg_name = cache_string(seg->seg_name ? seg->seg_name : "");
  s->seg_ranges = vec_new(4);
  return s;
}

// Adds a copy of the segment, unless its name is already in the list. A fixed segment is stored as
// given; otherwise, with gather set, it collects matching psect ranges and may split into several
// segments by flags. Without ranges, the given size and flags stay.
void add_seg_internal(bool gather, const qvcv_segment *segIn) {
  if (segIn->seg_name && find_segment(segIn->seg_name)) return;
  qvcv_segment *seg = copySegment(segIn);
  vec_add(qvcv_model.segments, seg);
  DB_TRACEF("SEGMENT: \"%s\" @[%lX-%lX][%lX+%lX] space[%u] flags[%s] delta[%u]", seg->seg_name,
            (unsigned long)seg->seg_link, (unsigned long)(seg->seg_link + seg->seg_size - 1),
            (unsigned long)seg->seg_load, (unsigned long)seg->seg_size, seg->seg_space,
            space_flags_string(seg->seg_flags), seg->seg_delta);
  if (seg->seg_fixed) return;
  if (gather) {
    uint32_t n = vec_size(psect_list);
    for (uint32_t i = 0; i < n; i++)
      add_seg_range(seg, static_cast<qvcv_psect *>(vec_elementAt(psect_list, i)));
  }
  Vector *ranges = seg->seg_ranges;
  // Sorting by address makes the regrouping below work on neighbours; the stable sort keeps ranges
  // at equal addresses in the order in which they were offered.
  std::stable_sort(reinterpret_cast<qvcv_seg_range **>(ranges->data),
                   reinterpret_cast<qvcv_seg_range **>(ranges->data) + vec_size(ranges),
                   [](const qvcv_seg_range *a, const qvcv_seg_range *b) {
                     DB_ASSERT(a->sr_psect->ps_space == b->sr_psect->ps_space);
                     return rangeKey(a) < rangeKey(b);
                   });
  if (vec_size(ranges) == 0) return;
  // Regroup by psect flags: each run of ranges with other flags becomes a
  // segment of its own.
  seg->seg_ranges = vec_new(4);
  // From here flags and size come from the ranges and not from the caller. The size becomes the
  // sum of the range lengths, so gaps between ranges do not count.
  seg->seg_flags = static_cast<qvcv_seg_range *>(vec_elementAt(ranges, 0))->sr_psect->ps_flags;
  seg->seg_size = 0;
  qvcv_segment *cur = seg;
  for (uint32_t i = 0; i < vec_size(ranges); i++) {
    auto *sr = static_cast<qvcv_seg_range *>(vec_elementAt(ranges, i));
    qvcv_psect_range *r = rangeOf(sr);
    // Compares with the current run, not with all earlier ones: ranges with flags A, A, B, A give
    // three segments, and the last A does not rejoin the first.
    if (sr->sr_psect->ps_flags != cur->seg_flags) {
      auto *ns = newRecord<qvcv_segment>();
      // Taken before vec_add, so the number equals the position that the new segment is about to
      // get.
      ns->seg_number = segment_count() + 1;
      ns->seg_link = r->pr_low;
      ns->seg_load = r->pr_load;
      ns->seg_flags = sr->sr_psect->ps_flags;
      ns->seg_delta = cur->seg_delta;
      ns->seg_space = cur->seg_space;
      ns->seg_fixed = cur->seg_fixed;
      // Named after the psect that starts the run. The name may be taken, for example when the
      // psect has already started another run, and then gets _1, _2 and so on.
      ns->seg_name = uniqueSegmentName(sr->sr_psect->ps_name);
      ns->seg_ranges = vec_new(4);
      vec_add(qvcv_model.segments, ns);
      cur = ns;
    }
    vec_add(cur->seg_ranges, sr);
    cur->seg_size += r->pr_high + 1 - r->pr_low;
  }
}

void add_segment(const qvcv_segment *seg) {
  add_seg_internal(true, seg);
}

// Scales the address to bytes and looks for a segment with the given number whose link range holds
// it. The result is the 1-based position, or segNo unchanged when nothing matches, so a caller
// cannot tell a miss from the result alone.
uint32_t segment_for_address(uint64_t address, uint32_t segNo, uint32_t delta) {
  uint64_t a = address * delta;
  for (uint32_t i = 1; i <= segment_count(); i++) {
    qvcv_segment *s = segment_at(i);
    if (s->seg_number == segNo && s->seg_link <= a && a < s->seg_link + s->seg_size) return i;
  }
  return segNo;
}

// The option sets hold space numbers cast to pointers. A set that was never created counts as
// empty, so the answer is then false.
bool is_data_space(uint32_t space) {
  return qvcv_opt.data_spaces &&
         set_contains(qvcv_opt.data_spaces, reinterpret_cast<void *>(uintptr_t(space)));
}
bool is_code_space(uint32_t space) {
  return qvcv_opt.code_spaces &&
         set_contains(qvcv_opt.code_spaces, reinterpret_cast<void *>(uintptr_t(space)));
}
bool segment_is_code(const qvcv_segment *seg) {
  return is_code_space(seg->seg_space);
}
bool segment_is_eeprom(const qvcv_segment *seg) {
  return qvcv_opt.eeprom_spaces &&
         set_contains(qvcv_opt.eeprom_spaces, reinterpret_cast<void *>(uintptr_t(seg->seg_space)));
}
// A number with no segment, 0 included, gives false, so a false here does not mean that the
// segment holds data.
bool segment_number_is_code(uint32_t n) {
  qvcv_segment *s = segment_at(n);
  return s && segment_is_code(s);
}
bool segment_number_is_data(uint32_t n) {
  qvcv_segment *s = segment_at(n);
  return s && is_data_space(s->seg_space);
}

// ---- data blocks ----

qvcv_data *add_data(uint64_t address, uint64_t length, const uint8_t *bytes, uint32_t seg) {
  auto *d = newRecord<qvcv_data>();
  d->da_addr = address;
  d->da_len = length;
  // Each block owns its buffer, which split_data and the merge step free and replace. A length of
  // 0 still allocates one byte, and the source pointer is then not read.
  d->da_bytes = static_cast<uint8_t *>(xmalloc(adt_arrayBytes(length ? length : 1, 1)));
  if (length) memcpy(d->da_bytes, bytes, length);
  d->da_seg = seg;
  vec_add(qvcv_model.data, d);
  return d;
}

// Cuts abs(n) bytes off the front for positive n, or off the end for negative n, into a new
// unassigned block; dp keeps the rest. For a block 0x100 to 0x10F, n = 4 leaves dp 0x104 to 0x10F,
// and n = -4 leaves it 0x100 to 0x10B. Cutting the full length changes nothing.
void split_data(qvcv_data *dp, int64_t n) {
  uint64_t cut = n < 0 ? uint64_t(-n) : uint64_t(n);
  if (cut == dp->da_len) return;
  DB_ASSERT(cut < dp->da_len);
  if (cut >= dp->da_len) return;
  uint64_t keep = dp->da_len - cut;
  uint8_t *rest = static_cast<uint8_t *>(xmalloc(adt_arrayBytes(keep, 1)));
  qvcv_data *nd;
  if (n > 0) {
    // add_data copies out of the old buffer, so this must come before the free below. The new
    // block goes to the end of the list with segment 0, where the running loop of
    // map_data_list_to_segments still reaches it.
    nd = add_data(dp->da_addr, cut, dp->da_bytes, 0);
    memcpy(rest, dp->da_bytes + cut, keep);
    dp->da_addr += cut;
  } else {
    nd = add_data(dp->da_addr + keep, cut, dp->da_bytes + keep, 0);
    memcpy(rest, dp->da_bytes, keep);
  }
  free(dp->da_bytes);
  dp->da_bytes = rest;
  dp->da_len = keep;
  DB_TRACEF("split off [%lX-%lX]", (unsigned long)nd->da_addr,
            (unsigned long)(nd->da_addr + nd->da_len - 1));
}

// Replaces one segment by a piece per block, named with $0, $1 and so on. The first piece takes
// over the old position and number, and the others go to the end of the list. Nothing happens when
// a single block already has the segment's size.
static void split_segment(qvcv_segment *seg, uint32_t position, qvcv_data **blocks,
                          uint32_t count) {
  if (count == 1 && blocks[0]->da_len == seg->seg_size) return;
  for (uint32_t k = 0; k < count; k++) {
    qvcv_segment piece = *seg;
    piece.seg_number = 0;
    piece.seg_name = cache_sprintf("%s$%u", seg->seg_name, k);
    // Keeps the distance between link and load address: with link 0x200 and load 0x1000, a block
    // at 0x1040 links at 0x240. Unsigned wraparound makes this work for a link below the load too.
    piece.seg_link = blocks[k]->da_addr + (seg->seg_link - seg->seg_load);
    piece.seg_load = blocks[k]->da_addr;
    piece.seg_size = blocks[k]->da_len;
    piece.seg_fixed = 1; // only its trace: the range list is the segment's
    add_seg_internal(false, &piece);
    qvcv_segment *made = static_cast<qvcv_segment *>(vec_top(qvcv_model.segments));
    // Undoes the temporary fixed mark, and the next line makes the pieces share one range list, so
    // adding a range to one piece adds it to its siblings.
    made->seg_fixed = seg->seg_fixed;
    made->seg_ranges = seg->seg_ranges;
    if (k == 0) {
      // The first piece moves from the end into the old slot, so the numbers of the segments after
      // it stay valid and blocks[0] needs no new da_seg.
      vec_pop(qvcv_model.segments);
      made->seg_number = seg->seg_number;
      vec_setAt(qvcv_model.segments, made, position - 1);
    } else {
      // The piece is already in the list, so the count is its own position; its block must follow,
      // since it still carries the number of the old segment.
      made->seg_number = segment_count();
      blocks[k]->da_seg = made->seg_number;
    }
  }
}

static bool inSegment(const qvcv_segment *s, uint64_t a) {
  // Subtracting instead of comparing with load + size keeps the test right for a segment that
  // reaches the top of the address space.
  return a >= s->seg_load && a - s->seg_load < s->seg_size;
}

// Gives each block a segment in five steps that build on each other. With an empty list it returns
// without setting mapping_done, so a call made after data arrives still does the work.
void map_data_list_to_segments(void) {
  if (mapping_done || vec_size(qvcv_model.data) == 0) return;
  Vector *data = qvcv_model.data;
  // 1. Assignment: a block is cut at the edges of the first segment it
  // reaches into.
  for (uint32_t i = 0; i < vec_size(data); i++) {
    // The list grows while this loop runs, because split_data appends the cut pieces, and the size
    // is read anew each time so that they are visited too. Blocks that arrive with a segment
    // number are left whole.
    auto *dp = static_cast<qvcv_data *>(vec_elementAt(data, i));
    if (dp->da_seg) continue;
    for (uint32_t s = 1; s <= segment_count(); s++) {
      qvcv_segment *seg = segment_at(s);
      if (seg->seg_flags & PDB_NOSPACE) continue;
      uint64_t j = 0;
      // Counts the bytes in front of the segment. For a segment 0x100 to 0x10F and a block 0xF8 to
      // 0x117, j is 8; the front is cut off, then k is 16 and the tail 0x110 to 0x117 is cut off,
      // which leaves an exact fit.
      while (j < dp->da_len && !inSegment(seg, dp->da_addr + j))
        j++;
      // No byte lies in this segment. A block of length 0 ends here for every segment and so
      // becomes stray data.
      if (j == dp->da_len) continue;
      if (j > 0) split_data(dp, int64_t(j));
      uint64_t k = 0;
      while (k < dp->da_len && inSegment(seg, dp->da_addr + k))
        k++;
      if (k < dp->da_len) split_data(dp, -int64_t(dp->da_len - k));
      dp->da_seg = seg->seg_number;
      DB_TRACEF("data [%lX-%lX] -> seg[%s,%lX-%lX]\n", (unsigned long)dp->da_addr,
                (unsigned long)(dp->da_addr + dp->da_len - 1), seg->seg_name,
                (unsigned long)seg->seg_load, (unsigned long)(seg->seg_load + seg->seg_size - 1));
      break;
    }
  }
  // 2. Stray data: runs of blocks that no segment took.
  for (uint32_t i = 0; i < vec_size(data); i++) {
    auto *dp = static_cast<qvcv_data *>(vec_elementAt(data, i));
    if (dp->da_seg) continue;
    // Blocks are taken in list order, not by address, so two touching blocks share a stray segment
    // just when the lower one comes directly before the other among the unassigned ones.
    if (stray_segment && stray_segment->seg_load + stray_segment->seg_size == dp->da_addr) {
      stray_segment->seg_size += dp->da_len;
    } else {
      auto *s = newRecord<qvcv_segment>();
      s->seg_number = segment_count() + 1;
      s->seg_name = cache_sprintf("_stray_data_%u_", stray_counter++);
      s->seg_link = s->seg_load = dp->da_addr;
      s->seg_size = dp->da_len;
      s->seg_flags = PDB_WRITE;
      s->seg_delta = qvcv_opt.code_delta;
      // Stray data is placed in some member of the code spaces, or in space 0 when no such set
      // exists.
      void *any = qvcv_opt.code_spaces ? set_anyMember(qvcv_opt.code_spaces) : nullptr;
      s->seg_space = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(any));
      s->seg_ranges = vec_new(1);
      vec_add(qvcv_model.segments, s);
      stray_segment = s;
    }
    dp->da_seg = stray_segment->seg_number;
  }
  // 3. Merging of blocks that follow each other in one segment.
  std::vector<qvcv_data *> sorted;
  for (uint32_t i = 0; i < vec_size(data); i++)
    sorted.push_back(static_cast<qvcv_data *>(vec_elementAt(data, i)));
  // Merging compares a block with just the last one kept, so blocks of one segment must stand
  // together in address order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const qvcv_data *a, const qvcv_data *b) {
    return a->da_seg != b->da_seg ? a->da_seg < b->da_seg : a->da_addr < b->da_addr;
  });
  Vector *merged = vec_new(vec_size(data) + 1);
  for (qvcv_data *dp : sorted) {
    auto *last = static_cast<qvcv_data *>(vec_top(merged));
    // Merges on exact contact: 0x100 to 0x10F and 0x110 to 0x11F become one block of 0x20 bytes,
    // while blocks with a gap or an overlap stay apart.
    if (last && last->da_seg == dp->da_seg && last->da_addr + last->da_len == dp->da_addr) {
      uint8_t *both = static_cast<uint8_t *>(xmalloc(adt_arrayBytes(last->da_len + dp->da_len, 1)));
      memcpy(both, last->da_bytes, last->da_len);
      memcpy(both + last->da_len, dp->da_bytes, dp->da_len);
      free(last->da_bytes);
      free(dp->da_bytes);
      last->da_bytes = both;
      last->da_len += dp->da_len;
      continue;
    }
    vec_add(merged, dp);
  }
  // 4. Splitting: a segment with several blocks, or one not covering it
  // exactly, gets a segment per block.
  uint32_t total = vec_size(merged);
  if (total >= 2) {
    std::vector<qvcv_data *> run;
    // Runs one step past the end with a null block, so that the last run is flushed as well.
    for (uint32_t i = 0; i <= total; i++) {
      auto *dp = i < total ? static_cast<qvcv_data *>(vec_elementAt(merged, i)) : nullptr;
      if (!run.empty() && (!dp || dp->da_seg != run[0]->da_seg)) {
        // Read before the call, since split_segment gives new numbers to the later blocks of the
        // run.
        uint32_t pos = run[0]->da_seg;
        if (qvcv_segment *seg = segment_at(pos))
          split_segment(seg, pos, run.data(), static_cast<uint32_t>(run.size()));
        run.clear();
      }
      if (dp) run.push_back(dp);
    }
  }
  if (qvcv_opt.verbose_level) {
    uint64_t sum = 0;
    for (uint32_t i = 0; i < total; i++)
      sum += static_cast<qvcv_data *>(vec_elementAt(merged, i))->da_len;
    fprintf(stderr, "\nData blocks: %u, total size %lX\n", total, (unsigned long)sum);
    if (qvcv_opt.verbose_level >= 2)
      for (uint32_t i = 0; i < total; i++) {
        auto *dp = static_cast<qvcv_data *>(vec_elementAt(merged, i));
        fprintf(stderr, "\t%lX-%lX", (unsigned long)dp->da_addr,
                (unsigned long)(dp->da_addr + dp->da_len - 1));
        if (qvcv_segment *s = segment_at(dp->da_seg))
          fprintf(stderr, " %s\n", s->seg_name);
        else
          fprintf(stderr, " seg %d\n", int(dp->da_seg) - 1);
      }
  }
  // 5. Covering: a segment grows to hold its first block.
  for (uint32_t s = 1; s <= segment_count(); s++) {
    qvcv_segment *seg = segment_at(s);
    for (uint32_t i = 0; i < total; i++) {
      auto *dp = static_cast<qvcv_data *>(vec_elementAt(merged, i));
      if (dp->da_seg != s) continue;
      uint64_t end = seg->seg_load + seg->seg_size;
      if (dp->da_addr < seg->seg_load && dp->da_len) {
        // Load and link move down by the same amount, which keeps their distance. A segment at
        // 0x110 of size 0x10 with a block 0x100 to 0x11F ends up at 0x100 with size 0x20.
        uint64_t diff = seg->seg_load - dp->da_addr;
        seg->seg_load -= diff;
        seg->seg_link -= diff;
      }
      // The old end was taken before the load moved, so the segment never shrinks when its block
      // is shorter.
      seg->seg_size = std::max(end, dp->da_addr + dp->da_len) - seg->seg_load;
      break;
    }
  }
  if (qvcv_opt.verbose_level) {
    fprintf(stderr, "\nSegments: %u\n", segment_count());
    for (uint32_t s = 1; s <= segment_count(); s++) {
      qvcv_segment *seg = segment_at(s);
      fprintf(stderr, "\t%-*s %lX", 0, seg->seg_name, (unsigned long)seg->seg_link);
      // An empty segment has no last address, so just its start is printed.
      if (seg->seg_size)
        fprintf(stderr, "-%lX", (unsigned long)(seg->seg_link + seg->seg_size - 1));
      if (seg->seg_load != seg->seg_link)
        fprintf(stderr, " Load@%lX", (unsigned long)seg->seg_load);
      fputc('\n', stderr);
    }
    fputc('\n', stderr);
  }
  // Later users must read this list: the old one still holds the absorbed records, whose bytes
  // were freed by the merge.
  qvcv_model.data = merged;
  mapping_done = true;
}

// ---- modules, symbols, lines ----

static const char *moduleKey(const char *file_name) {
  if (!qvcv_opt.strip_extensions) return cache_string(file_name);
  const char *dot = strrchr(file_name, '.');
  return dot ? cache_strn(file_name, size_t(dot - file_name)) : cache_string(file_name);
}

// Returns the number of the module, creating it on first sight. The number is the position after
// adding, so module_at(module_index(f)) gives the record back.
uint32_t module_index(const char *file_name) {
  const char *name = moduleKey(file_name);
  if (auto *m = static_cast<qvcv_module *>(hash_get(qvcv_model.modules_by_name, name)))
    return m->mod_number;
  auto *m = newRecord<qvcv_module>();
  m->mod_name = name;
  vec_add(qvcv_model.modules, m);
  m->mod_number = vec_size(qvcv_model.modules);
  hash_insert(qvcv_model.modules_by_name, name, m);
  base_name_modules = nullptr;
  return m->mod_number;
}

qvcv_module *find_module(const char *file_name) {
  return static_cast<qvcv_module *>(hash_get(qvcv_model.modules_by_name, moduleKey(file_name)));
}

// Tries the name as given, then the full path of a relative name, then the bare file name, so the
// most specific match wins.
qvcv_module *find_source_module(const char *file_name) {
  if (!file_name) return nullptr;
  qvcv_module *m = find_module(file_name);
  if (!m && !osdep_isAbsPath(file_name)) m = find_module(cache_fullPath(file_name));
  if (!m) m = find_module(cache_basename(file_name));
  return m;
}

qvcv_module *module_at(uint32_t n) {
  if (n == 0 || n > vec_size(qvcv_model.modules)) return nullptr;
  return static_cast<qvcv_module *>(vec_elementAt(qvcv_model.modules, n - 1));
}

// Stores a copy, so the caller may reuse its record; the name is cached for the same reason.
qvcv_symbol *add_symbol(const qvcv_symbol *rec) {
  auto *s = newRecord<qvcv_symbol>();
  *s = *rec;
  s->sym_name = cache_string(rec->sym_name);
  hash_insert(qvcv_model.symbols_by_name, s->sym_name, s);
  // Names starting with F stay out of the address table, so find_symbol_at does not return them;
  // find_symbol still does.
  if (s->sym_name[0] != 'F')
    hash_insert(qvcv_model.symbols_by_addr, reinterpret_cast<void *>(uintptr_t(s->sym_value)), s);
  // qvcv_build_module_arrays sizes the module's array by this count, so symbols have to be added
  // before it runs; a later one would raise the count past the array's end.
  if (qvcv_module *m = module_at(s->sym_module)) m->mod_symbol_count++;
  vec_add(qvcv_model.symbols, s);
  return s;
}

qvcv_symbol *find_symbol(const char *name) {
  return static_cast<qvcv_symbol *>(hash_get(qvcv_model.symbols_by_name, name));
}

qvcv_symbol *find_symbol_at(uint64_t value) {
  return static_cast<qvcv_symbol *>(
      hash_get(qvcv_model.symbols_by_addr, reinterpret_cast<void *>(uintptr_t(value))));
}

// Finds nothing until qvcv_build_module_arrays has set mod_symbols; after that it searches the
// module's symbols in the order they were added.
qvcv_symbol *find_module_symbol(const char *file_name, const char *name) {
  qvcv_module *m = find_module(file_name);
  if (!m || !m->mod_symbols) return nullptr;
  for (uint32_t i = 0; i < m->mod_symbol_count; i++)
    if (strcmp(m->mod_symbols[i]->sym_name, name) == 0) return m->mod_symbols[i];
  return nullptr;
}

// On a miss it returns false and leaves both outputs as they were.
bool get_symbol_value(const char *name, uint64_t *value, uint32_t *segment) {
  qvcv_symbol *s = find_symbol(name);
  if (!s) return false;
  *value = s->sym_value;
  *segment = s->sym_segment;
  return true;
}

// Stores a copy and clears its end address, which qvcv_finish_lines works out once all lines are
// known. As with symbols, the module's count must be final before the arrays are built.
qvcv_line *add_line(const qvcv_line *rec) {
  auto *l = newRecord<qvcv_line>();
  *l = *rec;
  l->ln_high = 0;
  if (qvcv_module *m = module_at(l->ln_module)) m->mod_line_count++;
  vec_add(qvcv_model.lines, l);
  return l;
}

// Returns the name itself the first time and adds a number on repeats: three calls with x give x,
// x1 and x2. The table passed in keeps the counts, so names are unique per table.
const char *unique_name(HashTable *table, const char *name) {
  name = cache_string(name);
  if (!hash_haskey(table, name)) {
    // The table holds the count plus one, since a null value reads as none.
    hash_insert(table, name, reinterpret_cast<void *>(uintptr_t(1)));
    return name;
  }
  uintptr_t count = reinterpret_cast<uintptr_t>(hash_get(table, name));
  hash_replace(table, name, reinterpret_cast<void *>(count + 1));
  return cache_sprintf("%s%u", name, unsigned(count));
}

static bool inRanges(uint64_t a, const qvcv_addr_range *r) {
  // A null list means no restriction, not an empty one; both ends of a range are inclusive.
  if (!r) return true;
  for (; r; r = r->next)
    if (a >= r->low && a <= r->high) return true;
  return false;
}

// The pair walk over one module's lines (sorted by line number).  The
// first pair that can answer lies at or after the first record whose line
// is not below the wanted one, so the walk starts there (binary search).
static int searchModule(const qvcv_module *m, uint64_t line, uint64_t *out,
                        const qvcv_addr_range *ranges) {
  // The answer is drawn from pairs of neighbouring records, so a module with a single line gives
  // none. Returns 1 for the wanted line, -1 for the next higher one and 0 for no answer, in which
  // case the output stays untouched.
  if (!m->mod_lines || m->mod_line_count < 2) return 0;
  qvcv_line **b = m->mod_lines, **e = b + m->mod_line_count;
  qvcv_line **first =
      std::lower_bound(b, e, line, [](const qvcv_line *l, uint64_t v) { return l->ln_line < v; });
  size_t start = first == b ? 1 : size_t(first - b);
  for (size_t i = start; i < m->mod_line_count; i++) {
    const qvcv_line *prev = b[i - 1], *cur = b[i];
    if (prev->ln_line > line) break;
    if (!(prev->ln_line <= line && line <= cur->ln_line)) continue;
    // When several records share the line, those outside the ranges are passed over and the next
    // pair is tried, before a higher line can be chosen.
    if (prev->ln_line == line && inRanges(prev->ln_low, ranges)) {
      *out = prev->ln_low;
      return 1;
    }
    if (inRanges(cur->ln_low, ranges)) {
      *out = cur->ln_low;
      return cur->ln_line == line ? 1 : -1;
    }
  }
  return 0;
}

// The file name must match exactly, but the line need not: a result of -1 from searchModule is
// passed on. The search moves to another module of that name just when one has no answer.
int find_line_address_exact(const char *file_name, uint64_t line, uint64_t *out,
                            const qvcv_addr_range *ranges) {
  for (uint32_t i = 1; i <= vec_size(qvcv_model.modules); i++) {
    qvcv_module *m = module_at(i);
    if (strcmp(m->mod_name, file_name) != 0) continue;
    if (int r = searchModule(m, line, out, ranges)) return r;
  }
  return 0;
}

int find_line_address(const char *file_name, uint64_t line, uint64_t *out,
                      const qvcv_addr_range *ranges) {
  if (int r = find_line_address_exact(file_name, line, out, ranges)) return r;
  if (!base_name_modules) {
    base_name_modules = hash_new(127, hash_strHash, hash_strCmp);
    for (uint32_t i = 1; i <= vec_size(qvcv_model.modules); i++) {
      qvcv_module *m = module_at(i);
      const char *base = cache_basename(m->mod_name);
      // The first module with a base name keeps the entry, so with a/x.c and b/x.c the fallback
      // searches a/x.c alone, even if it has no answer.
      if (!hash_haskey(base_name_modules, base)) hash_insert(base_name_modules, base, m);
    }
  }
  const char *want = cache_basename(file_name);
  Vector *mods = hash_values(base_name_modules);
  for (uint32_t i = 0; i < vec_size(mods); i++) {
    auto *m = static_cast<qvcv_module *>(vec_elementAt(mods, i));
    if (strcmp(cache_basename(m->mod_name), want) != 0) continue;
    if (int r = searchModule(m, line, out, ranges)) return r;
  }
  return 0;
}

// ---- finishing ----

void qvcv_finish_lines(void) {
  uint32_t n = vec_size(qvcv_model.lines);
  std::vector<qvcv_line *> v;
  for (uint32_t i = 0; i < n; i++)
    v.push_back(static_cast<qvcv_line *>(vec_elementAt(qvcv_model.lines, i)));
  std::stable_sort(v.begin(), v.end(), [](const qvcv_line *a, const qvcv_line *b) {
    if (a->ln_low != b->ln_low) return a->ln_low < b->ln_low;
    if (a->ln_line != b->ln_line) return a->ln_line < b->ln_line;
    return a->ln_module < b->ln_module;
  });
  for (size_t i = 0; i < v.size(); i++) {
    qvcv_line *l = v[i];
    if (i + 1 == v.size()) {
      l->ln_high = l->ln_low;
      break;
    }
    const qvcv_line *next = v[i + 1];
    if (next->ln_low == l->ln_low) {
      l->ln_high = l->ln_low;
    } else if (next->ln_low - l->ln_low <= 255) {
      l->ln_high = next->ln_low - 1;
    } else {
      l->ln_high = l->ln_low;
      // A wide gap between lines of different modules raises no alert; one inside a module does.
      if (l->ln_module == next->ln_module) alert_num(1289);
    }
  }
}

// Returns 0 on success, 606 when a module has fewer symbols than it counted, or 607 for lines. On
// an error, the modules before that one already have their arrays.
unsigned qvcv_build_module_arrays(void) {
  uint32_t nmod = vec_size(qvcv_model.modules);
  // One pass over each list hands every record to its module, in order.
  std::vector<std::vector<qvcv_symbol *>> syms(nmod + 1);
  std::vector<std::vector<qvcv_line *>> lines(nmod + 1);
  for (uint32_t j = 0; j < vec_size(qvcv_model.symbols); j++) {
    auto *s = static_cast<qvcv_symbol *>(vec_elementAt(qvcv_model.symbols, j));
    // Records without a module, or with a number past the last one, go into no array; slot 0 stays
    // empty so that module numbers serve as indexes.
    if (s->sym_module && s->sym_module <= nmod) syms[s->sym_module].push_back(s);
  }
  for (uint32_t j = 0; j < vec_size(qvcv_model.lines); j++) {
    auto *l = static_cast<qvcv_line *>(vec_elementAt(qvcv_model.lines, j));
    if (l->ln_module && l->ln_module <= nmod) lines[l->ln_module].push_back(l);
  }
  for (uint32_t i = 1; i <= nmod; i++) {
    qvcv_module *m = module_at(i);
    // The copy below reads exactly mod_symbol_count entries, so a shorter list has to stop here.
    if (syms[i].size() < m->mod_symbol_count) return 606;
    if (lines[i].size() < m->mod_line_count) return 607;
    m->mod_symbols = static_cast<qvcv_symbol **>(
        xmalloc(adt_arrayBytes(m->mod_symbol_count + 1, sizeof(qvcv_symbol *))));
    std::copy(syms[i].begin(), syms[i].begin() + m->mod_symbol_count, m->mod_symbols);
    m->mod_lines = static_cast<qvcv_line **>(
        xmalloc(adt_arrayBytes(m->mod_line_count + 1, sizeof(qvcv_line *))));
    std::copy(lines[i].begin(), lines[i].begin() + m->mod_line_count, m->mod_lines);
    // searchModule does a binary search on ln_line, so this order is required; among equal lines
    // the lowest address comes first.
    std::stable_sort(m->mod_lines, m->mod_lines + m->mod_line_count,
                     [](const qvcv_line *a, const qvcv_line *b) {
                       if (a->ln_line != b->ln_line) return a->ln_line < b->ln_line;
                       if (a->ln_low != b->ln_low) return a->ln_low < b->ln_low;
                       return a->ln_high < b->ln_high;
                     });
  }
  return 0;
}

void dump_bytes(FILE *f, uint64_t address, unsigned per_line, const uint8_t *bytes, uint64_t count,
                const char *format, bool ascii) {
  // With 0 per line, n would be 0 and the loop would never end.
  if (per_line < 1) per_line = 1;
  for (uint64_t done = 0; done < count;) {
    uint64_t n = std::min<uint64_t>(per_line, count - done);
    // The format must take exactly one unsigned long, the address of the first byte in the row.
    fprintf(f, format, (unsigned long)(address + done));
    for (uint64_t i = 0; i < n; i++)
      fprintf(f, " %02X", bytes[done + i]);
    if (ascii) {
      // Pads a short last row by the three columns that a byte takes, so the text column lines up.
      // With 16 per line and 20 bytes, the second row has 4 bytes and 36 blanks.
      for (uint64_t i = n; i < per_line; i++)
        fputs("   ", f);
      fputc(' ', f);
      for (uint64_t i = 0; i < n; i++) {
        uint8_t c = bytes[done + i];
        fputc(c >= 32 && c <= 126 ? c : '.', f);
      }
    }
    fputc('\n', f);
    done += n;
  }
}
