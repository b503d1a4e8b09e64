// The compiled stack on small programs: partners of a call through a
// pointer share one parameter area.  (The property check over 200 seeded
// programs is codegen/tests/optim/stack_programs.py, CTest
// codegen.optim_stack_programs.)
#include "optim/optest.h"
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
