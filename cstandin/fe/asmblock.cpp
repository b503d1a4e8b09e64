// The line-keeping rewrites of the source: #asm blocks and "@ address"
// placement (see walk.h).
#include <cstring>

#include "alert.h"
#include "walk.h"

namespace {

// The directive name of a line "  #  name ...", or "".
std::string directive(const std::string &line, size_t &end) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return "";
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos) return "";
  size_t j = i;
  while (j < line.size() && (isalnum((unsigned char)line[j]) || line[j] == '_'))
    j++;
  // The offset just past the name lets fe_rewriteAsm keep what follows it: in "# endasm x" it is
  // 8, which leaves " x".
  end = j;
  return line.substr(i, j - i);
}

// True when clang can take the line as tokens: quotes paired and
// parentheses balanced.
bool tokenisable(const std::string &line) {
  int depth = 0;
  char quote = 0;
  for (size_t i = 0; i < line.size(); i++) {
    char c = line[i];
    // Parentheses inside quotes do not count, and a backslash hides the character after it, such
    // as an escaped quote.
    if (quote) {
      if (c == '\\')
        i++;
      else if (c == quote)
        quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(') {
      depth++;
    } else if (c == ')' && --depth < 0) {
      // A closing parenthesis too early is refused even if the total balances, as in ")(", because
      // it would close the wrapper's own.
      return false;
    }
  }
  // A comment mark would swallow the closing parentheses of the wrapper. It is looked for inside
  // quotes as well, which at worst makes the line be taken literally.
  return !quote && depth == 0 && line.find("/*") == std::string::npos &&
         line.find("//") == std::string::npos;
}

std::string cString(const std::string &s) {
  std::string r = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') r += '\\';
    r += c == '\t' ? ' ' : c;
  }
  return r + "\"";
}

} // namespace

// Two macros are needed: the outer one lets macros in the line expand before the inner one turns
// the result into a string.
std::vector<std::string> fe_asmPredefines() {
  // The line goes in parentheses (its commas stay inside one argument) and
  // comes out marked, for fe_asmLine to take the parentheses off.
  return {"__qv_asmtext(x)=\"\\001\" #x", "__qv_asmline(x)=__qv_asmtext(x)"};
}

// Each input line gives exactly one output line, so line numbers stay valid. Without "asm" in the
// text it returns false and leaves out untouched.
bool fe_rewriteAsm(const std::string &text, const std::string &file, std::string &out) {
  if (text.find("asm") == std::string::npos) return false;
  out.clear();
  out.reserve(text.size() + text.size() / 4);
  bool inAsm = false, changed = false;
  unsigned line = 0, openLine = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    size_t stop = nl == std::string::npos ? text.size() : nl;
    std::string l = text.substr(pos, stop - pos);
    bool cr = !l.empty() && l.back() == '\r';
    // The carriage return is taken off so that it does not end up inside the wrapper, and is put
    // back after the line.
    if (cr) l.pop_back();
    line++;
    size_t end = 0;
    std::string d = directive(l, end);
    // The #asm line becomes empty, and #endasm leaves whatever follows it. Other directives inside
    // a block pass unchanged, so conditionals there still work.
    if (d == "asm" && !inAsm) {
      inAsm = changed = true;
      openLine = line;
      l.clear();
    } else if (d == "endasm" && inAsm) {
      inAsm = false;
      l = l.substr(end);
    } else if (inAsm && d.empty()) {
      if (l.find_first_not_of(" \t") == std::string::npos) {
        // an empty line stays empty
      } else if (tokenisable(l)) {
        // "movf x,w" becomes __asm__(__qv_asmline((movf x,w))); and the inner parentheses keep the
        // comma from splitting the argument.
        l = "__asm__(__qv_asmline((" + l + ")));";
      } else {
        // The location is set for this one message and then cleared, so that later alerts do not
        // carry it.
        alert_setLocation(file.c_str(), &line, nullptr, nullptr);
        alert_typeText("0", "assembly line taken literally: it cannot be read as C tokens");
        alert_setLocation(nullptr, nullptr, nullptr, nullptr);
        l = "__asm__(" + cString(l) + ");";
      }
    }
    out += l;
    if (cr) out += '\r';
    if (nl != std::string::npos) out += '\n';
    pos = stop + 1;
  }
  if (inAsm) {
    // The block's opening line is reported, as the current one is merely the end of the file.
    alert_setLocation(file.c_str(), &openLine, nullptr, nullptr);
    alert_num(298); // fatal
  }
  return changed;
}

// Takes off the mark and the outer parentheses: "\001(nop)" gives "nop". Lines that were taken
// literally have no mark and come back unchanged.
std::string fe_asmLine(const std::string &text) {
  if (text.size() >= 3 && text[0] == '\001' && text[1] == '(' && text.back() == ')')
    return text.substr(2, text.size() - 3);
  return text;
}

// "int x @ 0x20;" becomes "int x __qvat( 0x20);". Without an "@" it returns false and leaves out
// untouched.
bool fe_rewriteAt(const std::string &text, std::string &out) {
  if (text.find('@') == std::string::npos) return false;
  out.clear();
  bool changed = false;
  size_t i = 0, n = text.size();
  while (i < n) {
    char c = text[i];
    // Comments, strings and character constants are copied as they are.
    if (c == '/' && i + 1 < n && (text[i + 1] == '*' || text[i + 1] == '/')) {
      size_t e = text[i + 1] == '*' ? text.find("*/", i + 2) : text.find('\n', i);
      // An unclosed comment runs to the end of the text. A line comment stops before its newline,
      // which the main loop then copies.
      e = e == std::string::npos ? n : (text[i + 1] == '*' ? e + 2 : e);
      out.append(text, i, e - i);
      i = e;
      continue;
    }
    if (c == '"' || c == '\'') {
      size_t e = i + 1;
      while (e < n && text[e] != c && text[e] != '\n')
        e += text[e] == '\\' ? 2 : 1;
      // Skipping a backslash pair can step past the end, so the position is limited to n.
      e = std::min(n, e + 1);
      out.append(text, i, e - i);
      i = e;
      continue;
    }
    if (c != '@') {
      out += c;
      i++;
      continue;
    }
    // "@ expr" up to ";", "," or "=" outside parentheses, or "{".
    size_t e = i + 1;
    int depth = 0;
    while (e < n) {
      char d = text[e];
      if (d == '(') depth++;
      // An unmatched closing parenthesis belongs to the surrounding code and ends the expression.
      if (d == ')' && --depth < 0) break;
      if (depth == 0 && (d == ';' || d == ',' || d == '=' || d == '{' || d == '\n')) break;
      e++;
    }
    out += "__qvat(" + text.substr(i + 1, e - i - 1) + ")";
    changed = true;
    // The character that ended the expression is not consumed, so the main loop still copies it.
    i = e;
  }
  return changed;
}

std::string fe_builtinDecls() {
  return "typedef unsigned char __qv_bit; void _nop(void); void _delay(unsigned long); void "
         "_delaywdt(unsigned long); "
         "void _delay3(unsigned char); void __builtin_software_breakpoint(void);\n#line 1\n";
}
