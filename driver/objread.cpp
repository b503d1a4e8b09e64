// The object reader: records of objects and library members read through
// a bounded cursor, the tables they fill, and the member order that keeps
// objects joined by range-checked references together.
#include "objread.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "alert.h"
#include "dag.h"
#include "driver.h"
#include "fileid.h"
#include "hash.h"
#include "memspace.h"
#include "objrec.h"
#include "strcache.h"
#include "vector.h"

namespace {

// Reads object files and library members record by record into process-wide tables of symbols,
// psect bounds, call pairs and function sizes. obj_read frames each record and hands its body to
// the handler found in objtab, which decodes it through a cursor. obj_plan_order reads all inputs
// first, reserves the bounds as used memory, then links objects by their checked references and
// derives a member order for each library. obj_read_inputs passes that order to the librarian, and
// the row functions turn the tables into tool arguments.
HashTable *symbols, *bounds; // name -> obj_symbol, psect -> obj_bound
Vector *fncalls, *fnsizes;
DagUniverse *universe;
// Byte order for record bodies. It starts as the default and is fixed by the first IDENT record
// read, for later files as well.
ObjByteOrder order;
bool order_set;

// Bits 2 and 4 mark a symbol as undefined, so 0x16 counts as undefined and 0x10 as defined.
enum : uint32_t { SYM_REFERENCED = 0x16, SYM_DEFINED = 0x10 };

void tables() {
  // symbols stands for both hash tables and the default byte order, which are set up together. The
  // other members have their own tests, so repeated calls keep what is already there.
  if (!symbols) {
    symbols = hash_new(199, hash_strHash, hash_strCmp);
    bounds = hash_new(199, hash_strHash, hash_strCmp);
    objrec_defaultOrder(&order);
  }
  if (!fncalls) fncalls = vec_newDefault();
  if (!fnsizes) fnsizes = vec_newDefault();
  if (!universe) universe = dag_newUniverse(nullptr);
}

obj_symbol *lookup(const char *name) {
  obj_symbol *s = (obj_symbol *)hash_get(symbols, name);
  if (!s) {
    // A name seen for the first time starts as merely referenced; define fills in the rest. The
    // key is the interned name inside the record, which lives as long as the entry.
    s = (obj_symbol *)xmalloc(sizeof *s);
    *s = obj_symbol{cache_string(name), nullptr, SYM_REFERENCED, 0, nullptr};
    hash_insert(symbols, s->name, s);
  }
  return s;
}

bool undefined(const obj_symbol *s) {
  return (s->flags & 6) != 0;
}

void define(obj_symbol *s, obj_file_rec *o, const char *psect, uint32_t flags, uint64_t value) {
  if (!undefined(s)) return; // the first definition read wins
  s->object = o;
  s->psect = cache_string(psect);
  s->flags = flags;
  s->value = value;
  vec_add(o->defined, s);
}

obj_file_rec *new_rec(const char *name, bool library) {
  tables();
  obj_file_rec *r = (obj_file_rec *)xmalloc(sizeof *r);
  *r = obj_file_rec{
      cache_string(name), library ? nullptr : vec_newDefault(), vec_newDefault(), nullptr, nullptr,
      (uint8_t)library};
  // The node points back to its record, which is how obj_plan_order gets from the graph to the
  // files. It joins whichever universe is current at this moment.
  r->node = dag_newNode(universe, r);
  return r;
}

// ---- record handlers: false when the body ends inside an entry ----

bool obj_sym(ObjCursor *c, obj_file_rec *o) {
  while (objcur_more(c)) {
    uint32_t value = objcur_u32(c);
    uint16_t flags = objcur_u16(c);
    // Separate declarators are evaluated left to right, so the psect is read before the name. As
    // arguments of a single call their order would not be fixed.
    const char *psect = objcur_name(c), *name = objcur_name(c);
    if (c->bad) return false;
    unsigned kind = flags & 15;
    // Only entries with bit 0x10 and a low nibble of 0 or 6 count. Flags 0x10 define the symbol,
    // while 0x16 only enters it as referenced. The whole entry has been read by now, so skipping
    // it leaves the cursor on the next one.
    if (!(flags & 0x10) || (kind != 0 && kind != 6)) continue;
    obj_symbol *s = lookup(name);
    if ((flags & 6) == 0) define(s, o, psect, flags & 31, value);
  }
  return !c->bad;
}

bool obj_dabs(ObjCursor *c, obj_file_rec *o) {
  while (objcur_more(c)) {
    objcur_u8(c); // space
    uint32_t address = objcur_u32(c);
    objcur_u32(c); // size
    const char *name = objcur_name(c);
    if (c->bad) return false;
    // An entry without a name is read but defines nothing.
    if (*name) define(lookup(name), o, "", SYM_DEFINED, address);
  }
  return !c->bad;
}

bool obj_psectbound(ObjCursor *c, obj_file_rec *) {
  // The first byte gives the position of the names, counted from the start of the body, so the
  // fixed part may grow without disturbing them. It is checked against the length before the
  // cursor jumps there.
  unsigned offset = objcur_u8(c);
  uint16_t flags = objcur_u16(c);
  uint32_t start = objcur_u32(c), end = objcur_u32(c);
  objcur_u8(c); // space
  objcur_u8(c); // delta
  if (c->bad || offset > c->len) return false;
  c->pos = offset;
  const char *psect = objcur_name(c), *cls = objcur_name(c);
  if (c->bad) return false;
  // end is exclusive: start 0x100 and end 0x180 give a size of 0x80.
  obj_bound_add(psect, *cls ? cls : nullptr, flags, start, (uint64_t)end - start);
  return true;
}

// Walks one relocation expression up to code 0 or 18.
bool walk_expression(ObjCursor *c, obj_file_rec *o) {
  // Both states last for one expression. psect is the latest one named by code 16, and checked is
  // set once code 19 has been met.
  const char *psect = nullptr;
  bool checked = false;
  for (;;) {
    uint8_t code = objcur_u8(c);
    if (c->bad) return false;
    switch (code) {
    case 0:
    case 18:
      return true;
    case 2:
      // Marks the psect named earlier in this expression; with size 0 the call only adds the flag
      // to an existing bound.
      if (psect) obj_bound_add(psect, nullptr, 0x100000, 0, 0);
      break;
    case 3:
      objcur_u32(c);
      break;
    case 16:
      psect = objcur_name(c);
      if (!c->bad) obj_bound_add(psect, nullptr, 0x200000, 0, 0);
      break;
    case 19:
      objcur_name(c);
      // From here on, symbols named by code 32 are recorded as range-checked references. One named
      // before code 19 is not.
      checked = true;
      break;
    case 20:
    case 80:
    case 96:
    case 144:
    case 160:
      objcur_name(c);
      break;
    case 32: {
      const char *name = objcur_name(c);
      // vec_addNotPresent keeps a symbol used by many relocations in the list once.
      if (!c->bad && checked) vec_addNotPresent(o->references, lookup(name));
      break;
    }
    default:
      // These codes carry no operand. Any other code is reported, because the length of its
      // operand is unknown and the following bytes could be misread.
      if (!(code == 1 || (code >= 4 && code <= 15) || code == 17 || (code >= 21 && code <= 23)))
        alert_num(512, code);
    }
  }
}

bool obj_reloc(ObjCursor *c, obj_file_rec *o) {
  while (objcur_more(c)) {
    objcur_u16(c); // offset
    // The high nibble selects the form: 0x32 gives 3, followed by an expression, while 0x14 gives
    // 1, followed by a single name. The low nibble is not used.
    uint8_t kind = objcur_u8(c) >> 4;
    if (kind == 3 || kind == 7 || kind == 15) {
      if (!walk_expression(c, o)) return false;
    } else {
      objcur_name(c);
    }
  }
  return !c->bad;
}

bool obj_fninfo(ObjCursor *c, obj_file_rec *) {
  while (objcur_more(c)) {
    uint8_t kind = objcur_u8(c);
    if (kind == 0 || kind > 9) alert_num(375, (unsigned)kind);
    // Kind 8 is the one form without a leading name. Each kind's operands must be consumed even
    // when unused, or the next entry would start at the wrong byte.
    const char *a = kind == 8 ? nullptr : objcur_name(c);
    if (kind == 1 || kind == 2 || kind == 9) {
      const char *b = objcur_name(c);
      // Kinds 2 and 9 have the same two names, but only kind 1 is kept as a call pair.
      if (kind == 1 && !c->bad) {
        obj_fncall *f = (obj_fncall *)xmalloc(sizeof *f);
        *f = obj_fncall{a, b};
        vec_add(fncalls, f);
      }
    } else if (kind == 3 || kind == 7) {
      objcur_u16(c);
    } else if (kind == 5) {
      uint32_t n1 = objcur_u32(c), n2 = objcur_u32(c);
      if (!c->bad) {
        obj_fnsize *f = (obj_fnsize *)xmalloc(sizeof *f);
        *f = obj_fnsize{a, n1, n2};
        vec_add(fnsizes, f);
      }
    } else if (kind == 8) {
      objcur_u8(c);
    }
  }
  return !c->bad;
}

bool obj_ident(ObjCursor *c, obj_file_rec *) {
  ObjByteOrder bo;
  if (!objrec_identOrder(c->body, c->len, &bo)) return false;
  // The first object sets the order for the whole run; any later one that differs in a 4-byte or
  // 2-byte position raises alert 503.
  if (!order_set) {
    order = bo;
    order_set = true;
    return true;
  }
  const uint8_t *had = order.o32, *now = bo.o32;
  for (int i = 0; i < 4; i++)
    if (had[i] != now[i]) alert_num(503);
  for (int i = 0; i < 2; i++)
    if (order.o16[i] != bo.o16[i]) alert_num(503);
  return true;
}

struct Handler {
  unsigned kind;
  const char *name;
  bool (*read)(ObjCursor *, obj_file_rec *);
};
const Handler objtab[] = {
    {OBJREC_RELOC, "RELOC", obj_reloc}, {OBJREC_SYM, "SYM", obj_sym},
    {OBJREC_IDENT, "IDENT", obj_ident}, {OBJREC_FNINFO, "FNINFO", obj_fninfo},
    {OBJREC_DABS, "DABS", obj_dabs},    {OBJREC_PSECTBOUND, "PSECTBOUND", obj_psectbound},
};

const Handler *handler_of(unsigned kind) {
  for (const Handler &h : objtab)
    if (h.kind == kind) return &h;
  return nullptr; // obj_skiprec: the record is ignored
}

long file_size(FILE *fp) {
  // The position is put back, so this can be called in the middle of reading.
  long here = ftell(fp);
  fseek(fp, 0, SEEK_END);
  long n = ftell(fp);
  fseek(fp, here, SEEK_SET);
  return n;
}

// Ties the alert location to a scope: alerts name the file while the object lives, and the
// location is cleared on every way out.
struct Location {
  explicit Location(const char *file) { alert_setLocation(file, nullptr, nullptr, nullptr); }
  ~Location() { alert_setLocation("", nullptr, nullptr, nullptr); }
};

} // namespace

void obj_bound_add(const char *psect, const char *cls, uint32_t flags, uint64_t start,
                   uint64_t size) {
  tables();
  psect = cache_string(psect);
  obj_bound *b = (obj_bound *)hash_get(bounds, psect);
  if (!b) {
    b = (obj_bound *)xmalloc(sizeof *b);
    *b = obj_bound{psect, cls ? cache_string(cls) : nullptr, flags, start, size};
    hash_insert(bounds, psect, b);
    return;
  }
  // Further calls for a psect merge into its bound. The kind of merge follows the flags of the new
  // call, not those gathered so far.
  b->flags |= flags;
  if ((flags & 0xC0) == 0xC0) {
    // Absolute and overlaid parts take the span that covers both: 0x20 with size 0x10 and 0x28
    // with size 0x10 become 0x20 with size 0x18. The end must be computed before b->start changes.
    uint64_t end = std::max(b->start + b->size, start + size);
    b->start = std::min(b->start, start);
    b->size = end - b->start;
  } else if (flags & 0x40) {
    // Overlaid parts share the same memory, so the largest counts. Otherwise sizes add up: 0x10
    // and 0x08 make 0x18.
    b->size = std::max(b->size, size);
  } else {
    b->size += size;
  }
}

obj_file_rec *obj_read(FILE *fp, const char *name) {
  obj_file_rec *o = new_rec(name, false);
  Location at(name);
  uint8_t body[OBJREC_WRITEMAX];
  bool skipping = false; // after a malformed body, only the END is sought
  for (;;) {
    uint8_t hdr[3];
    if (fread(hdr, 1, 3, fp) != 3) {
      alert_num(505);
      break;
    }
    // The length is low byte first whatever order IDENT declares: bytes 0x34 0x02 mean 0x0234.
    unsigned len = hdr[0] | (hdr[1] << 8u), kind = hdr[2];
    if (kind < 1 || kind > 23) alert_num(380, (int)kind);
    if (len > OBJREC_WRITEMAX) {
      alert_num(506, 3, (int)len);
      // A body too large for the buffer is stepped over. fseek may succeed beyond the end of a
      // file, so the new position is compared with the size.
      if (fseek(fp, len, SEEK_CUR) != 0 || ftell(fp) > file_size(fp)) {
        alert_num(1044);
        break;
      }
      continue;
    }
    if (fread(body, 1, len, fp) != len) {
      alert_num(1044);
      break;
    }
    const Handler *h = handler_of(kind);
    // After a malformed body the records are still read one by one, so that the file position
    // reaches the END record, but no handler sees them. What was entered before stays in the
    // tables.
    if (h && !skipping) {
      ObjCursor c;
      objcur_init(&c, body, len, &order);
      if (!h->read(&c, o)) {
        alert_num(502, h->name, (int)len);
        skipping = true;
      }
    }
    if (kind == OBJREC_END) break;
  }
  return o;
}

obj_file_rec *obj_read_library(FILE *fp, const char *name) {
  long size = file_size(fp);
  uint8_t hdr[4];
  if (fread(hdr, 1, 4, fp) != 4) alert_num(300);
  unsigned dirsize = hdr[0] | (hdr[1] << 8u), count = hdr[2] | (hdr[3] << 8u);
  obj_file_rec *lib = new_rec(name, true);
  if (4 + (long)dirsize > size) alert_num(300);
  // The extra byte keeps data() usable when the directory is empty.
  std::vector<uint8_t> dir(dirsize + 1);
  if (dirsize && fread(dir.data(), 1, dirsize, fp) != dirsize) alert_num(300);
  ObjByteOrder le;
  // The directory is read in the default order, independent of what the members' IDENT records
  // say.
  objrec_defaultOrder(&le);
  ObjCursor c;
  objcur_init(&c, dir.data(), dirsize, &le);
  struct Member {
    const char *name;
    long start;
  };
  std::vector<Member> members;
  // The directory stores sizes, not positions, so starts are added up: a directory of 32 bytes and
  // members of 100 and 50 bytes put them at 36 and 136.
  long start = 4 + (long)dirsize;
  for (unsigned i = 0; i < count; i++) {
    objcur_u16(&c); // symbol-list size
    unsigned nsyms = objcur_u16(&c);
    uint32_t msize = objcur_u32(&c);
    objcur_u32(&c); // time
    const char *mname = objcur_name(&c);
    // Stopping at c.bad keeps a large symbol count from looping on after the directory has ended.
    for (unsigned k = 0; k < nsyms && !c.bad; k++) {
      objcur_u8(&c);
      objcur_name(&c);
    }
    if (c.bad || start + (long)msize > size) alert_num(300);
    members.push_back({mname, start});
    start += (long)msize;
  }
  for (const Member &m : members) {
    // Each member is found by its own offset, so it does not matter where the previous obj_read
    // stopped.
    fseek(fp, m.start, SEEK_SET);
    if (cache_hasSuffixNoCase(m.name, ".p1")) continue;
    obj_file_rec *o = obj_read(fp, m.name);
    o->library = lib;
  }
  return lib;
}

void obj_read_file(const char *name, Vector *libraries) {
  FILE *fp = fopen(name, "rb");
  if (!fp) alert_num(141, "object", name);
  if (fileid_isKind(fileid(name), FK_LIBRARY))
    vec_add(libraries, obj_read_library(fp, name));
  else
    obj_read(fp, name);
  fclose(fp);
}

namespace {

uint32_t out_arcs(DagNode *n) {
  return vec_size(n->arcs);
}

// Most out-arcs first; equal counts by creation order, later first.
bool more_connected(DagNode *a, DagNode *b) {
  if (out_arcs(a) != out_arcs(b)) return out_arcs(a) > out_arcs(b);
  return a->serial > b->serial;
}

void reserve_bounds() {
  Vector *v = obj_get_bounds();
  for (uint32_t i = 0; i < vec_size(v); i++) {
    const obj_bound *b = (const obj_bound *)vec_elementAt(v, i);
    mem_class *c = b->cls ? find_class_any(driver_spaces, b->cls) : nullptr;
    // Bounds of size 0 must be left out, since the inclusive end would fall before the start.
    // Psects known only from expressions have such bounds.
    if (c && b->size && c->space)
      space_add_range(c->space, RANGE_USED, (uint32_t)b->start, (uint32_t)(b->start + b->size - 1),
                      0);
  }
  // Only the vector is released; the bounds belong to the table.
  vec_destroy(v);
}

} // namespace

Vector *obj_plan_order(Vector *inputs) {
  tables();
  // A fresh universe limits the plan to the objects read by this call, while symbols and bounds
  // from earlier reads remain. It must be in place before the first file is read, as new_rec puts
  // nodes into it.
  universe = dag_newUniverse(nullptr);
  Vector *libraries = vec_newDefault();
  for (uint32_t i = 0; inputs && i < vec_size(inputs); i++)
    obj_read_file((const char *)vec_elementAt(inputs, i), libraries);
  reserve_bounds();
  std::vector<DagNode *> nodes;
  Vector *all = dag_universeNodes(universe);
  for (uint32_t i = 0; i < vec_size(all); i++)
    nodes.push_back((DagNode *)vec_elementAt(all, i));
  // Arcs wait until every input is read, because a symbol may be defined in a later file. Each
  // runs from the referencing object to the defining one, and references within one object add
  // none.
  for (DagNode *n : nodes) {
    const obj_file_rec *o = (const obj_file_rec *)n->data;
    for (uint32_t j = 0; !o->isLibrary && j < vec_size(o->references); j++) {
      const obj_symbol *s = (const obj_symbol *)vec_elementAt(o->references, j);
      if (!undefined(s) && s->object && s->object != o) dag_addArc(n, s->object->node, 1, 0, 0);
    }
  }
  std::stable_sort(nodes.begin(), nodes.end(), more_connected);
  std::vector<DagNode *> placed;
  auto is_placed = [&](DagNode *n) {
    return std::find(placed.begin(), placed.end(), n) != placed.end();
  };
  // Starts a group at each object that has arcs and is not yet placed, the most connected first.
  // An object that neither has arcs nor is reached from another is placed nowhere.
  for (DagNode *n : nodes) {
    const obj_file_rec *o = (const obj_file_rec *)n->data;
    if (is_placed(n) || o->isLibrary || out_arcs(n) == 0) continue;
    Vector *reach = dag_order(n, 2, 0);
    std::vector<DagNode *> group;
    for (uint32_t i = 0; i < vec_size(reach); i++)
      group.push_back((DagNode *)vec_elementAt(reach, i));
    vec_destroy(reach);
    // The starting object must be in its own group, even if dag_order did not return it.
    if (std::find(group.begin(), group.end(), n) == group.end()) group.insert(group.begin(), n);
    std::stable_sort(group.begin(), group.end(),
                     [](DagNode *a, DagNode *b) { return out_arcs(a) > out_arcs(b); });
    std::vector<DagNode *> line;
    bool front = true;
    // Alternating between front and back puts the most connected object in the middle with its
    // neighbours around it: a group sorted as A, B, C, D ends up as C, A, B, D. Objects already
    // placed are passed over without changing the side.
    for (DagNode *g : group) {
      if (is_placed(g)) continue;
      placed.push_back(g);
      if (front)
        line.insert(line.begin(), g);
      else
        line.push_back(g);
      front = !front;
    }
    for (DagNode *g : line) {
      const obj_file_rec *m = (const obj_file_rec *)g->data;
      // Only library members enter an order. Plain objects take part in the grouping but are left
      // out here, and members of different libraries go to their own lists.
      if (m->library) vec_add(m->library->references, m->name);
    }
  }
  return libraries;
}

void obj_read_inputs(Vector *inputs) {
  Vector *libraries = obj_plan_order(inputs);
  for (uint32_t i = 0; i < vec_size(libraries); i++) {
    const obj_file_rec *lib = (const obj_file_rec *)vec_elementAt(libraries, i);
    // A library without chosen members is left as it is and no librarian runs for it.
    if (!vec_size(lib->references)) continue;
    arglist_t *l = arglist_new(T_QVARC);
    stage_begin("Library builder");
    arglist_add(l, "o");
    arglist_add(l, lib->name);
    for (uint32_t j = 0; j < vec_size(lib->references); j++)
      arglist_add(l, (const char *)vec_elementAt(lib->references, j));
    run_pass(l);
  }
  vec_destroy(libraries);
}

Vector *obj_get_symbols(void) {
  // An empty vector stands in before anything was read, so callers can destroy the result in
  // either case.
  return symbols ? hash_values(symbols) : vec_newDefault();
}
Vector *obj_get_bounds(void) {
  return bounds ? hash_values(bounds) : vec_newDefault();
}
Vector *obj_get_fncalls(void) {
  tables();
  return fncalls;
}
Vector *obj_get_fnsizes(void) {
  tables();
  return fnsizes;
}

void obj_B_rows(arglist_t *l) {
  Vector *v = obj_get_symbols();
  for (uint32_t i = 0; i < vec_size(v); i++) {
    const obj_symbol *s = (const obj_symbol *)vec_elementAt(v, i);
    // The flag test picks the symbols still undefined after all reads, so this is meant to run
    // once the inputs are in.
    if ((s->flags & 6) && s->name[0] == '_' && strcmp(s->name, "_main") != 0)
      arglist_add(l, cache_concat("-B", s->name));
  }
  vec_destroy(v);
}

void obj_codegen_rows(arglist_t *l) {
  obj_B_rows(l);
  // Unlike the symbol vector in obj_B_rows, these two lists belong to the module and must not be
  // destroyed here.
  Vector *sizes = obj_get_fnsizes(), *calls = obj_get_fncalls();
  for (uint32_t i = 0; i < vec_size(sizes); i++) {
    const obj_fnsize *f = (const obj_fnsize *)vec_elementAt(sizes, i);
    arglist_addf(l, "-N%s:%u:%u", f->name, f->n1, f->n2);
  }
  for (uint32_t i = 0; i < vec_size(calls); i++) {
    const obj_fncall *f = (const obj_fncall *)vec_elementAt(calls, i);
    arglist_addf(l, "-Q%s:%s", f->caller, f->callee);
  }
}
