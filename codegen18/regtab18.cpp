// The 18-series register table, from its .def rows.
#include "regtab18.h"

namespace {

// Builds the register table at compile time from the .def rows and derives the register sets of
// one run from it. build() uses maskOf to turn each register and class into a bit mask of its leaf
// registers, and reg18_table keeps the result. regtab18_runSets filters those masks and class
// lists by stack model and long long width. Rows are looked up by number, so the .def files must
// list them in order.
struct RegRow {
  uint32_t num;
  const char *text;
  uint32_t weight;
  uint32_t parts[48];
  uint32_t nparts;
};
template <class... T> constexpr uint32_t countArgs(T...) {
  return sizeof...(T);
}
#define QV_REG(n, text, rule, weight, ...) {n, text, weight, {__VA_ARGS__}, countArgs(__VA_ARGS__)},
constexpr RegRow kRows[] = {
#include "tables/registers_18.def"
};
#undef QV_REG
static_assert(sizeof kRows / sizeof kRows[0] == REG18_LAST,
              "registers_18.def numbers 1..93 in order");

struct ClassRow {
  uint32_t num;
  uint32_t members[16];
};
// The added 0 ends the member list for the loops below, leaving room for 15 members.
#define QV_CLASS(n, alias, ...) {n, {__VA_ARGS__, 0}},
constexpr ClassRow kClasses[] = {
#include "tables/classes_18.def"
};
#undef QV_CLASS
static_assert(sizeof kClasses / sizeof kClasses[0] == REG18_MAXREG - REG18_CLBASE,
              "classes_18.def numbers 94..103");

constexpr uint64_t maskOf(uint32_t n) {
  if (n == 0 || n > REG18_LAST) return 0;
  const RegRow &r = kRows[n - 1];
  // A register without parts owns bit n - 1, so number 1 is bit 0; one above REG18_CSTACK has no
  // bit. Parts must not form a cycle, as the masks are built by recursion.
  if (!r.nparts) return n <= REG18_CSTACK ? 1ull << (n - 1) : 0;
  uint64_t m = 0;
  for (uint32_t i = 0; i < r.nparts; i++)
    m |= maskOf(r.parts[i]);
  return m;
}

constexpr uint32_t popcount(uint64_t m) {
  uint32_t c = 0;
  // Each step clears the lowest set bit: 1100 becomes 1000, then 0, which counts 2.
  for (; m; m &= m - 1)
    c++;
  return c;
}

constexpr regtab18 build() {
  regtab18 t{};
  t.ngroups = 1;
  t.groupMask = maskOf(REG18_ALLREG);
  for (uint32_t n = 1; n <= REG18_LAST; n++) {
    const RegRow &r = kRows[n - 1];
    t.mask[n] = maskOf(n);
    t.nparts[n] = r.nparts;
    t.parts[n] = r.nparts ? r.parts : nullptr;
    t.bits[n] = popcount(t.mask[n]);
    t.weight[n] = r.weight;
    t.name[n] = r.text[0] ? r.text : nullptr;
  }
  for (uint32_t c = 0; c < REG18_MAXREG - REG18_CLBASE; c++) {
    t.members[c] = kClasses[c].members;
    uint64_t m = 0;
    for (const uint32_t *p = kClasses[c].members; *p; p++)
      m |= maskOf(*p);
    t.mask[REG18_CLBASE + c] = m;
  }
  return t;
}

} // namespace

constinit const regtab18 reg18_table = build();

const char *regIndexText(uint32_t reg) {
  switch (reg) {
  case REG18_WREG:
    return "wreg";
  case REG18_FSR0:
    return "0";
  case REG18_FSR1:
  case REG18_FSR1B:
    return "1";
  case REG18_FSR2:
    return "2";
  default:
    return reg < REG18_CLBASE && reg18_table.name[reg] ? reg18_table.name[reg] : "";
  }
}

regtab18_sets regtab18_runSets(uint32_t stackModel, bool longLong64) {
  regtab18_sets r{};
  const regtab18 &t = reg18_table;
  const bool softStack = stackModel & 0x6;
  // btemp .. btemp+31: the bytes of the compiler's temporaries
  const uint64_t btempBytes = ((1ull << 32) - 1) << (REG18_BTEMP - 1);
  if (softStack)
    r.reserved = t.mask[REG18_FSR1L] | t.mask[REG18_FSR1H];
  else
    r.reserved = btempBytes;
  r.usable = t.mask[REG18_ALLREG] & ~r.reserved;
  // members that leave a class: by number, in each model
  auto leaves = [&](uint32_t cls, uint32_t m) {
    // Members from REG18_TEMPREG up leave a class under the software stack and stay otherwise.
    if (m >= REG18_TEMPREG) return softStack; // the compiled-stack alternative
    if (softStack) return cls == 99 && !longLong64 && m >= 85 && m <= 87;
    // Overlapping a single btemp byte is enough to drop a member.
    return (t.mask[m] & btempBytes) != 0;
  };
  for (uint32_t c = 0; c < REG18_MAXREG - REG18_CLBASE; c++) {
    uint32_t n = 0;
    for (const uint32_t *p = t.members[c]; *p; p++)
      if (!leaves(REG18_CLBASE + c, *p)) r.members[c][n++] = *p;
    // The kept members are packed to the front, so the list needs its own terminator.
    r.members[c][n] = 0;
  }
  return r;
}
