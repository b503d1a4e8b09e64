// The compiled stack on small programs: partners of a call through a
// pointer share one parameter area; the space each part of a frame takes.
// (The property check over 200 seeded
// programs is codegen/tests/optim/stack_programs.py, CTest
// codegen.optim_stack_programs.)
#include "optim/frames.h"
#include "optim/optest.h"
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
  for (const SpaceQuery &q : kSpaceQueries) {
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
