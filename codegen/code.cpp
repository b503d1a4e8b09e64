// The assembly output stream.
#include "code.h"
#include <cstdarg>
#include <string>

namespace {
// Collects assembly text in line and writes it to the sink when a newline arrives. asm_printf
// passes its formatted text through asm_putc, so muting and the pending tab work alike for both.
FILE *sink;
const char *sinkName = "(standard output)";
bool muted;
void (*lineHook)(void);
std::string line; // the current line, newline included once it ends
bool tabPending;  // a template line is being started (asm_tabPending)

FILE *out() {
  return sink ? sink : stdout;
}

void writeLine() {
  if (lineHook) lineHook();
  if (fwrite(line.data(), 1, line.size(), out()) != line.size() || ferror(out()))
    alert_num(413, sinkName);
  line.clear();
}
} // namespace

void asm_setSink(FILE *s, const char *name) {
  sink = s;
  sinkName = s && name ? name : "(standard output)";
}
FILE *asm_sink(void) {
  return out();
}
void asm_setMuted(bool m) {
  muted = m;
}
bool asm_muted(void) {
  return muted;
}
void asm_setLineHook(void (*hook)(void)) {
  lineHook = hook;
}

void asm_putc(int c) {
  if (muted) return;
  // A carriage return stores a newline without ending the buffer, so several output lines leave in
  // one write with one hook call.
  if (c == '\r') {
    line += '\n';
    return;
  }
  // The request stays pending until a line starts with some other character.
  if (tabPending && line.empty() && c != '\t' && c != '\n' && c != ';') {
    line += '\t';
    tabPending = false;
  }
  line += (char)c;
  if (c == '\n') writeLine();
}

void asm_printf(const char *fmt, ...) {
  if (muted) return;
  va_list ap, ap2;
  va_start(ap, fmt);
  // The first vsnprintf uses up ap, so a retry for long text needs its own copy.
  va_copy(ap2, ap);
  char small[256];
  int n = vsnprintf(small, sizeof small, fmt, ap);
  va_end(ap);
  std::string text;
  if (n >= (int)sizeof small) {
    text.resize((size_t)n + 1);
    vsnprintf(text.data(), text.size(), fmt, ap2);
    text.resize((size_t)n);
  } else if (n > 0) {
    text.assign(small, (size_t)n);
  }
  va_end(ap2);
  for (char c : text)
    asm_putc((unsigned char)c);
}

void asm_tabPending(bool on) {
  tabPending = on;
}

bool asm_lineEmpty(void) {
  return muted || line.empty();
}

void asm_newline(void) {
  asm_putc('\n');
}

void asm_flush(void) {
  // Text in line that has no newline yet is not written here.
  if (fflush(out()) != 0 || ferror(out())) alert_num(413, sinkName);
}
