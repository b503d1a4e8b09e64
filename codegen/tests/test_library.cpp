// P-code libraries: needed modules only, "$root$" modules always, the
// earlier library first, object-only libraries ignored, cut libraries 300,
// and scrambled members as the librarian writes them (mklib.py scrambles
// with the shared table).
#include "cgtest.h"

namespace {
const std::string kFirst = "Version 4.0 TAL-ZEN Software Intermediate Code\n";

std::string module(const std::string &file, const std::string &body) {
  return kFirst + "\"1 " + file + "\n" + body;
}
std::string func(const std::string &name) {
  return "[v " + name + " `(v 1 E ]\n{\n[e :U " + name + " ]\n[e :UE 1 ]\n}\n";
}

struct Lib {
  const CgDir &d;
  std::string make(const std::string &name, const std::vector<std::string> &members,
                   const std::string &cut = "") {
    std::vector<std::string> a = {CG_PYTHON, CG_MKLIB};
    if (!cut.empty()) {
      a.push_back("--cut");
      a.push_back(cut);
    }
    a.push_back(d.path(name));
    a.insert(a.end(), members.begin(), members.end());
    RunResult r = qvtest_run(a);
    EXPECT_EQ(r.status, 0) << r.err;
    return d.path(name);
  }
};

std::string main_calling(const CgDir &d, const std::string &callee) {
  return d.write("main.p", "Version 4.0\n\"1 m.c\n[v " + callee +
                               " `(v 0 E ]\n[v _main `(v 1 E ]\n{\n"
                               "[e :U _main ]\n[e ( " +
                               callee + " .. ]\n[e :UE 1 ]\n}\n");
}

// The dump line of a symbol says it was defined in the given file.
bool defined_in(const std::string &dump, const std::string &name, const std::string &file) {
  size_t at = dump.find(" " + name + " lex=" + name + " ");
  if (at == std::string::npos) return false;
  std::string line = dump.substr(at, dump.find('\n', at) - at);
  std::string tail = " at " + file + ":1";
  return line.size() >= tail.size() &&
         line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(Library, NeededModulesRootsAndOrder) {
  CgDir d;
  Lib lib{d};
  d.write("a.p", module("a.c", func("_helper") + "[v _from_a `uc 1 E ]\n"));
  d.write("b.p", module("b.c", func("_unused")));
  d.write("r.p", module("r.c", "[v _rooted `uc 1 E ]\n"));
  d.write("c.p", module("c.c", func("_helper") + "[v _from_c `uc 1 E ]\n"));
  std::string l1 = lib.make("one.lpp", {"a.qvfront=" + d.path("a.p") + ":_helper,_from_a",
                                        "b.qvfront=" + d.path("b.p") + ":_unused",
                                        "r.qvfront=" + d.path("r.p") + ":$root$r,_rooted"});
  std::string l2 = lib.make("two.lpp", {"c.qvfront=" + d.path("c.p") + ":_helper,_from_c"});
  std::string objOnly = lib.make("obj.lpp", {"x.obj=" + d.path("a.p") + ":_other"});
  std::string dump;
  RunResult r = d.dump({"-A" + d.path("o.as"), main_calling(d, "_helper"), objOnly, l1, l2}, &dump);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(defined_in(dump, "_helper", "a.c")) << dump;
  EXPECT_NE(dump.find(" _from_a lex="), std::string::npos);
  EXPECT_EQ(dump.find(" _from_c lex="), std::string::npos); // the later library loses
  EXPECT_EQ(dump.find(" _unused lex="), std::string::npos); // never needed
  EXPECT_NE(dump.find(" _rooted lex="), std::string::npos); // "$root$" modules always
  // The later library first: it wins.
  r = d.dump({"-A" + d.path("o.as"), main_calling(d, "_helper"), l2, l1}, &dump);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(dump.find(" _from_c lex="), std::string::npos);
  EXPECT_EQ(dump.find(" _from_a lex="), std::string::npos);
}

// A member whose first line is 600 bytes reads back.
TEST(Library, LongFirstLine) {
  CgDir d;
  Lib lib{d};
  std::string first =
      "Version 4.0 TAL-ZEN Software Intermediate Code" + std::string(554, ' ') + "\n";
  d.write("a.p", first + "\"1 a.c\n" + func("_helper"));
  std::string l = lib.make("one.lpp", {"a.qvfront=" + d.path("a.p") + ":_helper"});
  std::string dump;
  RunResult r = d.dump({"-A" + d.path("o.as"), main_calling(d, "_helper"), l}, &dump);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(defined_in(dump, "_helper", "a.c")) << dump;
}

// A library cut short, or whose member runs past its end, is fatal 300.
TEST(Library, CutLibrariesAre300) {
  CgDir d;
  Lib lib{d};
  d.write("a.p", module("a.c", func("_helper")));
  std::string whole = lib.make("whole.lpp", {"a.qvfront=" + d.path("a.p") + ":_helper"});
  size_t size = qvtest_readFile(whole).size();
  for (const std::string &cut : {std::string("3"), std::to_string(size - 10)}) {
    std::string l = lib.make("cut.lpp", {"a.qvfront=" + d.path("a.p") + ":_helper"}, cut);
    RunResult r = d.dump({"-A" + d.path("o.as"), main_calling(d, "_helper"), l});
    EXPECT_EQ(r.status, 1) << cut;
    EXPECT_NE(r.err.find("(300) unexpected end of file"), std::string::npos) << cut << r.err;
  }
}
} // namespace

namespace {
// A name used only in in-line assembly, or named with -B, pulls in the
// module that defines it.
TEST(Library, NamesFromAssembly) {
  CgDir d;
  Lib lib{d};
  d.write("a.p", module("a.c", func("_asmhelper")));
  d.write("b.p", module("b.c", "[v _bref `uc 1 E ]\n"));
  std::string l = lib.make("one.lpp", {"a.qvfront=" + d.path("a.p") + ":_asmhelper",
                                       "b.qvfront=" + d.path("b.p") + ":_bref"});
  std::string in = d.write("m.p", "Version 4.0\n\"1 m.c\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n"
                                  "[; <\" call _asmhelper \">\n[e :UE 1 ]\n}\n");
  std::string dump;
  RunResult r = d.dump({"-A" + d.path("o.as"), in, l}, &dump);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(defined_in(dump, "_asmhelper", "a.c")) << dump;
  EXPECT_EQ(dump.find(" _bref lex="), std::string::npos);
  r = d.dump({"-B_bref", "-A" + d.path("o.as"), in, l}, &dump);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(dump.find(" _bref lex="), std::string::npos);
}
} // namespace

namespace {
// Under --qvdebug the scan traces every module visited, every name looked
// at, the root names and the modules chosen.
TEST(Library, ScanTrace) {
  CgDir d;
  Lib lib{d};
  d.write("a.p", module("a.c", func("_helper")));
  d.write("r.p", module("r.c", "[v _rooted `uc 1 E ]\n"));
  std::string l = lib.make("one.lpp", {"a.qvfront=" + d.path("a.p") + ":_helper",
                                       "r.qvfront=" + d.path("r.p") + ":$root$r"});
  std::string trace = d.path("trace.txt");
  RunResult r =
      d.dump({"--qvdebug=on,out:" + trace, "-A" + d.path("o.as"), main_calling(d, "_helper"), l});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string t = qvtest_readFile(trace);
  for (const std::string &line :
       {std::string("libScan"), "module = " + l + " (scanned=0)", std::string("cp = \"_helper\""),
        std::string("\tdo_lib_sym=TRUE (a.qvfront)"), std::string("Process Module:a.qvfront"),
        std::string("cp = \"$root$r\""), std::string("\tadd to lib_roots"),
        std::string("Process Module:r.qvfront")})
    EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
}
} // namespace

namespace {
// P-code files archived under their own name (".p1"), as the driver and
// the librarian store them (scrambled after the first line), are modules
// of the scan like the front end's ".qvfront" members: in libraries made by
// the staged librarian (".lpp" and ".a") and in one holding both names.
TEST(Library, P1ModulesAsTheLibrarianStoresThem) {
  CgDir d;
  Lib lib{d};
  d.write("a.p1", module("a.c", func("_helper")));
  d.write("b.p1", module("b.c", func("_unused")));
  d.write("c.p", module("c.c", func("_other")));
  std::string qvarc = cg_stage() + "/kor/bin/qvarc";
  std::vector<std::string> libs = {
      lib.make("mixed.lpp",
               {"a.p1=" + d.path("a.p1") + ":_helper", "c.qvfront=" + d.path("c.p") + ":_other"})};
  if (access(qvarc.c_str(), X_OK) == 0) {
    for (const char *name : {"arc.lpp", "arc.a"}) {
      RunResult a = qvtest_run({qvarc, "r", name, "a.p1", "b.p1"}, d.dir);
      ASSERT_EQ(a.status, 0) << a.err;
      libs.push_back(d.path(name));
    }
  }
  std::string in =
      d.write("m.p", "Version 4.0\n\"1 m.c\n[v _helper `(v 0 E ]\n[v _other `(v 0 E ]\n"
                     "[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e ( _helper .. ]\n"
                     "[e ( _other .. ]\n[e :UE 1 ]\n}\n");
  for (const std::string &l : libs) {
    std::string dump;
    RunResult r =
        d.dump({"-A" + d.path("o.as"), l == libs[0] ? in : main_calling(d, "_helper"), l}, &dump);
    ASSERT_EQ(r.status, 0) << l << r.err;
    EXPECT_EQ(r.err, "") << l;
    EXPECT_TRUE(defined_in(dump, "_helper", "a.c")) << l << dump;
    EXPECT_EQ(dump.find(" _unused lex="), std::string::npos) << l;
    if (l == libs[0]) EXPECT_TRUE(defined_in(dump, "_other", "c.c")) << dump;
  }
}
} // namespace

namespace {
// Library inputs (".lpp", ".a") are scanned after every p-code file,
// wherever they stand on the command line. A library named ".lib" is a
// p-code file: its directory is no version line, so it gives one 718,
// which names the library itself, before or after the program's p-code
// file (after it, the position the program's file left named that file).
TEST(Library, LibraryBeforeThePcodeFileAndALibNamedAsPcode) {
  CgDir d;
  Lib lib{d};
  d.write("a.p", module("a.c", func("_helper")));
  std::string l = lib.make("one.lpp", {"a.qvfront=" + d.path("a.p") + ":_helper"});
  std::string bytes = qvtest_readFile(l);
  std::string in = main_calling(d, "_helper");
  for (const char *name : {"copy.a", "copy.lpp"}) {
    std::string dump;
    RunResult r = d.dump({"-A" + d.path("o.as"), d.write(name, bytes), in}, &dump);
    ASSERT_EQ(r.status, 0) << name << r.err;
    EXPECT_EQ(r.err, "") << name;
    EXPECT_TRUE(defined_in(dump, "_helper", "a.c")) << name << dump;
  }
  std::string asPcode = d.write("copy.lib", bytes);
  for (bool libFirst : {true, false}) {
    std::vector<std::string> args = {"-A" + d.path("o.as")};
    if (libFirst) args.push_back(asPcode);
    args.push_back(in);
    if (!libFirst) args.push_back(asPcode);
    RunResult r = d.dump(args);
    EXPECT_EQ(r.status, 1) << libFirst;
    size_t at = r.err.find("(718)");
    ASSERT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("(718)", at + 1), std::string::npos) << r.err;
    size_t lineStart = r.err.rfind('\n', at);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    EXPECT_EQ(r.err.substr(lineStart, at - lineStart), asPcode + ": ") << libFirst << r.err;
  }
}
} // namespace
