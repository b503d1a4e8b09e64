// Small helpers of the 18-series writer.
#include "helpers18.h"
#include "alert.h"
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {
std::string insn(const char *m, const char *x, const char *tail = "") {
  return std::string("\t") + m + "\t" + x + tail + "\n";
}
// The rotates go through carry, so clearing it first makes the bit that enters the byte a 0.
std::string clearCarry() {
  return "\tbcf status,0\n";
}
// The mask is loaded into W, so whatever W held before the shift is lost.
std::string mask(uint32_t value, const char *x) {
  return "\tmovlw\t" + std::to_string(value) + "\n\tandwf\t" + x + "\n";
}
// The bits above an arithmetic right shift by n take the sign, which now
// stands in bit 7 - n.
std::string signExtend(uint32_t n, const char *x) {
  // For n = 5, keep is 7 and the sign stands in bit 2. The mask first clears bits 3 to 7, then W
  // takes 248, and btfsc skips the iorwf when bit 2 is clear. The skip covers one instruction, so
  // W has to be loaded before the test.
  uint32_t keep = 255u >> n;
  return mask(keep, x) + "\tmovlw\t" + std::to_string(~keep & 255u) + "\n\tbtfsc\t" + x + "," +
         std::to_string(7 - n) + "\n\tiorwf\t" + x + "\n";
}
// swapf, then n - 4 rotations in the given direction.
std::string swapRotate(const char *rot, uint32_t n, const char *x) {
  // The swap moves the bits by 4 and each rotate by one more, so n = 6 gives a swapf and two
  // rotates. Carry is not cleared here: the stray bits it brings in land among those the caller
  // masks off afterwards.
  std::string s = insn("swapf", x);
  for (uint32_t i = 4; i < n; i++)
    s += insn(rot, x);
  return s;
}
} // namespace

std::string helpers18_shiftText(bool right, bool isSigned, uint32_t n, const char *x) {
  // From here n is 0 to 7, which keeps the 7 - n bit number and the 255 shifts below within a
  // byte.
  n %= 8;
  std::string s;
  if (n == 0) return s;
  if (right && isSigned) {
    if (n <= 3) {
      // The rlcf writes its result to W and leaves x alone; it serves only to copy bit 7 into
      // carry, from where rrcf brings it back in at the top. W is overwritten on the way.
      for (uint32_t i = 0; i < n; i++)
        s += insn("rlcf", x, ",w") + insn("rrcf", x);
    } else if (n <= 6) {
      s = swapRotate("rrcf", n, x) + signExtend(n, x);
    } else {
      // The first rotate puts the sign in carry and the second puts it in bit 0, where
      // signExtend(7) looks for it. A byte of 0x80 ends as 1 | 254 = 0xFF.
      s = insn("rlcf", x) + insn("rlcf", x) + signExtend(n, x);
    }
  } else if (right) {
    if (n <= 3) {
      for (uint32_t i = 0; i < n; i++)
        s += clearCarry() + insn("rrcf", x);
    } else if (n <= 6) {
      s = swapRotate("rrcf", n, x) + mask(255u >> n, x);
    } else {
      // Bit 7 waits in carry while the byte is cleared, as clrf leaves carry alone; the second
      // rotate then sets it down in bit 0. This needs neither a mask nor W.
      s = insn("rlcf", x) + insn("clrf", x) + insn("rlcf", x);
    }
  } else {
    if (n <= 3) {
      for (uint32_t i = 0; i < n; i++)
        s += clearCarry() + insn("rlcf", x);
    } else if (n <= 6) {
      // For n = 5 the mask is 224, which keeps bits 5 to 7 and drops what the swap and the rotate
      // left below them.
      s = swapRotate("rlcf", n, x) + mask((255u << n) & 255u, x);
    } else {
      // The mirror of the unsigned right shift by 7: bit 0 passes through carry into bit 7.
      s = insn("rrcf", x) + insn("clrf", x) + insn("rrcf", x);
    }
  }
  return s;
}

const char *operatorInsn(const char *op, bool leftIsPtr, int k) {
  struct Row {
    const char *ops[2];
    const char *byK[6]; // index 0: any other k
  };
  // k 1..5 pick a column; nullptr entries fall back to column 0.
  static const Row rows[] = {
      {{"!=", "<"}, {"c", nullptr, nullptr, nullptr, nullptr, nullptr}},
      {{"&", "=&"}, {nullptr, nullptr, "andwf", "andwf", nullptr, nullptr}},
      {{"+", "=+"}, {"inc", "c", "addwfc", "addwfc", "in", "dec"}},
      {{"++", nullptr}, {"add", nullptr, "addwfc", "addwfc", "in", "dec"}},
      {{"-", "=-"}, {"dec", "s", "subwfb", "subfwb", "dc", "inc"}},
      {{"--", nullptr}, {"sub", nullptr, "subwfb", nullptr, "dc", "inc"}},
      {{"==", ">="}, {"s", nullptr, nullptr, nullptr, nullptr, nullptr}},
      {{"=^", nullptr}, {nullptr, "btg", "xorwf", "xorwf", nullptr, nullptr}},
      {{"=|", nullptr}, {nullptr, "bsf", "iorwf", "iorwf", nullptr, nullptr}},
      {{"^", nullptr}, {nullptr, nullptr, "xorwf", "xorwf", nullptr, nullptr}},
      {{"|", nullptr}, {nullptr, nullptr, "iorwf", "iorwf", nullptr, nullptr}},
  };
  // Shifts are answered before the table because their stem depends on the left operand being a
  // pointer and not on k.
  if (!strcmp(op, "=>>") || !strcmp(op, ">>")) return leftIsPtr ? "c" : "s";
  for (const Row &r : rows) {
    if (strcmp(op, r.ops[0]) && (!r.ops[1] || strcmp(op, r.ops[1]))) continue;
    // An empty column falls back to column 0: "--" with k = 3 gives "sub", while "-" with k = 3
    // gives "subfwb". Where column 0 is empty too, as for "&" with k = 1, the result is nullptr
    // although the operator has a row.
    const char *v = k >= 1 && k <= 5 ? r.byK[k] : nullptr;
    return v ? v : r.byK[0];
  }
  return nullptr;
}

// The comparison words are the reverse of the stems in operatorInsn: "!=" and "<" give "s" here
// but "c" there, and "==" and ">=" the other way round. The two tables cannot be merged as they
// stand.
const char *operatorWord(const char *op) {
  static const char *const words[][2] = {
      {"!=", "s"},   {"%", "mod"},  {"&", "and"},  {"*", "mul"},  {"+", "add"},  {"++", "inc"},
      {"-", "sub"},  {"--", "dec"}, {"/", "div"},  {"<", "s"},    {"<<", "l"},   {"=%", "mod"},
      {"=&", "and"}, {"=*", "mul"}, {"=+", "add"}, {"=-", "sub"}, {"=/", "div"}, {"=<<", "l"},
      {"==", "c"},   {"=>>", "r"},  {"=^", "xor"}, {"=|", "ior"}, {">=", "c"},   {">>", "r"},
      {"^", "xor"},  {"|", "ior"},  {"~", "com"},  {"<<>=", "l"}, {">><=", "r"},
  };
  for (auto &w : words)
    if (!strcmp(op, w[0])) return w[1];
  return nullptr;
}

const char *sizeLetter(uint32_t size) {
  switch (size) {
  case 0:
    return "v";
  case 1:
    return "b";
  case 2:
    return "w";
  case 3:
    return "t";
  case 4:
    return "l";
  case 8:
    return "o";
  default:
    alert_num(685);
    return "";
  }
}

int32_t biasedFrameOffset(int64_t offset, bool fatal, const char *function) {
  // The bias maps -128 to 0, 0 to 128 and 127 to 255, so an offset in range always fits an
  // unsigned byte.
  if (offset >= -128 && offset <= 127) return (int32_t)offset + 128;
  int limit = offset < 0 ? 128 : 127;
  if (fatal)
    alert_numOnce(1465, function, (long long)(offset < 0 ? -offset : offset), limit);
  else
    alert_numOnce(1488, function, limit);
  // No bias is added on this path: 130 stays 130 and -130 becomes 126.
  return (int32_t)(offset & 0xFF);
}

uint32_t constKeyHashValue(int64_t value) {
  char buf[32];
  snprintf(buf, sizeof buf, "%" PRId64, value);
  // The key 12 hashes its characters '1' and '2' as 49, then 50 + 2 * 49 = 148. A minus sign is
  // hashed like a digit, and long numbers wrap modulo 2^32.
  uint32_t h = 0;
  for (const char *p = buf; *p; p++)
    h = (uint32_t)(unsigned char)*p + 2 * h;
  return h;
}

const char *const runtimeHelperNames18[] = {
    "___aslmul", "___lmul",    "___tmul",    "___atmod",  "___ltmod",   "___atdiv",   "___ltdiv",
    "___ftoa",   "___lbmul",   "___wmul",    "___bmul",   "___lbmod",   "___lbdiv",   "___abmod",
    "___abdiv",  "___lwmod",   "___lwdiv",   "___awmod",  "___awdiv",   "___fladd",   "___asfladd",
    "___fldiv",  "___asfldiv", "___asflmul", "___flmul",  "___flsub",   "___asflsub", "___fltol",
    "___flneg",  "___ftadd",   "___asftadd", "___ftdiv",  "___asftdiv", "___ftmul",   "___asftmul",
    "___ftsub",  "___asftsub", "___fttol",   "___ftneg",  "___lbtoft",  "___abtoft",  "___awtoft",
    "___lwtoft", "___altoft",  "___lltoft",  "___aldiv",  "___almod",   "___llmod",   "___lldiv",
    "___ftge",   "___flge",    "___fleq",    "___attoft", "___lttoft",  "___xxtofl",  "___asomul",
    "___omul",   "___aodiv",   "___aomod",   "___lomod",  "___lodiv",   "___aotoft",  "___lotoft",
    "___xotofl"};
// The count has to be taken here, where the array's size is known; the header declares the array
// without one.
const uint32_t runtimeHelperCount18 = sizeof runtimeHelperNames18 / sizeof runtimeHelperNames18[0];
