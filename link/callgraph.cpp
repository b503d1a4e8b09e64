// The call graph: built from FNINFO, FNCONF and FNALIGN records in pass
// 0, walked before placement to find recursion and functions shared by
// call graphs, to overlay the frames of functions never active together,
// to define the frame symbols and size the frame psect, and printed into
// the map.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "alert.h"
#include "link.h"
#include "strcache.h"

// Turns call and size records into a graph and lays out overlaid frames from it. A function is a
// pair of nodes: the outer one holds the argument area and the call edges, the inner one the local
// area. The dofn handlers fill the graph first; callgraph then walks it from each child of
// root_node, raising offsets until a callee lies above its callers, and defines symbols from the
// final offsets. For relocatable output callgraph stops early and cg_writerecs writes the graph
// back as records. The handlers, the walk and the writer share the file-level state below.
struct cg_node {
  int kind;         // 0 inner, 1 outer, 8 address-taken signature, 9 indirect call
  link_symbol *sym; // the function (null for signature nodes)
  std::vector<std::pair<cg_node *, bool>> children; // (child, argument-evaluation call)
  uint32_t size = 0, offset = 0;
  int root = -1;
  uint16_t sig = 0;
  bool on_path = false, reported = false, visited = false, defined = false;
};

namespace {

bool have_data;
const char *frame_psect, *local_prefix, *arg_prefix;
uint16_t max_depth;
cg_node root_node{1, nullptr, {}};
std::map<uint16_t, std::pair<cg_node *, cg_node *>> signatures; // call node, target node
std::vector<cg_node *> all_functions;
std::map<uint16_t, std::vector<link_symbol *>> align_groups;
std::vector<std::pair<int, std::string>> graph_text; // (depth, line without its marker)
bool indeterminate;
int deepest;

// Creates both nodes together, so cg_inner is set whenever cg_outer is. Callers that use
// f->cg_inner rely on having come through here first.
cg_node *outer_of(link_symbol *s) {
  if (!s->cg_outer) {
    s->cg_outer = new cg_node{1, s, {}};
    s->cg_inner = new cg_node{0, s, {}};
    s->cg_outer->children.push_back({s->cg_inner, false});
    all_functions.push_back(s->cg_outer);
  }
  return s->cg_outer;
}

// A repeated edge is dropped, and the flag of the first one stays: a plain call followed by an
// argument-evaluation call to the same child remains plain.
void add_child(cg_node *parent, cg_node *child, bool arg) {
  for (auto &c : parent->children)
    if (c.first == child) return;
  parent->children.push_back({child, arg});
}

// The call node gets its own target node as first child, so an indirect call reaches the functions
// registered under the same signature without a further record.
std::pair<cg_node *, cg_node *> &sig_nodes(uint16_t sig) {
  auto &p = signatures[sig];
  if (!p.first) {
    p.first = new cg_node{9, nullptr, {}};
    p.second = new cg_node{8, nullptr, {}};
    p.first->sig = p.second->sig = sig;
    p.first->children.push_back({p.second, false});
  }
  return p;
}

// Makes the function a root once and returns its index. Roots are only appended, so an index
// stored in breaks or in a node's root field stays valid.
int cg_fnnode(link_symbol *s) {
  cg_node *o = outer_of(s);
  for (size_t i = 0; i < root_node.children.size(); i++)
    if (root_node.children[i].first == o) return (int)i;
  root_node.children.push_back({o, false});
  return (int)root_node.children.size() - 1;
}

link_symbol *known(const char *name, unsigned msg) {
  link_symbol *s = sym_lookup(name, 0);
  if (!s) alert_num(msg, name);
  return s;
}

} // namespace

void dofninfo0(void) {
  BodyReader r = body_reader();
  have_data = true;
  while (r.more()) {
    unsigned kind = r.u8();
    if (kind < 1 || kind > 9) {
      alert_num(375, kind);
      return;
    }
    const char *a = "", *b = "";
    uint16_t s1 = 0, s2 = 0;
    uint32_t z1 = 0, z2 = 0;
    switch (kind) {
    case 1:
    case 2:
    case 9:
      a = r.name();
      b = r.name();
      break;
    case 3:
    case 7:
      a = r.name();
      s1 = r.u16();
      break;
    case 4:
    case 6:
      a = r.name();
      break;
    case 5:
      a = r.name();
      z1 = r.u32();
      z2 = r.u32();
      break;
    case 8:
      s1 = r.u16();
      s2 = r.u16();
      break;
    }
    // The first switch only reads and the second only changes the graph, so a sub-record that
    // fails this check leaves no half-made edge behind.
    if (!body_check(r, "FNINFO")) return;
    if (opt.nocalls && (kind == 1 || kind == 2 || kind == 3 || kind == 7)) return;
    link_symbol *f, *g;
    switch (kind) {
    case 1:
    case 2:
      if ((f = known(a, 468)) && (g = known(b, 468)))
        add_child(outer_of(f), outer_of(g), kind == 2);
      break;
    case 3:
    case 7:
      if ((f = known(a, 466))) add_child(outer_of(f), sig_nodes(s1).first, false);
      break;
    case 4:
      if ((f = known(a, 467))) add_child(sig_nodes(f->signature).second, outer_of(f), false);
      break;
    case 5:
      if ((f = known(a, 470))) {
        outer_of(f)->size = z1;
        f->cg_inner->size = z2;
        // Call edges are ignored in this mode, so the function becomes a root itself for the walk
        // to reach it.
        if (opt.nocalls) cg_fnnode(f);
      }
      break;
    case 6:
      if (!opt.nocalls && (f = known(a, 469))) cg_fnnode(f);
      break;
    case 8:
      add_child(sig_nodes(s1).first, sig_nodes(s2).second, false);
      break;
    case 9:
      if ((f = known(a, 465)) && (g = known(b, 465))) {
        // The callee becomes a root of its own, and its index is kept on the caller's symbol,
        // where broken_off finds it and makes walk skip that edge.
        int idx = cg_fnnode(g);
        outer_of(f);
        if (!f->breaks) f->breaks = new std::vector<uint32_t>();
        f->breaks->push_back((uint32_t)idx);
      }
      break;
    }
  }
}

void dofnconf0(void) {
  BodyReader r = body_reader();
  const char *fp = link_name(r.name()), *lp = link_name(r.name()), *ap = link_name(r.name());
  if (!body_check(r, "FNCONF")) return;
  // The first record fixes the three names; later ones must agree with it or message 475 is given.
  if (!frame_psect) {
    frame_psect = fp;
    local_prefix = lp;
    arg_prefix = ap;
  } else if (strcmp(fp, frame_psect) || strcmp(lp, local_prefix) || strcmp(ap, arg_prefix)) {
    alert_num(475);
  }
  // The depth limit is an optional trailing word, read only from format 3.4 on and only if two
  // bytes are left. Zero means no limit.
  bool v34 = obj_major > 3 || (obj_major == 3 && obj_minor >= 4);
  if (v34 && r.pos + 2 <= r.len) max_depth = get16(r.p + r.pos);
}

void dofnalign0(void) {
  BodyReader r = body_reader();
  uint16_t group = r.u16();
  if (!body_check(r, "FNALIGN")) return;
  while (r.more()) {
    const char *n = r.name();
    if (!body_check(r, "FNALIGN")) return;
    // The name is entered, not just looked up, so a group may name a function whose symbol has not
    // been seen yet.
    align_groups[group].push_back(sym_enter(n, SY_GLOBAL));
  }
}

namespace {

// The nodes from the current root down to the one being walked, in step with their on_path flags;
// report_cycle reads the loop from it.
std::vector<cg_node *> path;

bool broken_off(const cg_node *from, int root_index) {
  return from->sym && from->sym->breaks &&
         std::find(from->sym->breaks->begin(), from->sym->breaks->end(), (uint32_t)root_index) !=
             from->sym->breaks->end();
}

const char *root_name(int idx) {
  return idx >= 0 && (size_t)idx < root_node.children.size()
             ? root_node.children[idx].first->sym->name
             : "";
}

// Lists the functions from n's place on the path to its end. With main calling f, f calling g and
// g calling f, the text is "f -> g -> ". Each listed node is marked, so the same loop is not
// reported again from another caller.
void report_cycle(cg_node *n) {
  std::string text;
  auto it = std::find(path.begin(), path.end(), n);
  for (; it != path.end(); ++it) {
    cg_node *p = *it;
    if (p->kind == 0) continue;
    if (p->kind >= 8)
      text += cache_sprintf("indirect(%d) -> ", p->sig);
    else
      text += cache_sprintf("%s -> ", p->sym->name);
    if (p->reported && p != n) {
      text += "...";
      break;
    }
    p->reported = true;
  }
  alert_numText(471, "E", "recursive function calls: %s", text.c_str());
}

// Checks and offsets, depth first from one root; depth counts functions.
void walk(cg_node *n, uint32_t offset, int root, int depth, bool arg, bool print) {
  // Stopping here ends the recursion on a cycle, and leaves the offset alone, since a function
  // cannot lie above itself.
  if (n->on_path) {
    if (!n->reported) report_cycle(n);
    return;
  }
  if (n->kind == 1 && n->root >= 0 && n->root != root && !n->reported) {
    n->reported = true;
    alert_numNoLine(472, n->sym->name, root_name(n->root), root_name(root));
  }
  // Must be worked out before the next two lines set root and visited, or a first visit would look
  // like a repeat.
  bool again = n->visited && n->root == root;
  if (n->root < 0) n->root = root;
  n->visited = true;
  // Offsets only rise. If main has 4 bytes of locals and calls a (6 bytes) and b (2 bytes), both
  // start at 4 and end at 10 and 6; a function c called by both is placed at 10, whichever caller
  // is walked first.
  if (offset > n->offset) n->offset = offset;
  if (n->kind == 1) {
    if (depth + 1 > deepest) deepest = depth + 1;
    if (print && opt.cgmode != 1) {
      std::string line = cache_sprintf("%*s", depth * 4, "");
      cg_node *in = n->sym->cg_inner;
      if (arg)
        line += cache_sprintf("%s %ssize %ld offset %ld", n->sym->name, "ARG ", (long)n->size,
                              (long)n->offset);
      else
        line += cache_sprintf("%s size %ld,%ld offset %ld", n->sym->name, (long)n->size,
                              (long)in->size, (long)n->offset);
      // Depth counts from 0 at the root, so with a limit of 2 the root and its direct callees pass
      // and the next level is marked.
      if (max_depth && depth >= max_depth) {
        line += " *** OVERDEEP ***";
        alert_numNoLine(521, n->sym->name);
      }
      graph_text.emplace_back(depth, line);
    }
    // The short form shows a repeated function's line but not its subtree again. The walk itself
    // goes on, because a raised offset must still reach the callees.
    if (again && opt.cgmode == 0) print = false;
  } else if (n->kind == 9 && n->children.size() <= 1) {
    indeterminate = true;
  }
  n->on_path = true;
  path.push_back(n);
  // Starts from the stored offset, not the parameter, as an earlier visit may have left the node
  // higher.
  uint32_t end = n->offset + n->size;
  // The inner node (locals) first, so that callees lie above both areas.
  for (auto &c : n->children)
    if (c.first->kind == 0) {
      walk(c.first, end, root, depth, false, false);
      end = std::max(end, c.first->offset + c.first->size);
    }
  for (auto &c : n->children) {
    if (c.first->kind == 0) continue;
    // If the child is no root, the search yields the number of roots, which no stored break index
    // equals, so the edge is followed.
    if (c.first->kind == 1 &&
        broken_off(n, (int)(std::find_if(root_node.children.begin(), root_node.children.end(),
                                         [&](auto &r) { return r.first == c.first; }) -
                            root_node.children.begin())))
      continue;
    // Only outer nodes add a level; signature nodes pass the depth through unchanged.
    walk(c.first, end, root, n->kind == 1 ? depth + 1 : depth, c.second, print);
  }
  path.pop_back();
  n->on_path = false;
}

uint32_t frame_end;

void define_frame(cg_node *n, link_symbol *fps) {
  if (n->kind >= 8 || n->defined || !n->sym) return;
  n->defined = true;
  const char *prefix = n->kind == 1 ? arg_prefix : local_prefix;
  const char *name = cache_sprintf("%s%s", prefix, n->sym->name);
  link_symbol *s = sym_lookup(name, 0);
  // Only a symbol that is referenced but still undefined gets a definition. The current input and
  // module are switched to the function's own meanwhile, then restored.
  if (s && sym_type(s) == T_EXTERN) {
    uint32_t saved_in = cur_input;
    int32_t saved_mod = cur_module;
    cur_input = n->sym->file;
    cur_module = n->sym->module;
    sym_define(name, fps, n->offset, (s->flags & SY_GLOBAL) | T_PLAIN);
    cur_input = saved_in;
    cur_module = saved_mod;
  }
  // Runs even when no symbol was defined, since the area needs its room either way.
  frame_end = std::max(frame_end, n->offset + n->size);
}

// Uses an explicit stack, and the defined flag ends the loop on cycles and shared callees.
void define_all(cg_node *n, link_symbol *fps) {
  std::vector<cg_node *> stack{n};
  while (!stack.empty()) {
    cg_node *x = stack.back();
    stack.pop_back();
    if (x->defined) continue;
    define_frame(x, fps);
    // define_frame returns early for signature nodes without marking them, so they are marked
    // here.
    if (x->kind >= 8) x->defined = true;
    for (auto &c : x->children)
      stack.push_back(c.first);
  }
}

} // namespace

// Returns true only when the frame psect has grown; each early exit leaves its size as it was.
bool callgraph(void) {
  if (!have_data && align_groups.empty()) return false;
  if (opt.reloc_out) return false;
  if (!frame_psect) {
    alert_numNoLine(474);
    return false;
  }
  deepest = 0;
  std::vector<std::string> report;
  for (size_t i = 0; i < root_node.children.size(); i++) {
    cg_node *r = root_node.children[i].first;
    graph_text.clear();
    deepest = 0;
    indeterminate = false;
    walk(r, 0, (int)i, 0, false, true);
    // The critical path: the first deepest line and the lines above it.
    std::vector<bool> critical(graph_text.size());
    size_t deep = 0;
    for (size_t k = 0; k < graph_text.size(); k++)
      if (graph_text[k].first > graph_text[deep].first) deep = k;
    // Goes back from the deepest line, marking the nearest line of each lower depth. For depths 0,
    // 1, 1, 2 it marks the fourth, third and first lines. Keeping want one above the depth lets it
    // end at 0 without wrapping.
    for (size_t k = graph_text.empty() ? 0 : deep + 1, want = k ? graph_text[deep].first + 1 : 0;
         k-- > 0;)
      if ((size_t)graph_text[k].first + 1 == want) {
        critical[k] = true;
        want--;
      }
    for (size_t k = 0; k < graph_text.size(); k++)
      if (opt.cgmode != 3 || critical[k])
        report.push_back((critical[k] ? "*" : " ") + graph_text[k].second);
    // deepest is 1 for a root that calls nothing, so one is taken off to count calls, not
    // functions.
    report.push_back(cache_sprintf("\nEstimated maximum call depth: %d\n%s", deepest - 1,
                                   indeterminate
                                       ? "\tindeterminate indirect call(s) detected -- this may "
                                         "increase call depth"
                                       : ""));
  }
  for (auto &s : signatures)
    walk(s.second.first, 0, -2, 0, false, false);
  for (auto &g : align_groups) {
    // O becomes the highest local offset in the group, so offsets 4 and 10 give 10. outer_of also
    // creates nodes for functions named only in FNALIGN, which the next loop needs.
    uint32_t O = 0;
    for (link_symbol *f : g.second)
      O = std::max(O, outer_of(f)->sym->cg_inner->offset);
    for (link_symbol *f : g.second) {
      cg_node *in = f->cg_inner;
      in->offset = std::max(in->offset, O);
      walk(in, O, in->root, 0, false, false);
    }
    for (link_symbol *f : g.second)
      if (f->cg_inner->offset != O) alert_numNoLine(1238, f->name);
  }
  if (opt.map && !root_node.children.empty() && opt.cgmode != 1) {
    static const char *const heads[] = {"Call graph: (short form)\n", "",
                                        "Call graph: (fully expanded)\n",
                                        "Call graph (critical paths only):\n"};
    map_printf("%s", heads[opt.cgmode]);
    for (auto &l : report)
      map_printf("%s\n", l.c_str());
    map_printf("\n");
  }
  link_symbol *fps = sym_enter(frame_psect, SY_PSECT | SY_GLOBAL);
  frame_end = 0;
  define_all(&root_node, fps);
  // Functions that no walk reached still get their symbols, so references to them resolve, and are
  // reported with message 520.
  for (cg_node *o : all_functions) {
    if (o->visited) continue;
    define_all(o, fps);
    alert_numNoLine(520, o->sym->name);
  }
  if (!frame_end) return false;
  // Adds the highest end, not the sum: overlaid frames ending at 10 and 6 take 10 bytes.
  fps->ps->ps_size += frame_end;
  return true;
}

namespace {

// One FNINFO sub-record: the kind byte, names and numbers.
void fnrec(unsigned kind, const char *a, const char *b, const uint32_t *nums, int nnums,
           int width) {
  size_t la = a ? strlen(a) + 1 : 0, lb = b ? strlen(b) + 1 : 0;
  // Names count with their terminating null. Kind 5 for a function "f" takes 1 + 2 + 2 * 4 = 11
  // bytes.
  unsigned len = (unsigned)(1 + la + lb + (size_t)nnums * (unsigned)width);
  if (len > OBJREC_WRITEMAX) return;
  uint8_t *e = outrec_start(REC_FNINFO, len);
  *e++ = (uint8_t)kind;
  if (a) memcpy(e, a, la), e += la;
  if (b) memcpy(e, b, lb), e += lb;
  for (int i = 0; i < nnums; i++, e += width)
    width == 4 ? put32(e, nums[i]) : put16(e, (uint16_t)nums[i]);
}

void write_children(link_symbol *f, cg_node *n) {
  for (auto &c : n->children) {
    cg_node *ch = c.first;
    // The function's own local area is no call; a call to itself is.
    if (ch == f->cg_inner) continue;
    uint32_t sig = ch->sig;
    // The kind tells whether the outer or the inner node made the indirect call; dofninfo0 treats
    // both alike and attaches the call to the outer node.
    if (ch->kind >= 8)
      fnrec(n->kind == 1 ? 7 : 3, f->name, nullptr, &sig, 1, 2);
    else if (ch->sym)
      fnrec(c.second ? 2 : 1, f->name, ch->sym->name, nullptr, 0, 0);
  }
}

} // namespace

// The graph of a relocatable output, so that a later link can use it.
void cg_writerecs(void) {
  if (!opt.reloc_out || (!have_data && !frame_psect)) return;
  outrec_flush();
  if (frame_psect) {
    uint8_t body[OBJREC_MAXBODY + 4];
    size_t a = strlen(frame_psect) + 1, b = strlen(local_prefix) + 1, c = strlen(arg_prefix) + 1;
    // The names go out null-terminated in the order dofnconf0 reads them: frame psect, local
    // prefix, argument prefix.
    if (a + b + c <= OBJREC_WRITEMAX) {
      memcpy(body, frame_psect, a);
      memcpy(body + a, local_prefix, b);
      memcpy(body + a + b, arg_prefix, c);
      putrec(REC_FNCONF, (unsigned)(a + b + c), body);
    }
  }
  for (uint32_t i = 0; i < SYM_SLOTS; i++) {
    link_symbol *f = sym_slot(i);
    if (!f || !f->cg_outer) continue;
    // Two zero sizes need no record, because new nodes start with size 0.
    if (f->cg_outer->size || f->cg_inner->size) {
      uint32_t sizes[2] = {f->cg_outer->size, f->cg_inner->size};
      fnrec(5, f->name, nullptr, sizes, 2, 4);
    }
    write_children(f, f->cg_outer);
    write_children(f, f->cg_inner);
  }
  // Only the name is written; the reader takes the signature from the symbol.
  for (auto &s : signatures)
    for (auto &c : s.second.second->children)
      if (c.first->sym) fnrec(4, c.first->sym->name, nullptr, nullptr, 0, 0);
  for (auto &r : root_node.children)
    fnrec(6, r.first->sym->name, nullptr, nullptr, 0, 0);
  outrec_flush();
}
