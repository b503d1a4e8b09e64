// The compiled stack, checked as a property over 200 generated programs
// (fixed seed): random call DAGs of up to 30 functions with 0-3
// parameters, 0-6 autos of 1-4 bytes and some f(g(x)) calls.  From the
// FNCALL lines, the call-graph table (Base and Used per space), the Auto
// Spaces block and the placement lines the checker asserts that frames of
// functions that can be live together are disjoint in every space, that
// every local lies inside its own function's frame, and that no frame
// passes its space's end.
#include "optim/optest.h"
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace {
struct GenFunc {
  std::vector<int> params; // sizes (1 or 2)
  std::vector<int> autos;  // sizes 1..4
  std::vector<int> callees;
  std::vector<std::pair<int, int>> nested; // f(g(...)) pairs
};

const char *type_of(int size) {
  static const char *const t[] = {"", "unsigned char", "unsigned int", "unsigned char",
                                  "unsigned long"};
  return t[size];
}

// A program and the functions' shapes.  Sizes stay small enough that the
// deepest call path fits the chip's banks.
std::string generate(std::mt19937 &rng, int *count) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int n = pick(1, 30);
  *count = n;
  std::vector<GenFunc> fs(n);
  for (int i = 0; i < n; i++) {
    for (int p = pick(0, 3); p > 0; p--)
      fs[i].params.push_back(pick(1, 2));
    for (int a = pick(0, 6); a > 0; a--)
      fs[i].autos.push_back(pick(1, 4));
    for (int j = i + 1; j < n && j <= i + 4; j++)
      if (pick(0, 2) == 0) fs[i].callees.push_back(j);
    if (fs[i].callees.size() >= 2 && pick(0, 3) == 0)
      fs[i].nested.push_back({fs[i].callees[0], fs[i].callees[1]});
  }
  std::ostringstream c;
  c << "unsigned long sink;\n";
  for (int i = n - 1; i >= 0; i--) {
    const GenFunc &f = fs[i];
    c << "unsigned char f" << i << "(";
    for (size_t p = 0; p < f.params.size(); p++)
      c << (p ? ", " : "") << type_of(f.params[p]) << " p" << p;
    if (f.params.empty()) c << "void";
    c << ") {\n";
    for (size_t a = 0; a < f.autos.size(); a++) {
      int s = f.autos[a];
      if (s == 3)
        c << "  unsigned char a" << a << "[3];\n";
      else
        c << "  " << type_of(s) << " a" << a << ";\n";
    }
    for (size_t a = 0; a < f.autos.size(); a++)
      c << "  " << (f.autos[a] == 3 ? "a" + std::to_string(a) + "[1]" : "a" + std::to_string(a))
        << " = " << (f.params.empty() ? "1" : "p0") << ";\n";
    auto args = [&](int callee, const std::string &first) {
      std::string s;
      for (size_t p = 0; p < fs[callee].params.size(); p++)
        s += (p ? ", " : "") + (p == 0 && !first.empty() ? first : std::to_string(p + 2));
      return s;
    };
    for (auto [outer, inner] : f.nested)
      c << "  sink += f" << outer << "("
        << args(outer, "f" + std::to_string(inner) + "(" + args(inner, "") + ")") << ");\n";
    for (int g : f.callees)
      c << "  sink += f" << g << "(" << args(g, "") << ");\n";
    for (size_t a = 0; a < f.autos.size(); a++)
      c << "  sink += "
        << (f.autos[a] == 3 ? "a" + std::to_string(a) + "[1]" : "a" + std::to_string(a)) << ";\n";
    c << "  return 1;\n}\n";
  }
  c << "void main(void) { sink = f0(";
  for (size_t p = 0; p < fs[0].params.size(); p++)
    c << (p ? ", " : "") << p + 1;
  c << "); }\n";
  return c.str();
}

struct Frame {
  std::map<std::string, std::pair<uint32_t, uint32_t>> spaces; // space -> base, used
};

struct Checked {
  std::map<std::string, Frame> frames;
  std::map<std::string, std::set<std::string>> calls, args;
  std::map<std::string, uint32_t> spaceSize;
  std::string error;
};

// Reads the FNCALL lines, the call-graph table and the Auto Spaces block.
Checked read_output(const std::string &as) {
  Checked k;
  std::istringstream in(as);
  std::string line, cur;
  bool spaces = false;
  while (std::getline(in, line)) {
    // The call-graph trees follow the tables; their lines are not table rows.
    if (line.rfind(";! Call Graph Graphs:", 0) == 0) break;
    if (line.rfind("\tFNCALL\t", 0) == 0) {
      std::string pair = line.substr(8);
      size_t comma = pair.find(',');
      k.calls[pair.substr(0, comma)].insert(pair.substr(comma + 1));
    } else if (line.rfind(";!Auto Spaces:", 0) == 0) {
      spaces = true;
    } else if (spaces && line.rfind(";!    ", 0) == 0 && line.find("Space") == std::string::npos) {
      std::istringstream f(line.substr(6));
      std::string name;
      uint32_t size;
      f >> name >> size;
      k.spaceSize[name] = size;
    } else if (line.rfind(";! (", 0) == 0 && line.find(") _") != std::string::npos) {
      spaces = false;
      size_t a = line.find(") _") + 2;
      cur = line.substr(a, line.find(' ', a) - a);
      k.frames[cur];
    } else if (!cur.empty() && line.size() > 45 && line.rfind(";!", 0) == 0 && line[2] == ' ' &&
               line.find_first_not_of(' ', 2) >= 40) {
      std::istringstream f(line.substr(2));
      uint32_t base, used;
      std::string space;
      f >> base >> space >> used;
      k.frames[cur].spaces[space] = {base, used};
    } else if (!cur.empty() && line.rfind(";!", 0) == 0 &&
               line.find(" (ARG)") != std::string::npos) {
      std::string callee = line.substr(2, line.find(" (ARG)") - 2);
      callee.erase(0, callee.find_first_not_of(' '));
      k.args[cur].insert(callee);
    }
  }
  return k;
}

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

std::set<std::string> below(const Checked &k, const std::string &f) {
  std::set<std::string> seen;
  std::vector<std::string> work = {f};
  while (!work.empty()) {
    std::string x = work.back();
    work.pop_back();
    auto it = k.calls.find(x);
    if (it == k.calls.end()) continue;
    for (const std::string &g : it->second)
      if (seen.insert(g).second) work.push_back(g);
  }
  return seen;
}

std::string check(const std::string &as) {
  Checked k = read_output(as);
  std::ostringstream err;
  auto overlap = [](std::pair<uint32_t, uint32_t> a, std::pair<uint32_t, uint32_t> b) {
    return a.second && b.second && a.first < b.first + b.second && b.first < a.first + a.second;
  };
  for (const auto &[f, fr] : k.frames) {
    std::set<std::string> live = below(k, f);
    if (auto a = k.args.find(f); a != k.args.end())
      for (const std::string &g : a->second) {
        live.insert(g);
        for (const std::string &h : below(k, g))
          live.insert(h);
      }
    for (const std::string &g : live) {
      if (g == f || !k.frames.count(g)) continue;
      for (const auto &[space, range] : fr.spaces) {
        auto other = k.frames[g].spaces.find(space);
        if (other != k.frames[g].spaces.end() && overlap(range, other->second))
          err << f << " and " << g << " overlap in " << space << "\n";
      }
    }
    for (const auto &[space, range] : fr.spaces)
      if (k.spaceSize.count(space) && range.first + range.second > k.spaceSize[space])
        err << f << " passes the end of " << space << "\n";
  }
  for (const auto &[local, place] : read_locals(as)) {
    auto [space, off, size] = place;
    std::string f = owner_of(local);
    if (!size || f.empty() || !k.frames.count(f)) continue;
    auto r = k.frames[f].spaces.find(space);
    if (r == k.frames[f].spaces.end() || off < r->second.first ||
        off + size > r->second.first + r->second.second)
      err << local << " lies outside the frame of " << f << " in " << space << "\n";
  }
  return err.str();
}
} // namespace

TEST(OptimStack, GeneratedPrograms) {
  std::mt19937 rng(20261227);
  OptDir d;
  int failures = 0;
  for (int i = 0; i < 200 && failures < 3; i++) {
    int n = 0;
    std::string src = generate(rng, &n);
    OptRun r = d.c(src, {}, true, "K14M4");
    if (r.status != 0) {
      ADD_FAILURE() << "program " << i << " failed:\n" << r.err << "\n" << src;
      if (getenv("OPTIM_STACK_KEEP")) qvtest_writeFile(getenv("OPTIM_STACK_KEEP"), src);
      failures++;
      continue;
    }
    std::string problems = check(r.as);
    if (!problems.empty()) {
      ADD_FAILURE() << "program " << i << ":\n" << problems << src;
      failures++;
    }
  }
}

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
