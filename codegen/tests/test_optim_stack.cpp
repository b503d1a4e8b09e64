// The compiled stack on small programs: partners of a call through a
// pointer share one parameter area; the space each part of a frame takes.
// (The property check over 200 seeded
// programs is codegen/tests/optim/stack_programs.py, CTest
// codegen.optim_stack_programs.)
#include "func.h"
#include "optim/blocks.h"
#include "optim/frames.h"
#include "optim/optest.h"
#include "options.h"
#include "space.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>
#include <tuple>

namespace {
// Placement lines: local name -> (offset, size) per cstack psect.
std::map<std::string, std::tuple<std::string, uint32_t, uint32_t>>
read_locals(const std::string &as) {
  std::map<std::string, std::tuple<std::string, uint32_t, uint32_t>> out;
  std::istringstream in(as);
  std::string line, psect;
  while (std::getline(in, line)) {
    if (line.rfind("psect\tcstack", 0) == 0) {
      psect = line.substr(12, line.find(',') - 12);
      continue;
    }
    size_t at = line.find(":\t; ");
    size_t by = line.find(" bytes @ 0x");
    if (psect.empty() || at == std::string::npos || by == std::string::npos) continue;
    uint32_t size = (uint32_t)strtoul(line.c_str() + at + 4, nullptr, 10);
    uint32_t off = (uint32_t)strtoul(line.c_str() + by + 11, nullptr, 16);
    out[line.substr(0, at)] = {psect, off, size};
  }
  return out;
}

// The owner function of a local: "?_f" and "??_f" are f's areas, "f@x"
// is f's local.
std::string owner_of(const std::string &local) {
  if (local.rfind("??", 0) == 0) return local.substr(2);
  if (local.rfind("?", 0) == 0) return local.substr(1);
  size_t at = local.find('@');
  return at == std::string::npos ? "" : "_" + local.substr(0, at);
}
} // namespace

// Functions sharing a call through a pointer share one parameter area:
// add lies above h's frame, so sub's area (and its frame) moves up to
// add's; neither partner overlaps h.
TEST(OptimStack, PartnersShareTheirParameterArea) {
  OptDir d;
  OptRun r = d.c("unsigned char r, c;\n"
                 "unsigned char (*op)(unsigned char, unsigned char);\n"
                 "unsigned char h(unsigned char x) { unsigned char a, b; a = x; b = a + c; "
                 "return a + b; }\n"
                 "unsigned char add(unsigned char x, unsigned char y) { return h(x) + y; }\n"
                 "unsigned char sub(unsigned char x, unsigned char y) { return x - y; }\n"
                 "void main(void) { op = add; if (r) op = sub; r = op(1, 2); }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto locals = read_locals(r.as);
  ASSERT_TRUE(locals.count("?_add") && locals.count("?_sub") && locals.count("??_h")) << r.as;
  EXPECT_EQ(locals["?_add"], locals["?_sub"]) << r.as;
  ASSERT_TRUE(locals.count("add@y") && locals.count("sub@y")) << r.as;
  EXPECT_EQ(std::get<1>(locals["add@y"]), std::get<1>(locals["sub@y"])) << r.as;
  // h's frame ends at or below the shared area; sub's own autos lie above it.
  uint32_t h_end = 0;
  for (auto &[name, where] : locals)
    if (owner_of(name) == "_h") h_end = std::max(h_end, std::get<1>(where) + std::get<2>(where));
  EXPECT_LE(h_end, std::get<1>(locals["?_sub"])) << r.as;
  for (auto &[name, where] : locals)
    if (owner_of(name) == "_sub" && name != "?_sub" && name != "sub@y")
      EXPECT_GE(std::get<1>(where), std::get<1>(locals["?_sub"])) << name << "\n" << r.as;
}

namespace {
// One choice of a space for a part of main's frame, asked once a run on
// K14M1 has placed everything: its byte spaces are BANK0 then COMMON,
// their bit spaces after them.  The spaces in full have no room left for
// main's frame; those in noStack ("*": every one) do not take
// compiled-stack parts (kind 1).
struct SpaceQuery {
  const char *name;
  uint32_t size;
  const char *type; // basic type code of the object, "": none
  uint32_t kind;
  const char *pref; // "": none
  std::vector<std::string> full, noStack;
  const char *expect; // "none": no space
};

const SpaceQuery kSpaceQueries[] = {
    // Temporaries (kind 1, size 0 when there are none) go to the first
    // space that takes compiled-stack parts; with none, nothing is found
    // (1358).
    {"temps", 0, "", 1, "", {}, {}, "BANK0"},
    {"tempsnostackspace", 0, "", 1, "", {}, {"*"}, "none"},
    {"tempslater", 0, "", 1, "", {}, {"BANK0"}, "COMMON"},
    // A preferred space is tried alone; when it is full the walk goes on
    // with the spaces after it, never back to those before it (1360).
    {"prefstands", 0, "uc", 0, "COMMON", {}, {}, "COMMON"},
    {"preffull", 0, "uc", 0, "BANK0", {"BANK0"}, {}, "COMMON"},
    {"preffullnolater", 0, "uc", 0, "COMMON", {"COMMON"}, {}, "none"},
    {"firstfull", 0, "uc", 0, "", {"BANK0"}, {}, "COMMON"},
    {"everyfull", 0, "uc", 0, "", {"BANK0", "COMMON"}, {}, "none"},
    {"largerthanroom", 17, "", 0, "", {"BANK0"}, {}, "none"},
    // Bit objects take bit spaces only, byte objects byte spaces only.
    {"bit", 0, "b", 0, "", {}, {}, "BITBANK0"},
    {"bitprefbyte", 0, "b", 0, "BANK0", {}, {}, "BITBANK0"},
    {"bitfull", 0, "b", 0, "BITBANK0", {"BITBANK0"}, {}, "BITCOMMON"},
    {"byteprefbit", 0, "uc", 0, "BITBANK0", {}, {}, "none"},
};

// Under --minqcg=all no frame part goes to a space outside the banks
// (COMMON): it is neither the preference nor a later choice.
const SpaceQuery kMinqcgQueries[] = {
    {"minqcgpref", 0, "uc", 0, "COMMON", {}, {}, "BANK0"},
    {"minqcgtemps", 0, "", 1, "", {}, {"BANK0"}, "none"},
    {"minqcgfull", 0, "uc", 0, "", {"BANK0"}, {}, "none"},
};
const SpaceQuery *queries_begin = std::begin(kSpaceQueries), *queries_end = std::end(kSpaceQueries);

bool listed(const std::vector<std::string> &names, const char *name) {
  return std::find(names.begin(), names.end(), name) != names.end() ||
         std::find(names.begin(), names.end(), "*") != names.end();
}

// After the run: each query with its spaces changed as it says (and put
// back after it); one line "name: space" per query.
void ask_frame_spaces(void) {
  cg_symbol *m = symLookup(cache_string("_main"));
  call_rec *c = m ? symCalls(m) : nullptr;
  if (!c || !c->c_usage) {
    fputs("main has no usage records\n", stderr);
    return;
  }
  for (const SpaceQuery *qp = queries_begin; qp != queries_end; qp++) {
    const SpaceQuery &q = *qp;
    std::vector<uint32_t> flags, vars;
    varspace *pref = nullptr;
    for (uint32_t i = 0; i < vec_size(c->c_usage); i++) {
      usage_rec *u = (usage_rec *)vec_elementAt(c->c_usage, i);
      varspace *v = u->u_space;
      flags.push_back(v->v_flags);
      vars.push_back(u->u_vars);
      if (std::find(q.full.begin(), q.full.end(), v->v_name) != q.full.end()) {
        uint32_t used = varspaceUsed(v) * ((v->v_flags & 2) ? 8 : 1) + u->u_base + u->u_params +
                        u->u_temps + u->u_vars;
        u->u_vars += v->v_size - used;
      }
      if (listed(q.noStack, v->v_name)) v->v_flags &= ~1u;
      if (!strcmp(v->v_name, q.pref)) pref = v;
    }
    varspace *got = findFrameSpace(m, q.size, *q.type ? typeBasic(q.type) : nullptr, q.kind, pref);
    fprintf(stderr, "%s: %s\n", q.name, got ? got->v_name : "none");
    for (uint32_t i = 0; i < vec_size(c->c_usage); i++) {
      usage_rec *u = (usage_rec *)vec_elementAt(c->c_usage, i);
      u->u_space->v_flags = flags[i];
      u->u_vars = vars[i];
    }
  }
}
} // namespace

// The space of each frame part: the kind it needs, a preference and what
// follows it in the space list, and bit against byte objects.
TEST(OptimStack, FrameSpaceChoice) {
  OptDir d;
  OptRun r = d.c("unsigned char r;\nvoid main(void) { unsigned char a; a = r; r = a + 1; }\n", {},
                 true, "K14M1", nullptr, ask_frame_spaces);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const SpaceQuery &q : kSpaceQueries)
    EXPECT_TRUE(has(r.err, std::string(q.name) + ": " + q.expect + "\n")) << q.name << "\n"
                                                                          << r.err;
}

TEST(OptimStack, MinqcgFramesStayInTheBanks) {
  queries_begin = std::begin(kMinqcgQueries);
  queries_end = std::end(kMinqcgQueries);
  OptDir d;
  OptRun r = d.c("unsigned char r;\nvoid main(void) { unsigned char a; a = r; r = a + 1; }\n",
                 {"--minqcg=all"}, true, "K14M1", nullptr, ask_frame_spaces);
  queries_begin = std::begin(kSpaceQueries);
  queries_end = std::end(kSpaceQueries);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const SpaceQuery &q : kMinqcgQueries)
    EXPECT_TRUE(has(r.err, std::string(q.name) + ": " + q.expect + "\n")) << q.name << "\n"
                                                                          << r.err;
}

namespace {
// The offsets of the locals in the rows of the information blocks: the
// row's name (the function's name before it) -> (offset, space).
std::map<std::string, std::pair<int, std::string>> info_offsets(const std::string &as) {
  std::map<std::string, std::pair<int, std::string>> out;
  std::istringstream in(as);
  std::string line, fn;
  const std::string head = ";; *************** function ";
  while (std::getline(in, line)) {
    if (line.rfind(head, 0) == 0)
      fn = line.substr(head.size(), line.find(' ', head.size()) - head.size());
    char name[32], space[16];
    int size, off;
    if (sscanf(line.c_str(), ";;  %31s %d %d[%15[^]]]", name, &size, &off, space) == 4)
      out[fn + "." + name] = {off, space};
  }
  return out;
}
} // namespace

// Bit autos take the bit space of the frame, one bit each: a function's
// two bits are consecutive, above the bits of everything it calls, and
// two leaves called by one caller share their first bit.
TEST(OptimStack, BitAutosInTheBitFrame) {
  OptDir d;
  OptRun r = d.c("unsigned char r;\n"
                 "unsigned char g(unsigned char y) { bit b; b = y; return b; }\n"
                 "unsigned char h(unsigned char y) { bit c; bit e; c = y; e = !c; return c + e; }\n"
                 "unsigned char f(unsigned char x) { bit a; bit d; unsigned char k; a = x; "
                 "d = !a; k = g(x) + h(x); return a + d + k; }\n"
                 "void main(void) { r = f(r); }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto at = info_offsets(r.as);
  for (const char *v : {"_f.a", "_f.d", "_g.b", "_h.c", "_h.e"})
    ASSERT_TRUE(at.count(v) && at[v].second == "BITBAN") << v << "\n" << r.as;
  EXPECT_EQ(at["_g.b"].first, at["_h.c"].first) << r.as;
  EXPECT_EQ(at["_h.e"].first, at["_h.c"].first + 1) << r.as;
  EXPECT_EQ(at["_f.d"].first, at["_f.a"].first + 1) << r.as;
  EXPECT_GT(at["_f.a"].first, at["_h.e"].first) << r.as;
  // The byte auto k is in a byte space.
  EXPECT_EQ(at["_f.k"].second, "BANK0 ") << r.as;
}

namespace {
cg_symbol *local_of(const char *fn, const char *name) {
  cg_symbol *f = symLookup(cache_string(fn));
  for (uint32_t i = 0; f && f->s_locals && i < vec_size(f->s_locals); i++) {
    cg_symbol *a = (cg_symbol *)vec_elementAt(f->s_locals, i);
    if (a->s_lexname && strcmp(a->s_lexname, name) == 0) return a;
  }
  for (uint32_t i = 0; f && f->s_paramlist && i < vec_size(f->s_paramlist); i++) {
    cg_symbol *p = (cg_symbol *)vec_elementAt(f->s_paramlist, i);
    if (p->s_lexname && strcmp(p->s_lexname, name) == 0) return p;
  }
  return nullptr;
}

// "params vars" of each usage record of a function.
std::string usage_text(const char *fn) {
  std::string out;
  call_rec *c = symCalls(symLookup(cache_string(fn)));
  for (uint32_t i = 0; c && c->c_usage && i < vec_size(c->c_usage); i++) {
    usage_rec *u = (usage_rec *)vec_elementAt(c->c_usage, i);
    out += std::to_string(u->u_base) + "/" + std::to_string(u->u_params) + "/" +
           std::to_string(u->u_vars) + " ";
  }
  return out;
}

Vector *main_root(void) {
  Vector *roots = vec_newDefault();
  vec_add(roots, symLookup(cache_string("_main")));
  return roots;
}

// After the run: the frames sized again with the placement switch off
// (an auto's offset changed by hand stays), then with it on; then f's
// parameter layout spoilt (no memory bytes, y's position wrong) and the
// frames sized and placed again.
void placement_switch_after(void) {
  cg_symbol *k = local_of("_f", "_k"), *y = local_of("_f", "_y");
  cg_symbol *f = symLookup(cache_string("_f"));
  if (!k || !y || !f) return;
  Vector *roots = main_root();
  fprintf(stderr, "placed: k@%u f %s\n", k->s_offset, usage_text("_f").c_str());
  k->s_offset = 0x55;
  addrqualDone = false;
  allocCompiledStack(roots);
  fprintf(stderr, "sized: k@%u f %s\n", k->s_offset, usage_text("_f").c_str());
  addrqualDone = true;
  allocCompiledStack(roots);
  fprintf(stderr, "again: k@%u f %s\n", k->s_offset, usage_text("_f").c_str());
  f->s_parbytes = 0;
  y->s_paroff = 7;
  allocCompiledStack(roots);
  fprintf(stderr, "relaid: y@%d f %s\n", (int)y->s_offset - (int)f->s_offset,
          usage_text("_f").c_str());
  vec_destroy(roots);
}
} // namespace

// The placement switch: with it off, sizing leaves every usage record
// empty and the autos where they were; on, the frames come back as the
// run placed them.  Sizing lays the parameters out again, so a spoilt
// layout is mended before the area is placed.  Without address
// qualifiers to wait for (ignore), the frames are placed before the
// passes; the default (require) places them in the first pass: the same
// placement either way.
TEST(OptimStack, PlacementSwitchAndParameterLayout) {
  const char *src = "unsigned char r, c;\n"
                    "unsigned char g(unsigned char v) { unsigned char t; t = v + c; return t; }\n"
                    "unsigned char f(unsigned char x, unsigned char y) { unsigned char k; "
                    "k = g(x); return k + y; }\n"
                    "void main(void) { r = f(2, 3); }\n";
  OptDir d;
  OptRun r = d.c(src, {}, true, "K14M1", nullptr, placement_switch_after);
  ASSERT_EQ(r.status, 0) << r.err;
  size_t at = r.err.find("placed: k@");
  ASSERT_NE(at, std::string::npos) << r.err;
  std::string placed = r.err.substr(at + 8, r.err.find('\n', at) - at - 8);
  std::string empty;
  for (size_t i = 0; i < std::count(placed.begin(), placed.end(), '/') / 2; i++)
    empty += "0/0/0 ";
  EXPECT_TRUE(has(r.err, "sized: k@85 f " + empty + "\n")) << r.err;
  EXPECT_TRUE(has(r.err, "again: " + placed + "\n")) << r.err;
  // y is f's only memory-passed parameter: one byte at the area's start.
  std::string f_usage = placed.substr(placed.find(" f ") + 3);
  EXPECT_TRUE(has(r.err, "relaid: y@0 f " + f_usage + "\n")) << r.err;
  std::string lines[2];
  const char *modes[] = {"--addrqual=require", "--addrqual=ignore"};
  for (int i = 0; i < 2; i++) {
    OptRun m = d.c(src, {modes[i]});
    ASSERT_EQ(m.status, 0) << m.err;
    lines[i] =
        m.as.substr(m.as.find("psect\tcstack"), m.as.find(";!\n") - m.as.find("psect\tcstack"));
    EXPECT_TRUE(has(lines[i], "f@k:\t; 1 bytes @ 0x")) << modes[i] << "\n" << lines[i];
  }
  EXPECT_EQ(lines[0], lines[1]);
}

namespace {
using pushes_t = std::vector<std::pair<const char *, uint32_t>>;

// Each named function's own software-stack pushes set by hand.
void set_pushes(const pushes_t &pushes) {
  for (auto &[fn, n] : pushes)
    optSym(symLookup(cache_string(fn)))->swPushes = n;
}

// After the run: each function's own software-stack pushes set by hand
// (main 1, f 2, g 3, h 6), the stack sized again; then with g marked
// recursive.
void push_counts_after(void) {
  set_pushes({{"_main", 1}, {"_f", 2}, {"_g", 3}, {"_h", 6}});
  Vector *roots = main_root();
  auto report = [](const char *when) {
    fprintf(stderr, "%s:", when);
    for (const char *fn : {"_main", "_f", "_g", "_h"}) {
      opt_sym *o = optSym(symLookup(cache_string(fn)));
      fprintf(stderr, " %s %u+%d", fn, o->swNeed,
              o->swDepth == DEPTH_UNKNOWN ? -1 : (int)o->swDepth);
    }
    fprintf(stderr, " stack %u\n", frames_softwareStack());
  };
  allocCompiledStack(roots);
  report("pushes");
  symLookup(cache_string("_g"))->s_track |= 0x80000000u;
  allocCompiledStack(roots);
  varspace *stack = spaceByName("STACK");
  report("recursive");
  fprintf(stderr, "stack space %u\n", stack ? stack->v_size : 0u);
  vec_destroy(roots);
}
} // namespace

// The software stack below each function: its callees' own pushes plus
// what lies below them, the largest over its callees; the program needs
// main's pushes and depth.  A recursive callee makes the depths above it
// unknown, and the program's need falls back to the stack space's size.
TEST(OptimStack, SoftwareStackPushCounts) {
  OptDir d;
  OptRun r = d.c("unsigned char r;\n"
                 "unsigned char g(unsigned char v) { return v + 1; }\n"
                 "unsigned char h(unsigned char v) { return v + 2; }\n"
                 "unsigned char f(unsigned char x) { return g(x) + 1; }\n"
                 "void main(void) { r = f(r); r = h(r); }\n",
                 {}, true, "K14M1", nullptr, push_counts_after);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.err, "pushes: _main 1+6 _f 2+3 _g 3+0 _h 6+0 stack 7\n")) << r.err;
  size_t at = r.err.find("stack space ");
  ASSERT_NE(at, std::string::npos) << r.err;
  std::string size = r.err.substr(at + 12, r.err.find('\n', at) - at - 12);
  EXPECT_TRUE(has(r.err, "recursive: _main 1+-1 _f 2+-1 _g 3+0 _h 6+0 stack " + size + "\n"))
      << r.err;
}

namespace {
// After the run: own pushes set by hand (isr 2, k 4, main 1, f 3) and the
// stack sized again with the interrupt root first; then f made reentrant
// and sized with 3 and with 0 pushes of its own.
void interrupt_pushes_after(void) {
  const pushes_t pushes = {{"_isr", 2}, {"_k", 4}, {"_main", 1}, {"_f", 3}};
  set_pushes(pushes);
  Vector *roots = vec_newDefault();
  for (const char *fn : {"_isr", "_main"})
    vec_add(roots, symLookup(cache_string(fn)));
  allocCompiledStack(roots);
  fprintf(stderr, "depths:");
  for (auto &[fn, n] : pushes) {
    opt_sym *o = optSym(symLookup(cache_string(fn)));
    fprintf(stderr, " %s %u+%u", fn, o->swNeed, o->swDepth);
  }
  fprintf(stderr, " stack %u\n", frames_softwareStack());
  cg_symbol *f = symLookup(cache_string("_f"));
  f->s_track |= TR_STACK;
  uint32_t need[2];
  for (uint32_t n : {3u, 0u}) {
    optSym(f)->swPushes = n;
    allocCompiledStack(roots);
    need[n ? 0 : 1] = optSym(f)->swNeed;
  }
  fprintf(stderr, "reentrant pushes: %u\n", need[0] - need[1]);
  vec_destroy(roots);
}
} // namespace

// The interrupt level's software stack is in use whenever the main line
// runs: every main-line function's depth starts from the level's need plus
// depth, and the program needs main's own bytes and depth.  A reentrant
// function needs its own pushes besides its frame.
TEST(OptimStack, InterruptDepthCarriedAndReentrantPushes) {
  OptDir d;
  std::string p1 = d.interruptPcode("unsigned char r;\n"
                                    "unsigned char k(unsigned char v) { return v + 1; }\n"
                                    "unsigned char f(unsigned char x) { return x + 2; }\n"
                                    "void __interrupt() isr(void) { r = k(r); }\n"
                                    "void main(void) { r = f(r); }\n");
  ASSERT_FALSE(p1.empty());
  OptRun r = d.run(p1, {}, true, "K14M1", nullptr, interrupt_pushes_after);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.err, "depths: _isr 2+4 _k 4+0 _main 1+9 _f 3+6 stack 10\n")) << r.err;
  EXPECT_TRUE(has(r.err, "reentrant pushes: 3\n")) << r.err;
}

namespace {
// After the run: the frames sized again with the interrupt root first;
// each function's hardware-stack levels, its depth and the depth it
// started from, and the interrupt level's maxima.  Then g reads the
// string table.
void interrupt_levels_after(void) {
  Vector *roots = vec_newDefault();
  for (const char *fn : {"_isr", "_main"})
    vec_add(roots, symLookup(cache_string(fn)));
  for (bool strings : {false, true}) {
    cg_symbol *g = symLookup(cache_string("_g"));
    if (strings) g->s_track |= TR_STRINGTABLE;
    allocCompiledStack(roots);
    fprintf(stderr, "%s:", strings ? "strings" : "levels");
    for (const char *fn : {"_isr", "_k", "_j", "_main", "_f", "_g"}) {
      cg_symbol *s = symLookup(cache_string(fn));
      fprintf(stderr, " %s %u+%u/%u", fn, s->s_levelcost, s->s_stackdepth, s->s_entrydepth);
    }
    stack_use m = frames_levelMaxima(1);
    fprintf(stderr, " level %u\n", m.hw);
  }
  vec_destroy(roots);
}
} // namespace

// The hardware stack the interrupt level uses (its root's own level and
// the two below it) is in use whenever the main line runs: every
// main-line function's hardware-stack depth starts from it, and the level
// keeps it as its maximum.  A main-line leaf that reads the string table
// still takes the table's level.
TEST(OptimStack, InterruptLevelsCarriedIntoTheMainLine) {
  OptDir d;
  std::string p1 = d.interruptPcode("unsigned char r;\n"
                                    "unsigned char j(unsigned char v) { return v + 1; }\n"
                                    "unsigned char k(unsigned char v) { return j(v) + 1; }\n"
                                    "unsigned char g(unsigned char x) { return x + 2; }\n"
                                    "unsigned char f(unsigned char x) { return g(x) + 3; }\n"
                                    "void __interrupt() isr(void) { r = k(r); }\n"
                                    "void main(void) { r = f(r); }\n");
  ASSERT_FALSE(p1.empty());
  OptRun r = d.run(p1, {}, true, "K14M1", nullptr, interrupt_levels_after);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.err, "levels: _isr 1+2/0 _k 1+1/0 _j 1+0/0 _main 0+5/3 _f 1+4/3 _g 1+3/3 "
                         "level 3\n"))
      << r.err;
  EXPECT_TRUE(has(r.err, "strings: _isr 1+2/0 _k 1+1/0 _j 1+0/0 _main 0+6/3 _f 1+5/3 _g 2+3/3 "
                         "level 3\n"))
      << r.err;
}

namespace {
// After the run: the frames placed again under the reentrant model, first
// as before constant replacement has met a compiled-stack function, then
// after it has.
void reentrant_model_after(void) {
  cg_opt.stackModel = STACK_REENTRANT;
  Vector *roots = main_root();
  for (bool seen : {false, true}) {
    optim_nonReentrantSeen = seen;
    allocCompiledStack(roots);
    uint32_t sum = 0;
    for (const char *fn : {"_main", "_f"}) {
      call_rec *c = symCalls(symLookup(cache_string(fn)));
      for (uint32_t i = 0; i < vec_size(c->c_usage); i++) {
        usage_rec *u = (usage_rec *)vec_elementAt(c->c_usage, i);
        sum += u->u_base + u->u_params + u->u_temps + u->u_vars;
      }
    }
    fprintf(stderr, "%s: %s\n", seen ? "seen" : "not seen", sum ? "placed" : "none");
  }
  vec_destroy(roots);
}
} // namespace

// Under the reentrant model the frames of compiled-stack functions are
// placed only once constant replacement has met such a function.
TEST(OptimStack, ReentrantModelPlacesNoFrameBeforeACompiledFunction) {
  OptDir d;
  OptRun r = d.c("unsigned char r;\n"
                 "unsigned char f(unsigned char x, unsigned char y) { unsigned char t; t = x + y; "
                 "return t; }\n"
                 "void main(void) { r = f(r, 2); }\n",
                 {}, true, "K14M1", nullptr, reentrant_model_after);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.err, "not seen: none\nseen: placed\n")) << r.err;
}
