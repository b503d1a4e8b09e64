// The p-code writer: see pcw.h.
#include "pcw.h"

#include <cstdio>
#include <cstring>

namespace {

// Codes missing from this table, such as "b", "v", "f" and "d", make pcw_basic return null and
// pcw_size return 0; pcw_convert collapses a chain only when both the operand's code and the
// target code are listed.
const PcwBasic basics[] = {
    {"c", 1, true},   {"uc", 1, false}, {"s", 2, true},   {"us", 2, false}, {"i", 2, true},
    {"ui", 2, false}, {"l", 4, true},   {"ul", 4, false}, {"o", 8, true},   {"uo", 8, false},
    {"a", 1, false},  {"x", 2, true},   {"ux", 2, false}, {"m", 3, true},   {"um", 3, false},
};

const char *const logicalOps[] = {"==", "!=", "<", "<=", ">", ">=", "&&", "||", "!"};

bool isUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

} // namespace

const PcwBasic *pcw_basic(const std::string &code) {
  for (const PcwBasic &b : basics)
    if (code == b.code) return &b;
  return nullptr;
}

unsigned pcw_size(const std::string &code) {
  const PcwBasic *b = pcw_basic(pcw_unqual(code));
  return b ? b->size : 0;
}

std::string pcw_unqual(const std::string &code) {
  // A capital followed by a digit begins a name (S1, A2), not a qualifier.
  size_t i = 0;
  // "CS1" loses its C and stops at "S1"; a code made of capitals alone comes out empty.
  while (i < code.size() && isUpper(code[i]) &&
         !(i + 1 < code.size() && code[i + 1] >= '0' && code[i + 1] <= '9'))
    i++;
  return code.substr(i);
}

int64_t pcw_wrap(int64_t v, const std::string &code) {
  // This test must precede the table lookup: "a" is listed there as one byte, and masking would
  // turn 256 into 0 instead of 1.
  if (code == "a") return v != 0;
  if (code == "b") return v & 1;
  const PcwBasic *b = pcw_basic(code);
  // Eight-byte values already fill v, and the mask below would need a shift by 64, which is
  // undefined.
  if (!b || b->size >= 8) return v;
  unsigned bits = b->size * 8;
  uint64_t u = (uint64_t)v & ((1ull << bits) - 1);
  // Copies the sign bit upwards: 200 as "c" is 0xC8 with bit 7 set, so it becomes -56, while as
  // "uc" it stays 200.
  if (b->isSigned && (u >> (bits - 1))) u |= ~0ull << bits;
  return (int64_t)u;
}

PcwExpr pcw_leaf(const std::string &word, const std::string &type) {
  PcwExpr e;
  e.word = word;
  e.type = type;
  return e;
}

PcwExpr pcw_name(const std::string &cname, const std::string &type) {
  return pcw_leaf("_" + cname, type);
}

PcwExpr pcw_typeWord(const std::string &code) {
  return pcw_leaf("`" + code, code);
}

bool pcw_isFloat(const std::string &code) {
  return code == "f" || code == "d";
}

std::string pcw_floatWord(double v) {
  char buf[64];
  // Seventeen significant digits let a double survive the trip through text; 1.5 becomes ".1.5".
  snprintf(buf, sizeof buf, ".%.17g", v);
  return buf;
}

PcwExpr pcw_fconst(double v, const std::string &code) {
  // isConst stays false, so pcw_convert never folds a floating constant through the integer value
  // field, which is not set here.
  return pcw_typed("->", code, {pcw_leaf(pcw_floatWord(v), "d"), pcw_typeWord(code)});
}

PcwExpr pcw_const(int64_t v, const std::string &code) {
  if (pcw_isFloat(code)) return pcw_fconst((double)v, code);
  v = pcw_wrap(v, code);
  PcwExpr e = pcw_typed("->", code, {pcw_leaf(std::to_string(v), "l"), pcw_typeWord(code)});
  e.isConst = true;
  e.value = v;
  return e;
}

bool pcw_isLogicalOp(const std::string &op) {
  for (const char *l : logicalOps)
    if (op == l) return true;
  return false;
}

PcwExpr pcw_typed(const std::string &op, const std::string &type, std::vector<PcwExpr> kids) {
  PcwExpr e;
  e.word = op;
  e.type = type;
  e.kids = std::move(kids);
  return e;
}

PcwExpr pcw_unary(const std::string &op, PcwExpr a) {
  // The type is copied out first because pcw_typed takes it by reference, and moving a into the
  // child list would empty a.type before it is read.
  std::string t = pcw_isLogicalOp(op) ? "b" : a.type;
  return pcw_typed(op, t, {std::move(a)});
}

PcwExpr pcw_binary(const std::string &op, PcwExpr a, PcwExpr b) {
  std::string t = pcw_isLogicalOp(op) ? "b" : a.type;
  return pcw_typed(op, t, {std::move(a), std::move(b)});
}

PcwExpr pcw_convert(PcwExpr e, const std::string &code) {
  if (e.type == code) return e;
  if (code == "a") {
    if (e.isConst) return pcw_const(e.value != 0, "a");
    if (e.type == "b") return pcw_typed("->", "a", {std::move(e), pcw_typeWord("a")});
    // Built before e is moved, since it needs e.type to give both sides of the comparison the same
    // type.
    PcwExpr zero = pcw_const(0, e.type);
    return pcw_typed("->", "a",
                     {pcw_binary("!=", std::move(e), std::move(zero)), pcw_typeWord("a")});
  }
  if (e.isConst) return pcw_const(e.value, code);
  // Integer conversions reduce modulo 2^bits, so narrowing x after a
  // conversion that kept at least as many bits is narrowing x itself.
  if (e.word == "->" && e.type != "a" && e.kids[0].type != "b" && pcw_basic(e.kids[0].type) &&
      pcw_size(e.type) >= pcw_size(code) && pcw_basic(code))
    return pcw_convert(std::move(e.kids[0]), code);
  // A widening after a narrowing keeps both nodes: with x = 300, going through "uc" to "i" must
  // give 44, not 300. Conversions from floating operands also end here.
  return pcw_typed("->", code, {std::move(e), pcw_typeWord(code)});
}

PcwExpr pcw_cond(PcwExpr e) {
  // Both tests are needed: a logical operator already converted to another type has "->" as its
  // word, and gets compared with zero like any other value.
  if (pcw_isLogicalOp(e.word) && e.type == "b") return e;
  PcwExpr zero = pcw_const(0, e.type);
  return pcw_binary("!=", std::move(e), std::move(zero));
}

PcwExpr pcw_call(PcwExpr fn, std::vector<PcwExpr> args, const std::string &resultType) {
  PcwExpr list;
  if (args.empty()) {
    list = pcw_leaf("..", "v");
  } else {
    list = pcw_typed("(.", args.back().type, {std::move(args.back())});
    // Works backwards from the last argument so the chain nests to the right: a, b, c print as ",
    // (. a , (. b (. c". With one argument the loop does not run.
    for (size_t i = args.size() - 1; i-- > 0;) {
      PcwExpr arg = pcw_typed("(.", args[i].type, {std::move(args[i])});
      list = pcw_binary(",", std::move(arg), std::move(list));
    }
  }
  return pcw_typed("(", resultType, {std::move(fn), std::move(list)});
}

namespace {

bool printAt(const PcwExpr &e, std::string &out, unsigned depth) {
  // The depth check also bounds the recursion. On failure out keeps the text appended so far, so
  // callers must discard it.
  if (depth > pcw_maxDepth || e.word.size() > pcw_maxWord) return false;
  out += e.word;
  for (const PcwExpr &k : e.kids) {
    out += ' ';
    if (!printAt(k, out, depth + 1)) return false;
  }
  return true;
}

} // namespace

bool pcw_print(const PcwExpr &e, std::string &out) {
  return printAt(e, out, 1);
}

std::string pcw_varWord(const std::string &name, const std::string &type, const std::string &count,
                        const std::string &classWord, const std::string &cname) {
  std::string r = "[v " + name + " `" + type + " " + count + " " + classWord;
  if (!cname.empty()) r += " " + cname;
  return r + " ]";
}

std::string pcw_var(const std::string &name, const std::string &type, unsigned count,
                    const std::string &classWord, const std::string &cname) {
  return pcw_varWord(name, type, std::to_string(count), classWord, cname);
}

std::string pcw_countWord(uint64_t n) {
  return n > 1 ? std::to_string(n) : "-> " + std::to_string(n) + " `ux";
}

std::string pcw_funcClass(char storage, bool prototyped, bool variadic,
                          const std::vector<std::string> &params) {
  std::string w(1, storage);
  // Without a prototype, variadic and params are ignored.
  if (!prototyped) return w + "?";
  if (variadic) w += 'v';
  for (const std::string &p : params)
    w += "`" + p;
  return w;
}

namespace {

std::string wrapRecord(const char *head, const std::string &mid, const PcwExpr &e) {
  std::string r = head;
  r += mid;
  // Drops the partly printed record, so an empty string is the caller's only sign of a breach.
  if (!pcw_print(e, r)) return "";
  return r + " ]";
}

} // namespace

std::string pcw_stmt(const PcwExpr &e) {
  return wrapRecord("[e ", "", e);
}

std::string pcw_init(const std::string &name, const PcwExpr &e) {
  return wrapRecord("[i ", name + " ", e);
}

std::string pcw_label(unsigned l) {
  return "[e :U " + std::to_string(l) + " ]";
}
std::string pcw_jump(unsigned l) {
  return "[e $U " + std::to_string(l) + " ]";
}

std::string pcw_branch(const PcwExpr &cond, unsigned l) {
  std::string r = "[e $ ";
  if (!pcw_print(cond, r)) return "";
  return r + " " + std::to_string(l) + " ]";
}

PcwWriter::PcwWriter(const std::string &version) {
  out_ = "Version 4.0 TAL-ZEN Software Intermediate Code\n[p k_qvcfe_" + version + " ]\n";
}

namespace {

// File names and source text are written with control characters as "?",
// so a name or line never splits a record.
void addClean(std::string &out, const std::string &s) {
  // The cast keeps bytes of 128 and above, as in UTF-8 names, from counting as negative and
  // turning into "?" where char is signed.
  for (char c : s)
    out += ((unsigned char)c < 32 || c == 127) ? '?' : c;
}

} // namespace

void PcwWriter::marker(const std::string &file, unsigned line, const std::string &source) {
  // started_ forces the file name into the first marker even when that name is empty and so equals
  // the initial file_.
  bool newFile = !started_ || file != file_;
  // Consecutive records on one line share a single marker, and with it a single annotation.
  if (!newFile && line == line_) return;
  out_ += '"';
  out_ += std::to_string(line);
  if (newFile) {
    out_ += ' ';
    addClean(out_, file);
  }
  out_ += '\n';
  started_ = true;
  file_ = file;
  line_ = line;
  if (annotate_) {
    out_ += "[; ;";
    addClean(out_, file);
    out_ += ": " + std::to_string(line) + ": ";
    addClean(out_, source);
    out_ += '\n';
  }
}

void PcwWriter::write(const std::vector<PcwRecord> &recs) {
  for (const PcwRecord &r : recs) {
    if (r.line) marker(r.file.empty() ? file_ : r.file, r.line, r.source);
    out_ += r.text;
    out_ += '\n';
  }
}
