// References from the legacy dialect's in-line assembly.
#include "y18asm.h"
#include "reader.h"
#include "strcache.h"
#include "sym.h"
#include "vector.h"
#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// One slot of an open-addressed table. A null word ends a probe as "not found", so each keyword
// must sit on the probe path y18asm_keyword walks for it.
struct y18_keyword {
  const char *word; // lower case; null: an empty slot
  uint16_t number;
};
#include "y18kw.inc"

enum TokenKind { TK_END, TK_IDENT, TK_NUMBER, TK_KEYWORD, TK_COMMA, TK_COLON, TK_SEMI, TK_OTHER };

struct Token {
  TokenKind kind;
  int value;        // a keyword's number
  std::string text; // an identifier's or a number's text
};

// Instructions whose operand after the comma is a reference as well.
constexpr int KW_MOVFF = 11, KW_LFSR = 16;

struct Reference {
  const char *inlineName; // as the in-line assembly wrote it (interned)
  cg_symbol *sym;         // null while no symbol of that name exists
};
// Keyed by assembler name. It is static and outlives a scan, so later queries can resolve symbols
// that were still missing when the text was read.
std::unordered_map<std::string, Reference> &references() {
  static std::unordered_map<std::string, Reference> t;
  return t;
}

// The list ends with TK_END even for null text, which lets y18asm_scan loop without a size check.
std::vector<Token> tokens(const char *p) {
  std::vector<Token> out;
  while (p && *p) {
    unsigned char c = (unsigned char)*p;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      p++;
    } else if (c == ',' || c == ':' || c == ';') {
      out.push_back({c == ',' ? TK_COMMA : c == ':' ? TK_COLON : TK_SEMI, 0, ""});
      p++;
    } else if (isdigit(c)) {
      const char *q = p + 1;
      // Takes a radix letter into the number, so 0x1F is one token and its x1F never becomes an
      // identifier.
      if (*q && strchr("BXbx", *q)) q++;
      while (isxdigit((unsigned char)*q))
        q++;
      out.push_back({TK_NUMBER, 0, std::string(p, (size_t)(q - p))});
      p = q;
    } else if (isalpha(c) || c == '_') {
      const char *q = p;
      while (isalnum((unsigned char)*q) || *q == '_')
        q++;
      std::string w(p, (size_t)(q - p));
      int n = y18asm_keyword(w.c_str());
      out.push_back({n >= 0 ? TK_KEYWORD : TK_IDENT, n, w});
      p = q;
    } else {
      out.push_back({TK_OTHER, 0, ""});
      p++;
    }
  }
  out.push_back({TK_END, 0, ""});
  return out;
}

bool memoryOperand(int number) {
  return number > 0;
}

} // namespace

int y18asm_keyword(const char *word) {
  if (!word) return -1;
  std::string w = word;
  for (char &c : w)
    c = (char)tolower((unsigned char)c);
  // Cheap early exit: bit k of a character's mask rejects any word with that character at position
  // k, for the first eight positions.
  for (size_t k = 0; k < 8 && k < w.size(); k++)
    if (kY18Reject[(unsigned char)w[k] & 0x7F] & (1u << k)) return -1;
  uint16_t h = 0;
  // Sums wrap to 16 bits. For "a", 97 << 9 is 49664, which modulo 419 gives slot 222.
  for (unsigned char c : w)
    h = (uint16_t)((h >> 2) + (c << 9));
  uint32_t slot = h % 419, step = 1;
  for (int tries = 0; tries < 419; tries++) {
    const y18_keyword &e = kY18Keywords[slot];
    if (!e.word) return -1;
    if (w == e.word) return e.number;
    slot = (slot + step) % 419;
    // Steps grow 1, 3, 5, so a word starting at slot 222 next tries 223, 226 and 231.
    step += 2;
  }
  return -1;
}

Vector *y18asm_scan(const char *text) {
  Vector *out = vec_newDefault();
  std::vector<Token> t = tokens(text);
  int insn = 0;
  for (size_t i = 0; t[i].kind != TK_END; i++) {
    const Token &k = t[i];
    if (k.kind == TK_KEYWORD) {
      insn = k.value;
      if (!memoryOperand(insn)) break;
    } else if (k.kind == TK_IDENT && k.text != "main") {
      std::string cname = "_" + k.text;
      cg_symbol *sym = symLookup(cname.c_str());
      // The interned copy outlives cname, so both the returned vector and the map may hold it.
      const char *name = cache_string(sym ? symGetName(sym) : cname.c_str());
      auto it = references().find(name);
      // A known name keeps its first in-line spelling; only the symbol is refreshed.
      if (it != references().end())
        it->second.sym = sym;
      else
        references().emplace(name, Reference{cache_string(k.text.c_str()), sym});
      vec_add(out, (void *)name);
    } else if (k.kind == TK_COMMA) {
      // "movff foo,bar" goes on to yield a second reference, while for other instructions the
      // comma ends the scan. With no instruction yet, insn is 0 and a comma ends it too.
      if (insn != KW_MOVFF && insn != KW_LFSR) break;
    } else if (k.kind == TK_SEMI) {
      break;
    }
  }
  return out;
}

const char *y18asm_inlineName(const char *name) {
  if (!name) return nullptr;
  auto it = references().find(name);
  if (it == references().end()) return nullptr;
  Reference &r = it->second;
  // A found symbol is remembered; a failed lookup is tried again at the next query.
  if (!r.sym) r.sym = symLookup(name);
  return r.sym ? r.inlineName : nullptr;
}

namespace {
// One line per name referenced from assembly that has an in-line name:
// "global <inline>, <name>" or "<inline> equ <name>".
std::string lines(const char *heading, bool equates) {
  std::string s = heading;
  bool any = false;
  for (uint32_t i = 0; rd.asmNames && i < vec_size(rd.asmNames); i++) {
    const char *name = (const char *)vec_elementAt(rd.asmNames, i);
    const char *in = y18asm_inlineName(name);
    // Names never scanned, or still without a symbol, get no line.
    if (!in) continue;
    // For name "_count" written as "count", this gives "count equ _count" or "global count,
    // _count".
    s += equates ? std::string(in) + " equ " + name + "\n"
                 : std::string("global ") + in + ", " + name + "\n";
    any = true;
  }
  if (!any) s += ";; None.\n";
  return s;
}
} // namespace

std::string y18asm_forwardDecls(void) {
  return lines(";;\n;; Y18 inline assembly external references (forward declarations)\n;;\n",
               false);
}

std::string y18asm_tailEquates(void) {
  return lines(";;\n;; Y18 inline assembly external references\n;;\n", true);
}

void y18asm_reset(void) {
  // Drops the stored symbol pointers too, so none carries over into the next run.
  references().clear();
}
