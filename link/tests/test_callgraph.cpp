// The call graph from fnconf/fnroot/fncall/fnsize sources: recursion,
// functions shared by two roots, functions never called, the depth limit
// and the map's graph.
#include "link_fixture.h"

namespace {

// Writes small assembler programs from a list of labels and call-graph directives, links them, and
// checks the linker's messages and the graph printed in its map. The tests hand labels, directives
// and extra options to build, which leaves g.obj and map in the scratch directory for a test to
// read or link again. Each build overwrites those files, so a result has to be read before the
// next build. The graph comes from the directives alone, since the function bodies hold no calls.
class CallGraph : public LinkTest {
protected:
  // Assembles a program whose text psect holds the labels given and whose
  // call-graph directives are lines; links it with a map.
  RunResult build(const std::string &depth, const std::vector<std::string> &labels,
                  const std::string &lines, const std::vector<std::string> &extra = {}) {
    // depth is pasted straight after ?b, so it brings its own comma: ",4" gives "fnconf
    // fr,?a,?b,4", and an empty string leaves the operand out.
    std::string src =
        "psect text,class=CODE,delta=2\npsect fr,class=DATA,delta=1\nfnconf fr,?a,?b" + depth +
        "\n";
    std::string globals;
    for (auto &l : labels)
      globals += (globals.empty() ? "" : ",") + l;
    src += "global " + globals + "\npsect text\n" + lines;
    for (auto &l : labels)
      src += l + ": return\n";
    write("g.as", src);
    assemble("g.as");
    std::vector<std::string> args = {"-Ptext=0", "-Pfr=100h", "-Mmap"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("g.obj");
    return link(args);
  }
};

int count(const std::string &s, const std::string &what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1))
    n++;
  return n;
}

TEST_F(CallGraph, SelfCallIsRecursion) {
  RunResult r =
      build("", {"_main", "_f"}, "fnroot _main\nfncall _main,_f\nfncall _f,_f\nfnsize _f,1,1\n");
  EXPECT_EQ(r.status, 1);
  // _f is reached from _main and from itself, yet the cycle is to be reported exactly once.
  EXPECT_EQ(count(r.err, "(471) recursive function calls: _f -> "), 1) << r.err;
}

TEST_F(CallGraph, SharedNonReentrantFunctionReportedOnce) {
  RunResult r = build("", {"_a", "_b", "_s"},
                      "fnroot _a\nfnroot _b\nfncall _a,_s\nfncall _b,_s\nfnsize _s,1,2\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(count(r.err, "(472) non-reentrant function \"_s\" appears in multiple call graphs: "
                         "rooted at \"_a\" and \"_b\""),
            1)
      << r.err;
}

TEST_F(CallGraph, NeverCalledFunctionWarnsAtLevelMinus3) {
  std::string lines = "fnroot _main\nfnsize _main,1,1\nfnsize _g,2,2\n";
  RunResult r = build("", {"_main", "_g"}, lines, {"-W-3"});
  EXPECT_NE(r.err.find("(520) function \"_g\" is never called"), std::string::npos) << r.err;
  r = build("", {"_main", "_g"}, lines);
  EXPECT_EQ(r.err.find("(520)"), std::string::npos) << r.err;
}

TEST_F(CallGraph, DepthLimitAndGraphModes) {
  std::string calls = "fnroot _f0\n";
  for (int i = 0; i < 5; i++)
    calls += "fncall _f" + std::to_string(i) + ",_f" + std::to_string(i + 1) + "\n";
  std::vector<std::string> fs;
  for (int i = 0; i <= 5; i++)
    fs.push_back("_f" + std::to_string(i));
  RunResult r = build(",4", fs, calls);
  std::string map = read("map");
  EXPECT_NE(map.find("Call graph: (short form)\n"), std::string::npos) << map;
  // _f4 and _f5 lie four and five calls below the root, so with a limit of 4 a function right at
  // the limit is marked already.
  EXPECT_EQ(count(map, " *** OVERDEEP ***"), 2) << map;
  EXPECT_NE(map.find("_f4 size 0,0 offset 0 *** OVERDEEP ***"), std::string::npos) << map;
  EXPECT_NE(r.err.find("(521) call depth exceeded by function \"_f4\""), std::string::npos)
      << r.err;
  EXPECT_NE(map.find("Estimated maximum call depth: 5\n"), std::string::npos) << map;
  build(",4", fs, calls, {"-Cn"});
  EXPECT_EQ(read("map").find("Call graph"), std::string::npos);
  // Critical paths only: the chain down to the deepest call, each line
  // marked.
  build(",4", fs, calls, {"-Cc"});
  map = read("map");
  EXPECT_NE(map.find("Call graph (critical paths only):\n*_f0 size 0,0 offset 0\n*    _f1 "),
            std::string::npos)
      << map;
  // Each level is indented by four more blanks, so _f5, five calls down, stands behind 20 of them.
  EXPECT_NE(map.find("\n*                    _f5 "), std::string::npos) << map;
}

TEST_F(CallGraph, FrameSymbolsOverlayFunctionsNeverActiveTogether) {
  RunResult r = build("", {"_main", "_f", "_g"},
                      "fnroot _main\nfncall _main,_f\nfncall _main,_g\nfnsize _main,2,2\nfnsize "
                      "_f,1,3\nfnsize _g,2,1\n",
                      {"-Hl.sym"});
  EXPECT_EQ(r.signal, 0);
  // _main's frame takes 4 bytes; _f and _g are never active together, so
  // both frames start above _main's.
  std::string map = read("map");
  // Laid out one after the other, _g would start at 4 + 1 + 3 = 8 or _f at 4 + 2 + 1 = 7; offset 4
  // for both shows the overlay.
  EXPECT_NE(map.find("_f size 1,3 offset 4"), std::string::npos) << map;
  EXPECT_NE(map.find("_g size 2,1 offset 4"), std::string::npos) << map;
}

TEST_F(CallGraph, RelocatableOutputKeepsTheGraph) {
  build("", {"_main", "_f"}, "fnroot _main\nfncall _main,_f\nfncall _f,_f\nfnsize _f,1,1\n");
  RunResult r = link({"-R", "-Or.obj", "g.obj"});
  // The recursion in the graph must not fail this step; it is reported by the final link below.
  EXPECT_EQ(r.status, 0) << r.err;
  std::string fninfo, fnconf;
  for (auto &x : out_records(read("r.obj"))) {
    if (x.kind == 12) fninfo += x.body;
    if (x.kind == 13) fnconf += x.body;
  }
  // The length is given because the string holds NULs: three names of two characters, each with
  // its NUL, make 9 bytes.
  EXPECT_EQ(fnconf, std::string("fr\0?a\0?b\0", 9));
  EXPECT_NE(fninfo.find(std::string("\x01_main\0_f\0", 10)), std::string::npos);
  EXPECT_NE(fninfo.find(std::string("\x06_main\0", 7)), std::string::npos);
  // g.obj is left out here, so the message can come only from the graph carried by r.obj.
  r = link({"-Ptext=0", "-Pfr=100h", "-Or2.obj", "r.obj"});
  EXPECT_NE(r.err.find("(471) recursive function calls: _f -> "), std::string::npos) << r.err;
}

} // namespace
