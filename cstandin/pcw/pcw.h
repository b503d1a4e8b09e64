// The p-code writer of qvcfe: type codes, expressions in prefix form with
// the conversion helpers, the record forms, label and name pools and the
// source-line markers (cstandin/PCODE.md is the format). Nothing here
// knows the C parser: the front end hands it type codes and C names.
//
// Ownership: Expr trees are values; a Writer owns its text. Limits: a word
// holds at most pcw_maxWord characters, an expression or type nests at
// most pcw_maxDepth levels; pcw_print and the record builders report a
// breach instead of writing it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t pcw_maxWord = 510;
constexpr unsigned pcw_maxDepth = 1000;

// ---- type codes ----
// A type code is a type string without its leading grave accent: "i",
// "uc", "Ci", "(i". Value types of expressions are unqualified basic codes,
// plus "b" for truth values.
struct PcwBasic {
  const char *code;
  unsigned size; // bytes
  bool isSigned;
};
// The basic integer codes qvcfe writes, or null for an unknown code.
const PcwBasic *pcw_basic(const std::string &code);
// Size in bytes of a basic code (0 for "b", "v" and unknown codes).
unsigned pcw_size(const std::string &code);
// The code without its leading qualifier letters.
std::string pcw_unqual(const std::string &code);
// v reduced to the range of the basic integer code (two's complement,
// wrapping); "a" gives 0 or 1, "b" the low bit.
int64_t pcw_wrap(int64_t v, const std::string &code);

// ---- expressions ----
struct PcwExpr {
  std::string word; // operator token, name, number or type word
  std::string type; // value type (unqualified code)
  std::vector<PcwExpr> kids;
  bool isConst = false; // a written constant "-> v `T"
  int64_t value = 0;    // its value when isConst
};

// A leaf: a name or a number word of the given type.
PcwExpr pcw_leaf(const std::string &word, const std::string &type);
// The C identifier name as a p-code name ("_name").
PcwExpr pcw_name(const std::string &cname, const std::string &type);
// A constant of type code: "-> v `code", v wrapped to the type (a
// floating code gets the floating constant word).
PcwExpr pcw_const(int64_t v, const std::string &code);
// Floating codes ("f", "d"); a floating constant word ".<value>" with 17
// significant digits, and that constant converted to code.
bool pcw_isFloat(const std::string &code);
std::string pcw_floatWord(double v);
PcwExpr pcw_fconst(double v, const std::string &code);
// A type word operand ("`code").
PcwExpr pcw_typeWord(const std::string &code);
// e converted to code: unchanged when it has that type; constants fold;
// a narrowing conversion of a conversion that did not narrow further
// collapses; a conversion to "a" is "-> != e 0 `a".
PcwExpr pcw_convert(PcwExpr e, const std::string &code);
// A condition: relations and logical operators as they are, any other
// value e as "!= e 0".
PcwExpr pcw_cond(PcwExpr e);
// True for operators whose node has the truth-value type.
bool pcw_isLogicalOp(const std::string &op);
// A unary or binary operator node; its type is the left operand's, the
// truth-value type for logical operators, or resultType when given.
PcwExpr pcw_unary(const std::string &op, PcwExpr a);
PcwExpr pcw_binary(const std::string &op, PcwExpr a, PcwExpr b);
PcwExpr pcw_typed(const std::string &op, const std::string &type, std::vector<PcwExpr> kids);
// A call "( f args": arguments chained with "," and wrapped in "(.";
// ".." for none.
PcwExpr pcw_call(PcwExpr fn, std::vector<PcwExpr> args, const std::string &resultType);
// Appends e in prefix order to out; false (nothing usable) when a word is
// too long or the nesting too deep.
bool pcw_print(const PcwExpr &e, std::string &out);

// ---- records ----
// "[v name `type count class [cname] ]"
std::string pcw_var(const std::string &name, const std::string &type, unsigned count,
                    const std::string &classWord, const std::string &cname = "");
// The same with the count as a word ("4", "-> 1 `ux").
std::string pcw_varWord(const std::string &name, const std::string &type, const std::string &count,
                        const std::string &classWord, const std::string &cname = "");
// An array's element count: the number, or "-> n `ux" for 0 and 1 (an
// array of one element or of unknown size, told apart from an object).
std::string pcw_countWord(uint64_t n);
// A function's class word: storage letter, "?" without prototype or "v"
// when variadic, then the parameter types.
std::string pcw_funcClass(char storage, bool prototyped, bool variadic,
                          const std::vector<std::string> &params);
// "[e expr ]", "[i name expr ]"; empty on a breach of the limits.
std::string pcw_stmt(const PcwExpr &e);
std::string pcw_init(const std::string &name, const PcwExpr &e);
// Label statements: "[e :U L ]", "[e $U L ]", "[e $ c L ]".
std::string pcw_label(unsigned l);
std::string pcw_jump(unsigned l);
std::string pcw_branch(const PcwExpr &cond, unsigned l);

// ---- the output of one file ----
struct PcwRecord {
  std::string file;   // presumed source file ("" keeps the current one)
  unsigned line;      // presumed line (0 keeps the current one)
  std::string text;   // the record without its line feed
  std::string source; // the input's text of that line (for annotation)
};

class PcwWriter {
public:
  // The version line and the stamp record.
  explicit PcwWriter(const std::string &version);
  // Writes the records in order, each after the markers its position
  // needs; with annotation on, each marker is followed by the listing
  // annotator's comment record "[; ;<file>: <line>: <source line>".
  void write(const std::vector<PcwRecord> &recs);
  void setAnnotate(bool on) { annotate_ = on; }
  const std::string &text() const { return out_; }
  // Labels and string numbers: one counter per file, from 1.
  unsigned newLabel() { return ++labels_; }
  // Function-level static names "F<n>".
  std::string newStatic() { return "F" + std::to_string(++statics_); }

private:
  void marker(const std::string &file, unsigned line, const std::string &source);
  std::string out_;
  std::string file_;
  unsigned line_ = 0;
  bool started_ = false;
  unsigned labels_ = 0, statics_ = 0;
  bool annotate_ = false;
};
