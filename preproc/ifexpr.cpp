// qvpre #if expression evaluation: tokens read with macro expansion, an
// operand stack and an operator stack reduced by precedence, 64-bit values
// with a signed/unsigned flag, defined and sizeof over configured sizes.
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "pre.h"

// Evaluates one condition in a single pass: each token pushes an operand or an operator, and an
// incoming operator first reduces those on the stack that bind at least as tightly. The operator
// codes are indexes into ops, so the two must stay in the same order. All state sits in one Eval,
// where haveOperand tells a binary operator from a prefix one and failed stops the reading. Both
// sides of &&, || and ?: are computed, but each operator carries a skip mark that silences
// messages from the side that does not count. The newline is put back at the end, for the caller.
enum {
  OP_END = 0,
  OP_PLUS = 3,
  OP_MINUS = 4,
  OP_MUL = 5,
  OP_DIV = 6,
  OP_MOD = 7,
  OP_SHL = 8,
  OP_SHR = 9,
  OP_AND = 10,
  OP_OR = 11,
  OP_XOR = 12,
  OP_EQ = 13,
  OP_NE = 14,
  OP_LT = 15,
  OP_LE = 16,
  OP_GE = 17,
  OP_GT = 18,
  OP_ANDAND = 19,
  OP_OROR = 20,
  OP_QUEST = 21,
  OP_COLON = 22,
  OP_COMMA = 23,
  OP_UPLUS = 24,
  OP_UMINUS = 25,
  OP_COMPL = 26,
  OP_NOT = 27,
  OP_LPAREN = 28,
  OP_RPAREN = 29,
  OP_NONE = 30,
};

// Precedence byte: rank * 8, bit 0 set when an operand must come before the
// operator, bit 1 when an operand stands after it. C's ranks: "&" above "^"
// above "|"; "?" and ":" are pushed with lower stored values so that the
// conditional operator groups from the right.
static const struct {
  const char *name;
  // For example, "+" is 105, rank 13 times 8 plus bit 0, and "*" is 113, so "*" binds tighter.
  uint8_t prec;
} ops[] = {
    {"end of expression", 1},
    {"val", 0},
    {"id", 0},
    {"+", 105},
    {"-", 105},
    {"*", 113},
    {"/", 113},
    {"%", 113},
    {"<<", 97},
    {">>", 97},
    {"&", 73},
    {"|", 57},
    {"^", 65},
    {"==", 81},
    {"!=", 81},
    {"<", 89},
    {"<=", 89},
    {">=", 89},
    {">", 89},
    {"&&", 49},
    {"||", 41},
    {"?", 33},
    {":", 29},
    {",", 25},
    {"unary +", 120},
    {"unary -", 120},
    {"~", 120},
    {"!", 120},
    {"(", 128},
    {")", 11},
    {"(none)", 19},
};
// Stored values replace the table's once an operator is on the stack. "(" at 11 is held until ")"
// or the end arrives. "?" at 28 stays put when ":" (29) or a nested "?" (33) comes in. ":" at 30
// also waits for a later "?", but is reduced by another ":", which closes an inner conditional.
enum { STORED_LPAREN = 11, STORED_QUEST = 28, STORED_COLON = 30, STACK_MAX = 127 };

// The value is a bare 64-bit pattern; sgn says whether comparison, division and right shift treat
// it as signed.
struct Operand {
  uint64_t v;
  bool sgn;
};
// A nonzero skip means that what follows the operator does not count. The field outer keeps the
// state from before a "?", which ":" needs to start its own side afresh.
struct OpEntry {
  uint8_t op, prec, skip, outer;
};

// ---------------------------------------------------------------- sizes

struct SizeRow {
  // The key is a combination of typeWords bits, or 512 for a function pointer; size and ptr are
  // the sizes of the type and of a pointer to it.
  uint16_t key, size, ptr;
};
// The row order is the order of the values in the size options, so rows cannot be moved freely.
static SizeRow sizeRows[] = {
    {1, 1, 8}, {16, 2, 8}, {2, 4, 8}, {1024, 6, 8}, {32, 8, 8}, {4, 4, 8}, {8, 8, 8}, {512, 0, 8},
};
enum { ROW_INT24 = 3, ROW_FNPTR = 7, NROWS = 8 };

// Any run of non-digits separates values. Rows are filled as far as the values reach, so a list
// that is too short still changes the rows before the message.
void qvpre_sizeOption(const char *value, bool pointers, const char *option) {
  unsigned vals[64];
  int n = 0;
  for (const char *p = value; *p;) {
    if (*p >= '0' && *p <= '9') {
      unsigned v = 0;
      while (*p >= '0' && *p <= '9')
        v = v * 10 + (unsigned)(*p++ - '0');
      if (n < 64) vals[n++] = v;
    } else {
      p++;
    }
  }
  // The 24-bit row is optional. Six sizes fill the rows without it and leave its size as it was,
  // while seven include it; for pointers the counts are seven and eight, as function pointers have
  // a row too.
  bool with24 = pointers ? n > 7 : n > 6;
  int rows = pointers ? NROWS : ROW_FNPTR;
  int k = 0;
  for (int r = 0; r < rows; r++) {
    if (r == ROW_INT24 && !with24) continue;
    if (k >= n) {
      alert_num(166, option);
      return;
    }
    if (pointers)
      sizeRows[r].ptr = (uint16_t)vals[k++];
    else
      sizeRows[r].size = (uint16_t)vals[k++];
  }
  if (k < n) alert_num(167, option);
}

// ---------------------------------------------------------------- evaluator

struct Eval {
  Operand val[STACK_MAX + 1];
  int nval;
  OpEntry op[STACK_MAX + 2];
  int nop;
  bool haveOperand;
  bool failed;
};

// Control returns to the caller, which must leave by itself.
static void fail(Eval *e, unsigned num, ...) {
  // the directive reports once and drops the rest of the line
  if (e->failed) return;
  e->failed = true;
  va_list ap;
  va_start(ap, num);
  alert_vnum(num, ap);
  va_end(ap);
}

static uint8_t curSkip(Eval *e) {
  // There is always a top entry, because the bottom one set up by qvpre_evalIf is not popped.
  return e->op[e->nop - 1].skip;
}

static void pushOperand(Eval *e, uint64_t v, bool sgn) {
  // Two operands in a row, as in "1 2", have no operator between them.
  if (e->haveOperand) {
    fail(e, 117);
    return;
  }
  if (e->nval >= STACK_MAX) {
    fail(e, 118);
    return;
  }
  e->val[e->nval++] = {v, sgn};
  e->haveOperand = true;
}

static void applyBinary(Eval *e, const OpEntry &o) {
  if (e->nval < 2) {
    fail(e, 120, ops[o.op].name);
    return;
  }
  // The right operand is popped and the left one is overwritten with the result, so the stack
  // shrinks by one.
  Operand r = e->val[--e->nval];
  Operand &l = e->val[e->nval - 1];
  // One unsigned side makes the operation unsigned: -1 < 0u compares the largest 64-bit value with
  // 0 and is false.
  bool sgn = l.sgn && r.sgn;
  uint64_t a = l.v, b = r.v, v = 0;
  switch (o.op) {
  case OP_PLUS:
    v = a + b;
    break;
  case OP_MINUS:
    v = a - b;
    break;
  case OP_MUL:
    v = a * b;
    break;
  case OP_AND:
    v = a & b;
    break;
  case OP_OR:
    v = a | b;
    break;
  case OP_XOR:
    v = a ^ b;
    break;
  case OP_SHL:
    // The mask keeps the count within 0 to 63, since a shift by 64 or more is undefined in C++; 1
    // << 65 gives 2.
    v = a << (b & 63);
    break;
  case OP_SHR:
    // The left operand alone decides whether the sign is carried in: -8 >> 1 is -4.
    v = l.sgn ? (uint64_t)((int64_t)a >> (b & 63)) : a >> (b & 63);
    break;
  case OP_EQ:
    v = a == b;
    break;
  case OP_NE:
    v = a != b;
    break;
  case OP_ANDAND:
    v = a && b;
    break;
  case OP_OROR:
    v = a || b;
    break;
  case OP_LT:
    v = sgn ? (int64_t)a < (int64_t)b : a < b;
    break;
  case OP_LE:
    v = sgn ? (int64_t)a <= (int64_t)b : a <= b;
    break;
  case OP_GT:
    v = sgn ? (int64_t)a > (int64_t)b : a > b;
    break;
  case OP_GE:
    v = sgn ? (int64_t)a >= (int64_t)b : a >= b;
    break;
  case OP_DIV:
  case OP_MOD:
    if (b == 0) {
      // A skipped side stays silent: in 0 && 1/0 the division inherits the mark of "&&" and simply
      // yields 0.
      if (!o.skip) alert_num(o.op == OP_DIV ? 175 : 990);
      v = 0;
    } else if (sgn) {
      int64_t x = (int64_t)a, y = (int64_t)b;
      if (y == -1)
        v = o.op == OP_DIV ? 0 - a : 0; // no trap on the minimum
      else
        v = (uint64_t)(o.op == OP_DIV ? x / y : x % y);
    } else {
      v = o.op == OP_DIV ? a / b : a % b;
    }
    break;
  default:
    alert_num(135, (int)o.op);
    v = 0;
  }
  l.v = v;
  l.sgn = sgn;
}

// Changes the top operand in place; unary plus falls to the default and leaves it alone.
static void applyPrefix(Eval *e, const OpEntry &o) {
  if (e->nval < 1) {
    fail(e, 120, ops[o.op].name);
    return;
  }
  Operand &x = e->val[e->nval - 1];
  switch (o.op) {
  case OP_UMINUS:
    x.v = 0 - x.v;
    break;
  case OP_COMPL:
    x.v = ~x.v;
    break;
  case OP_NOT:
    x.v = !x.v;
    break;
  default:
    break;
  }
}

// Pops and applies the top operator; incoming is the operator that forced it.
static void reduceTop(Eval *e, int incoming) {
  OpEntry o = e->op[--e->nop];
  switch (o.op) {
  // An open "(" is reduced only by the end of the expression, because ")" is matched in pushOp; so
  // "(1" ends here.
  case OP_LPAREN:
    fail(e, 122, ops[incoming].name);
    return;
  case OP_UPLUS:
  case OP_UMINUS:
  case OP_COMPL:
  case OP_NOT:
    applyPrefix(e, o);
    return;
  case OP_COLON: {
    // A ":" must lie directly on its "?"; in "1 : 2" only the bottom entry is below it.
    if (e->nop < 2 || e->op[e->nop - 1].op != OP_QUEST) {
      fail(e, 123, ops[e->op[e->nop - 1].op].name);
      return;
    }
    e->nop--;
    if (e->nval < 3) {
      fail(e, 120, ":");
      return;
    }
    // The operands come off in reverse: last the value after ":", then the middle one, and the
    // condition's slot takes the result. For 1 ? 5 : 6 that is 5.
    Operand b = e->val[--e->nval];
    Operand a = e->val[--e->nval];
    Operand &c = e->val[e->nval - 1];
    bool choose = c.v != 0;
    c.v = choose ? a.v : b.v;
    c.sgn = b.sgn && (!choose || a.sgn);
    return;
  }
  // A "?" that is reduced has not met its ":", as in "1 ? 2".
  case OP_QUEST:
    fail(e, 123, ops[incoming].name);
    return;
  default:
    applyBinary(e, o);
  }
}

static void pushOp(Eval *e, int op) {
  uint8_t prec = ops[op].prec;
  bool needsBefore = prec & 1;
  if (op == OP_RPAREN || op == OP_END) needsBefore = true;
  // Checks the position: "* 2" lacks an operand before the operator, and "1 (" has one where none
  // may stand.
  if (needsBefore != e->haveOperand) {
    fail(e, 120, ops[op].name);
    return;
  }
  bool prefix =
      op == OP_UPLUS || op == OP_UMINUS || op == OP_COMPL || op == OP_NOT || op == OP_LPAREN;
  // A prefix operator reduces nothing, since its operand is still to come; in 2 * -1 the "*" has
  // to wait.
  if (!prefix) {
    // Equal precedence reduces too, which groups from the left: in 8 - 3 - 2 the second "-" first
    // turns 8 - 3 into 5. The bound on nop protects the bottom entry.
    while (!e->failed && e->nop > 1 && e->op[e->nop - 1].prec >= prec) {
      if (op == OP_RPAREN && e->op[e->nop - 1].op == OP_LPAREN) {
        e->nop--;
        return; // the pair vanishes; the operand stays
      }
      reduceTop(e, op);
    }
    if (e->failed) return;
    if (op == OP_RPAREN) return; // a ")" that reached the bottom is passed over
    if (op == OP_END) return;
  }
  if (e->nop >= STACK_MAX + 1) {
    fail(e, 121, ops[op].name);
    return;
  }
  OpEntry n;
  n.op = (uint8_t)op;
  n.prec = op == OP_LPAREN  ? (uint8_t)STORED_LPAREN
           : op == OP_QUEST ? (uint8_t)STORED_QUEST
           : op == OP_COLON ? (uint8_t)STORED_COLON
                            : prec;
  // Marks are inherited, so everything nested in a skipped side is skipped as well.
  n.skip = curSkip(e);
  n.outer = n.skip;
  uint64_t left = e->nval ? e->val[e->nval - 1].v : 0;
  // The left side has been reduced by now, so its value can decide whether the right side counts.
  if (op == OP_ANDAND && left == 0) n.skip |= 2;
  if (op == OP_OROR && left != 0) n.skip |= 2;
  if (op == OP_QUEST && left == 0) n.skip |= 1;
  if (op == OP_COLON) {
    // The reductions above have left "?" on top. Using its outer mark instead of skip keeps 0 ?
    // 1/0 : 3 from silencing the last part along with the middle.
    const OpEntry &q = e->op[e->nop - 1];
    // The condition lies below the middle value; when it is nonzero, as in 1 ? 2 : 1/0, the last
    // part is skipped.
    uint64_t c = e->nval >= 2 ? e->val[e->nval - 2].v : 0;
    n.skip = (uint8_t)(q.outer | (c != 0 ? 1 : 0));
    n.outer = q.outer;
  }
  e->op[e->nop++] = n;
  // An operand must follow. The ")" case has returned earlier, so a closed group still counts as
  // an operand.
  e->haveOperand = false;
}

// ---------------------------------------------------------------- tokens

static bool matchName(const char *s) {
  uint32_t n = (uint32_t)strlen(s);
  if (qvpre_identLen != n) return false;
  for (uint32_t i = 0; i < n; i++)
    if (qvpre_ident[i] != (unsigned char)s[i]) return false;
  return true;
}

static void readNumber(Eval *e, pchar c) {
  uint64_t base = 10, v = 0;
  if (c == '0') {
    pchar n = qvpre_getChar();
    if (n == 'x' || n == 'X')
      base = 16;
    else if (n == 'b' || n == 'B')
      base = 2;
    else {
      base = 8;
      // For a plain 0 this is the character after it, which is read again below and ends the
      // number with value 0.
      qvpre_unget(n);
    }
    c = qvpre_getChar();
  }
  for (;;) {
    uint64_t d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      break;
    // A digit too large for the base ends the number: "08" gives 0, and the 8 then fails as a
    // second operand.
    if (d >= base) break;
    v = v * base + d;
    c = qvpre_getChar();
  }
  // A value with the top bit set is unsigned even without a suffix.
  bool sgn = v < (1ull << 63);
  while (c == 'u' || c == 'U' || c == 'l' || c == 'L') {
    if (c == 'u' || c == 'U') sgn = false;
    c = qvpre_getChar();
  }
  qvpre_unget(c);
  pushOperand(e, v, sgn);
}

static void readCharConst(Eval *e) {
  // Covers the reading of the constant, and must be cleared before returning.
  qvpre_inLiteral = true;
  uint64_t v = 0;
  pchar c = qvpre_getChar();
  bool first = true;
  while (c != '\'' && c != '\n' && c != 0) {
    uint64_t ch = c;
    if (c == '\\') {
      c = qvpre_getChar();
      switch (c) {
      case 'a':
        ch = 7;
        break;
      case 'b':
        ch = 8;
        break;
      case 'f':
        ch = 12;
        break;
      case 'n':
        ch = 10;
        break;
      case 'r':
        ch = 13;
        break;
      case 't':
        ch = 9;
        break;
      case 'v':
        ch = 11;
        break;
      case 'x': {
        ch = 0;
        // At most three hexadecimal digits are taken; the first other character goes back.
        for (int i = 0; i < 3; i++) {
          pchar d = qvpre_getChar();
          int x = (d >= '0' && d <= '9')   ? (int)(d - '0')
                  : (d >= 'a' && d <= 'f') ? (int)(d - 'a' + 10)
                  : (d >= 'A' && d <= 'F') ? (int)(d - 'A' + 10)
                                           : -1;
          if (x < 0) {
            qvpre_unget(d);
            break;
          }
          ch = ch * 16 + (uint64_t)x;
        }
        break;
      }
      default:
        if (c >= '0' && c <= '7') {
          ch = c - '0';
          // Two more digits at most, so '\101' runs through 1 and 8 to 65.
          for (int i = 0; i < 2; i++) {
            pchar d = qvpre_getChar();
            if (d < '0' || d > '7') {
              qvpre_unget(d);
              break;
            }
            ch = ch * 8 + (d - '0');
          }
        } else if (c == '\n' || c == 0) {
          qvpre_unget(c);
          ch = '\\';
        } else {
          ch = c;
        }
      }
    }
    if (!first && !curSkip(e)) alert_num(174, (int)(ch & 0xff));
    // Characters are packed with the first one highest: 'ab' is 97 * 256 + 98, or 24930.
    v = v * 256 + ch;
    first = false;
    c = qvpre_getChar();
  }
  // An unclosed constant leaves the newline for token, which needs it to end the expression.
  if (c != '\'') qvpre_unget(c);
  qvpre_inLiteral = false;
  pushOperand(e, v, true);
}

static const struct {
  const char *name;
  // Each word has one bit, so word order does not matter and "long long" is the same as "long".
  unsigned bit;
} typeWords[] = {
    {"char", 1},  {"int", 2},     {"float", 4},      {"double", 8},     {"short", 16},
    {"long", 32}, {"signed", 64}, {"unsigned", 128}, {"__int24", 1024}, {"__uint24", 1024},
};

static void readSizeof(Eval *e) {
  pchar c = qvpre_nextNonBlank();
  if (c != '(') {
    qvpre_unget(c);
    fail(e, 134);
    return;
  }
  unsigned bits = 0;
  const char *last = nullptr;
  bool fnptr = false;
  for (;;) {
    c = qvpre_nextNonBlank();
    if (c == ')') break;
    if (c == '(') {
      // Accepts "(*)", optionally followed by "()", as in sizeof(int (*)()).
      if (qvpre_nextNonBlank() != '*' || qvpre_nextNonBlank() != ')') {
        fail(e, 134);
        return;
      }
      c = qvpre_nextNonBlank();
      if (c == '(') {
        if (qvpre_nextNonBlank() != ')') {
          fail(e, 134);
          return;
        }
      } else {
        qvpre_unget(c);
      }
      bits |= 512;
      fnptr = true;
      continue;
    }
    // The star must be the last thing before ")", so a pointer to a pointer is refused.
    if (c == '*' && !(bits & 256)) {
      bits |= 256;
      c = qvpre_nextNonBlank();
      if (c != ')') {
        qvpre_unget(c);
        fail(e, 134);
        return;
      }
      break;
    }
    if (qvpre_isIdent(c) && c != CH_NOEXPAND) {
      // Words are matched as written, without macro expansion.
      qvpre_readIdent(c);
      unsigned bit = 0;
      for (const auto &t : typeWords)
        if (matchName(t.name)) {
          bit = t.bit;
          last = t.name;
        }
      if (!bit) {
        fail(e, 130, qvpre_narrow(qvpre_ident, qvpre_identLen));
        return;
      }
      bits |= bit;
      continue;
    }
    qvpre_unget(c);
    fail(e, 134);
    return;
  }
  unsigned key;
  const char *kwName = last;
  if (fnptr) {
    key = 512;
    kwName = nullptr;
  } else {
    // Words within one group exclude each other.
    static const unsigned groups[] = {4 | 8 | 16 | 32, 1 | 2 | 4 | 8, 4 | 8 | 64 | 128,
                                      1 | 16 | 32};
    bool shortLong = (bits & 48) == 48;
    for (unsigned g : groups) {
      unsigned m = bits & g;
      // "short long" is a permitted pair, so one of its bits is masked out before the test.
      if (shortLong) m &= ~32u;
      // Nonzero when more than one bit is set: short with float is 20, and 20 & 19 is 16.
      if (m & (m - 1)) {
        fail(e, 131);
        return;
      }
    }
    key = bits & ~(64u | 128u | 256u);
    // Next to short or long, "int" adds nothing: "short int" is 18 and becomes 16, the key of
    // short.
    if (key & 48) key &= ~2u;
    if (shortLong) {
      key = (key & ~48u) | 1024;
      kwName = "SHORT_LONG";
    }
    if (!key) {
      fail(e, 132);
      return;
    }
  }
  const SizeRow *row = nullptr;
  for (const auto &r : sizeRows)
    if (r.key == key) row = &r;
  if (!row) {
    fail(e, 133, key);
    return;
  }
  unsigned v;
  // For "char *" the key is still that of char, and the pointer column of its row gives the value.
  if ((bits & 256) || fnptr) {
    v = row->ptr;
    alert_num(1486, v);
  } else {
    v = row->size;
  }
  char up[16] = "XXX";
  if (kwName) {
    size_t i = 0;
    for (; kwName[i] && i < sizeof up - 1; i++)
      up[i] = (char)((kwName[i] >= 'a' && kwName[i] <= 'z') ? kwName[i] - 32 : kwName[i]);
    up[i] = 0;
  }
  alert_num(2035, up);
  pushOperand(e, v, false);
}

static void readDefined(Eval *e) {
  pchar c = qvpre_nextNonBlank();
  bool paren = c == '(';
  if (paren) c = qvpre_nextNonBlank();
  if (!qvpre_isIdent(c)) {
    qvpre_unget(c);
    fail(e, 127);
    return;
  }
  // The name is read without expansion, since the question is about the name itself and not its
  // value.
  qvpre_readIdent(c);
  bool d = qvpre_ident[0] != CH_NOEXPAND && qvpre_isDefined(qvpre_ident, qvpre_identLen);
  if (paren) {
    c = qvpre_nextNonBlank();
    if (c != ')') {
      qvpre_unget(c);
      fail(e, 127);
      return;
    }
  }
  pushOperand(e, d, true);
}

// One token: pushes an operand or an operator; false at the end.
static bool token(Eval *e) {
  pchar c = qvpre_nextNonBlank();
  for (;;) {
    if (c == '\n' || c == 0) {
      qvpre_unget(c);
      pushOp(e, OP_END);
      return false;
    }
    if (!qvpre_isIdent(c)) break;
    pchar r = qvpre_expandLoop(c);
    // Anything but EXP_IDENT is the next character to look at, so the loop starts over with it;
    // EXP_IDENT leaves a plain name in qvpre_ident.
    if (r != EXP_IDENT) {
      c = r;
      while (c == ' ' || c == '\t' || c == 31 || c == CH_ENDBLANK || c == CH_PASTE)
        c = qvpre_getChar();
      continue;
    }
    if (qvpre_top->kind != LV_FILE) {
      // Works on a copy, as qvpre_ident is a shared buffer that reading another name overwrites.
      pchar *left = qvpre_wdup(qvpre_ident, qvpre_identLen);
      bool pasted = qvpre_tryPaste(left, qvpre_wlen(left));
      free(left);
      if (pasted) {
        c = qvpre_nextNonBlank();
        continue;
      }
    }
    // Names left after expansion are the two operators or, failing that, the value 0, as C
    // prescribes for unknown identifiers.
    if (matchName("defined"))
      readDefined(e);
    else if (matchName("sizeof"))
      readSizeof(e);
    else
      pushOperand(e, 0, true);
    return true;
  }
  if (qvpre_isDigit(c)) {
    readNumber(e, c);
    return true;
  }
  pchar n;
  switch (c) {
  case '\'':
    readCharConst(e);
    return true;
  case '"':
    fail(e, 126);
    return true;
  case '+':
    // The operand before it decides the meaning: in 1 - -2 the first "-" is binary and the second
    // unary.
    pushOp(e, e->haveOperand ? OP_PLUS : OP_UPLUS);
    return true;
  case '-':
    pushOp(e, e->haveOperand ? OP_MINUS : OP_UMINUS);
    return true;
  case '*':
    pushOp(e, OP_MUL);
    return true;
  case '/':
    pushOp(e, OP_DIV);
    return true;
  case '%':
    pushOp(e, OP_MOD);
    return true;
  case '^':
    pushOp(e, OP_XOR);
    return true;
  case '~':
    pushOp(e, OP_COMPL);
    return true;
  case '?':
    pushOp(e, OP_QUEST);
    return true;
  case ':':
    pushOp(e, OP_COLON);
    return true;
  case '(':
    pushOp(e, OP_LPAREN);
    return true;
  case ')':
    pushOp(e, OP_RPAREN);
    return true;
  case '!':
    // Two-character operators must be adjacent, so the next character is read without skipping
    // blanks and put back when it does not fit.
    n = qvpre_getChar();
    if (n == '=')
      pushOp(e, OP_NE);
    else {
      qvpre_unget(n);
      pushOp(e, OP_NOT);
    }
    return true;
  case '=':
    n = qvpre_getChar();
    if (n == '=')
      pushOp(e, OP_EQ);
    else {
      qvpre_unget(n);
      fail(e, 128);
    }
    return true;
  case '<':
    n = qvpre_getChar();
    if (n == '<')
      pushOp(e, OP_SHL);
    else if (n == '=')
      pushOp(e, OP_LE);
    else {
      qvpre_unget(n);
      pushOp(e, OP_LT);
    }
    return true;
  case '>':
    n = qvpre_getChar();
    if (n == '>')
      pushOp(e, OP_SHR);
    else if (n == '=')
      pushOp(e, OP_GE);
    else {
      qvpre_unget(n);
      pushOp(e, OP_GT);
    }
    return true;
  case '&':
    n = qvpre_getChar();
    if (n == '&')
      pushOp(e, OP_ANDAND);
    else {
      qvpre_unget(n);
      pushOp(e, OP_AND);
    }
    return true;
  case '|':
    n = qvpre_getChar();
    if (n == '|')
      pushOp(e, OP_OROR);
    else {
      qvpre_unget(n);
      pushOp(e, OP_OR);
    }
    return true;
  case '\\':
    fail(e, 129);
    return true;
  case '.':
    fail(e, 119);
    return true;
  }
  if (c >= 32 && c <= 126)
    fail(e, 124, (int)c);
  else if (c >= CH_STRINGIZE && c <= CH_ENDBLANK)
    fail(e, 1500);
  else
    fail(e, 125, (int)c);
  return true;
}

bool qvpre_evalIf(bool *failed) {
  Eval e;
  e.nval = 0;
  e.nop = 1;
  // The bottom entry gives curSkip a mark of 0 to start from.
  e.op[0] = {OP_NONE, 19, 0, 0};
  e.haveOperand = false;
  e.failed = false;
  bool saved = qvpre_inDirective;
  qvpre_inDirective = true;
  while (!e.failed && token(&e)) {
  }
  qvpre_inDirective = saved;
  // After a complete expression exactly one value must be left.
  if (e.failed || e.nval != 1) {
    if (!e.failed) fail(&e, 119);
    *failed = true;
    return false;
  }
  *failed = false;
  return e.val[0].v != 0;
}
