// The HTML page of the macro table. The page's markup goes out as markup;
// every text taken from the macros (names, values and the forms that show
// parameters and other codes) is written as text, so that a browser shows
// exactly the macro text.
#include "udf.h"

#include <string>

#include "html.h"
#include "outfile.h"
#include "pre.h"
#include "strcache.h"

namespace {

const char *g_name; // asked for, not yet open
bool g_open, g_table;

// Text for the writer: it escapes "<", ">" and quotes itself but keeps
// entities already present, so "&" is made an entity here.
const char *pageText(const std::string &s) {
  std::string r;
  for (char c : s)
    r += c == '&' ? std::string("&amp;") : std::string(1, c);
  return cache_string(r.c_str());
}

std::string macroName(const QvpreMacro *m) {
  std::string r;
  for (uint32_t i = 0; i < m->nameLen; i++)
    if (m->name[i] < 256) r += (char)m->name[i];
  return r;
}

std::string macroValue(const QvpreMacro *m) {
  std::string r;
  for (const pchar *p = m->text; *p; p++) {
    pchar c = *p;
    if (qvpre_isParam(c))
      r += cache_sprintf("<%d>", (int)(c - CH_PARAM));
    else if (c == CH_STRINGIZE)
      continue;
    else if (c == '\t' || c == '\n' || (c >= 32 && c <= 126))
      r += (char)c;
    else if (c < 32)
      r += cache_sprintf("<^%c>", (char)(c + 64));
    else
      r += cache_sprintf("<\\0%o>", (unsigned)c);
  }
  return r;
}

void rowOf(QvpreMacro *m) {
  qvpre_udfRow(m);
}

} // namespace

void qvpre_udfName(const char *file) {
  g_name = cache_string(file);
}

void qvpre_udfOpen(char **argv, int argc, const char *const *inputs, unsigned ninputs) {
  if (!g_name || g_open) return;
  const char *dir = cache_dirname(g_name), *base = cache_basename(g_name);
  for (const char *page : {g_name, cache_pathJoin(dir, cache_concat("main_", base)),
                           cache_pathJoin(dir, cache_concat("toc_", base))})
    outfile_checkInputs(page, inputs, ninputs);
  if (!HTML_open(g_name, cache_concat("QVPRE information for ", g_name), nullptr, "udf_styles.css"))
    return;
  g_open = true;
  HTML_useTOC(3);
  HTML_anchor("QVPRE");
  HTML_commandLine(argv, argc, "QVPRE");
}

void qvpre_udfStartTable(void) {
  if (!g_open || g_table) return;
  HTML_anchor("symbol_table");
  HTML_heading(2, "QVPRE symbol table");
  HTML_beginTable(3);
  HTML_row("<b>Macro name</b>");
  HTML_row("<b>Arguments</b>");
  HTML_row("<b>Value</b>");
  g_table = true;
  qvpre_forEachMacro(rowOf);
}

void qvpre_udfRow(const QvpreMacro *m) {
  if (!g_table) return;
  HTML_row("<code>%s</code>", pageText(macroName(m)));
  if (m->params == 0)
    HTML_row("empty");
  else if (m->params < 0)
    HTML_row("none");
  else
    HTML_row("%d", m->params);
  if (!m->text)
    HTML_row("<i>dynamic replacement</i>");
  else
    HTML_row("%s", pageText(macroValue(m)));
}

void qvpre_udfClose(void) {
  if (g_table) HTML_endTable();
  g_table = false;
  if (g_open) HTML_close();
  g_open = false;
}
