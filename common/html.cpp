// HTML report writer.
//
// Pages are written to temp files beside their targets and renamed into
// place when finished (HTML_useTOC for the frameset page, HTML_close for
// the others), so a run that dies half-way leaves the previous report.
#include "html.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "adt.h"
#include "alert.h"
#include "hash.h"
#include "outfile.h"
#include "strcache.h"
#include "vector.h"

// Turns printf-style calls into an HTML page, optionally with a frameset and a table of contents
// beside it. The html struct holds the state, so one page is written at a time: HTML_open or
// HTML_append comes first, HTML_useTOC may then split the page, and HTML_close ends it. Arguments
// formatted by text_vformat are escaped unless html_markup has registered their pointer. Headings
// and contents entries share labelCount, which ties an entry's link to its anchor.
struct HtmlTable {
  uint32_t columns;
  uint32_t cells; // cells written in the current row
};

static struct {
  // Null when no page could be opened or after it was closed; output is then dropped, so callers
  // need not test for it.
  FILE *page;
  OutFile *pageOut; // the page's temp file, null for an appended page
  FILE *toc;
  // The temp file behind toc; null when HTML_append opened an existing contents file directly.
  OutFile *tocOut;
  const char *tocPath;
  const char *tocName;
  // The file that contents links point into. It equals baseName until HTML_useTOC or HTML_append
  // moves the text to the "main_" file.
  const char *mainName;
  const char *baseName;
  const char *directory;
  // Number of the next contents anchor; HTML_append takes it up from the existing contents file.
  int labelCount;
  // Deepest heading level that is listed in the contents.
  int tocDepth;
  const char *stylesheet;
  const char *cls;
  // Set after HTML_putc wrote an entity without its semicolon. A space must then come before the
  // next text, or its letters would run into the entity name.
  bool separator;
  HtmlTable *curTable;
  // The enclosing tables while a nested one is open; created at the first nesting.
  Vector *tableStack;
  unsigned barHeight;
  HashTable *markup; // texts this module returned: links and images
} html;

// ---- text building ----------------------------------------------------

// A growable text buffer for the formatted pieces.
struct HtmlText {
  char *s;
  size_t len, cap;
};

// Keeps the buffer null-terminated, which is why one byte more than len + n is needed. With 100
// bytes held and 50 to add, 151 are needed and the capacity goes from 128 to 256. The old buffer
// is freed before s is copied, so s must not point into it.
static void text_add(HtmlText *t, const char *s, size_t n) {
  if (t->len + n + 1 > t->cap) {
    size_t cap = t->cap ? t->cap : 128;
    while (cap < t->len + n + 1)
      cap *= 2;
    char *b = (char *)xmalloc((uint32_t)cap);
    if (t->len) memcpy(b, t->s, t->len);
    free(t->s);
    t->s = b;
    t->cap = cap;
  }
  memcpy(t->s + t->len, s, n);
  t->len += n;
  t->s[t->len] = 0;
}

static void text_puts(HtmlText *t, const char *s) {
  text_add(t, s, strlen(s));
}

// Outside text goes into the page with the markup characters as
// entities, so it can neither open a tag nor end an attribute. An
// ampersand that already starts an entity ("&lt;", "&#60;", or the
// page's own "&nbsp") is kept, so text escaped once is not escaped again.
static size_t entity_length(const char *s, size_t n) {
  // s[0] is the ampersand. "&#60;" stops at i = 4 on the semicolon and gives 5; "&#;" has no digit
  // and gives 0. A hexadecimal form such as "&#x3c;" also gives 0, so its ampersand is escaped.
  size_t i = 1;
  if (i < n && s[i] == '#') {
    i++;
    while (i < n && s[i] >= '0' && s[i] <= '9')
      i++;
    return i > 2 && i < n && s[i] == ';' ? i + 1 : 0;
  }
  // Any run of letters closed by a semicolon is accepted; the name itself is not looked up.
  while (i < n && isalpha((unsigned char)s[i]))
    i++;
  if (i == 1) return 0;
  if (i < n && s[i] == ';') return i + 1;
  // The page's own entities are written without the semicolon.
  static const char *const own_entities[] = {"&nbsp", "&lsaquo", "&rsaquo"};
  // The whole run of letters must match, so "&nbsp" before a space is kept while "&nbspx" is not
  // taken for it.
  for (const char *own : own_entities)
    if (strlen(own) == i && strncmp(s, own, i) == 0) return i;
  return 0;
}

static void text_escaped(HtmlText *t, const char *s, size_t n) {
  for (size_t i = 0; i < n; i++) {
    switch (s[i]) {
    case '&': {
      size_t e = entity_length(s + i, n - i);
      if (e) {
        text_add(t, s + i, e);
        // The loop adds one more, so this lands just after the entity.
        i += e - 1;
      } else {
        text_puts(t, "&amp;");
      }
      break;
    }
    case '<':
      text_puts(t, "&lt;");
      break;
    case '>':
      text_puts(t, "&gt;");
      break;
    case '"':
      text_puts(t, "&quot;");
      break;
    case '\'':
      text_puts(t, "&#39;");
      break;
    default:
      text_add(t, s + i, 1);
    }
  }
}

// Link and image texts that this module made are markup already; as the
// argument of a later HTML_printf or HTML_row they go out unchanged.
static const char *html_markup(const char *s) {
  // Without functions the table keys on the address. Only the very pointer returned here counts as
  // markup; the same characters in another buffer are still escaped. Inserting a pointer again
  // changes nothing.
  if (!html.markup) html.markup = hash_new(101, nullptr, nullptr);
  hash_insert(html.markup, s, s);
  return s;
}

// Gives false before the first link or image is made, when there is no table yet.
static bool html_isMarkup(const char *s) {
  return html.markup && hash_haskey(html.markup, s);
}

// printf into t, with every string and character argument escaped. The
// format is the caller's markup and is copied as it stands; each
// conversion is formatted on its own with the matching argument type.
static void text_vformat(HtmlText *t, const char *fmt, va_list ap) {
  const char *p = fmt;
  while (*p) {
    const char *pct = strchr(p, '%');
    if (!pct) {
      text_puts(t, p);
      break;
    }
    text_add(t, p, (size_t)(pct - p));
    const char *q = pct + 1;
    // strchr also finds the terminating zero of its set, so the test of *q keeps the scan from
    // running past the end of the format.
    while (*q && strchr("-+ #0'", *q))
      q++;
    // Width and precision given as '*' are taken here, ahead of the value, because that is their
    // order in the argument list.
    int star[2], nstar = 0;
    if (*q == '*') {
      star[nstar++] = va_arg(ap, int);
      q++;
    } else
      while (*q >= '0' && *q <= '9')
        q++;
    if (*q == '.') {
      q++;
      if (*q == '*') {
        star[nstar++] = va_arg(ap, int);
        q++;
      } else
        while (*q >= '0' && *q <= '9')
          q++;
    }
    int lng = 0; // 1 l, 2 ll, 3 z, 4 j, 5 t, 6 L, -1 h, -2 hh
    if (q[0] == 'h' && q[1] == 'h')
      lng = -2, q += 2;
    else if (*q == 'h')
      lng = -1, q++;
    else if (q[0] == 'l' && q[1] == 'l')
      lng = 2, q += 2;
    else if (*q == 'l')
      lng = 1, q++;
    else if (*q == 'q')
      lng = 2, q++;
    else if (*q == 'z')
      lng = 3, q++;
    else if (*q == 'j')
      lng = 4, q++;
    else if (*q == 't')
      lng = 5, q++;
    else if (*q == 'L')
      lng = 6, q++;
    char conv = *q;
    // The format ended inside a conversion. The rest is copied as text, and the loop must stop
    // before q steps past the terminator.
    if (!conv) {
      text_puts(t, pct);
      break;
    }
    q++;
    // The conversion alone, as its own format.
    char cfmt[32];
    // The slice runs from the percent sign through the conversion letter, so flags, width and
    // length modifier reach snprintf as written.
    size_t sl = (size_t)(q - pct);
    if (sl >= sizeof cfmt) sl = sizeof cfmt - 1;
    memcpy(cfmt, pct, sl);
    cfmt[sl] = 0;
    char piece[512];
    int n = 0;
    bool escape = false;
    const char *str = nullptr;
// Just one branch of the conditional runs, so the va_arg in v is evaluated once although it
// appears three times.
#define FMT1(v)                                                                                    \
  (nstar == 0   ? snprintf(piece, sizeof piece, cfmt, v)                                           \
   : nstar == 1 ? snprintf(piece, sizeof piece, cfmt, star[0], v)                                  \
                : snprintf(piece, sizeof piece, cfmt, star[0], star[1], v))
    switch (conv) {
    case '%':
      piece[0] = '%';
      piece[1] = 0;
      n = 1;
      break;
    case 'd':
    case 'i':
      if (lng == 2)
        n = FMT1(va_arg(ap, long long));
      else if (lng == 1)
        n = FMT1(va_arg(ap, long));
      else if (lng == 3)
        n = FMT1(va_arg(ap, ssize_t));
      else if (lng == 4)
        n = FMT1(va_arg(ap, intmax_t));
      else if (lng == 5)
        n = FMT1(va_arg(ap, ptrdiff_t));
      else
        n = FMT1(va_arg(ap, int));
      break;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
      if (lng == 2)
        n = FMT1(va_arg(ap, unsigned long long));
      else if (lng == 1)
        n = FMT1(va_arg(ap, unsigned long));
      else if (lng == 3)
        n = FMT1(va_arg(ap, size_t));
      else if (lng == 4)
        n = FMT1(va_arg(ap, uintmax_t));
      else if (lng == 5)
        n = FMT1(va_arg(ap, ptrdiff_t));
      else
        n = FMT1(va_arg(ap, unsigned));
      break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      if (lng == 6)
        n = FMT1(va_arg(ap, long double));
      else
        n = FMT1(va_arg(ap, double));
      break;
    // Escaped as well, since a single '<' would be enough to open a tag.
    case 'c':
      n = FMT1(va_arg(ap, int));
      escape = true;
      break;
    case 'p':
      n = FMT1(va_arg(ap, void *));
      break;
    // Takes no argument from the list; the text comes from errno.
    case 'm':
      n = snprintf(piece, sizeof piece, "%s", strerror(errno));
      escape = true;
      break;
    case 's': {
      // A string may be longer than the piece buffer: format it through
      // a buffer of its own size.
      str = va_arg(ap, const char *);
      if (!str) str = "(null)";
      // Asked of the original pointer, because the formatted copy below has an address of its own.
      bool raw = html_isMarkup(str);
      // The first pass only measures. Width and precision apply to the plain text and escaping
      // comes after, so "%5s" with "<a" gives three spaces and then "&lt;a".
      int need = nstar == 0   ? snprintf(nullptr, 0, cfmt, str)
                 : nstar == 1 ? snprintf(nullptr, 0, cfmt, star[0], str)
                              : snprintf(nullptr, 0, cfmt, star[0], star[1], str);
      if (need < 0) need = 0;
      char *b = (char *)xmalloc((uint32_t)need + 1);
      if (nstar == 0)
        snprintf(b, (size_t)need + 1, cfmt, str);
      else if (nstar == 1)
        snprintf(b, (size_t)need + 1, cfmt, star[0], str);
      else
        snprintf(b, (size_t)need + 1, cfmt, star[0], star[1], str);
      if (raw)
        text_add(t, b, (size_t)need);
      else
        text_escaped(t, b, (size_t)need);
      free(b);
      p = q;
      continue;
    }
    // The argument is still taken, so that later conversions get the right ones.
    case 'n':
      // Writing through an argument pointer has no place in a report.
      (void)va_arg(ap, void *);
      n = 0;
      break;
    // An unknown conversion is copied as it stands and takes no argument.
    default:
      text_add(t, pct, (size_t)(q - pct));
      p = q;
      continue;
    }
#undef FMT1
    if (n < 0) n = 0;
    // snprintf returns the full length even when it cut the text; what the buffer holds is at most
    // 511 characters.
    if ((size_t)n >= sizeof piece) n = (int)sizeof piece - 1;
    if (escape)
      text_escaped(t, piece, (size_t)n);
    else
      text_add(t, piece, (size_t)n);
    p = q;
  }
  // An empty format adds nothing, yet callers hand t->s straight to functions that need a string.
  if (!t->s) text_add(t, "", 0);
}

static const char *text_format(HtmlText *t, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));
static const char *text_format(HtmlText *t, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  // Starts over but keeps the buffer, so one HtmlText can serve several calls. The result points
  // into t and is valid until t is changed or freed.
  t->len = 0;
  text_vformat(t, fmt, ap);
  va_end(ap);
  return t->s;
}

// s with the markup characters as entities, interned. Entities already
// in s are kept, so headings may carry their own "&lt;" and the like.
static const char *html_escapedText(const char *s) {
  HtmlText t = {};
  text_escaped(&t, s ? s : "", s ? strlen(s) : 0);
  // Empty input leaves the buffer unallocated, and cache_string needs a string.
  if (!t.s) text_add(&t, "", 0);
  const char *r = cache_string(t.s);
  free(t.s);
  return r;
}

// ---- output -------------------------------------------------------------

static void html_write(const char *s) {
  if (html.page) fputs(s, html.page);
}

static const char *html_class(void) {
  return html.cls ? html.cls : "";
}

static void html_vprintf(const char *fmt, va_list ap) {
  // Ends a pending entity with a space. A format that starts with a conversion goes out without
  // it.
  if (html.separator && fmt[0] != '%') html_write(" ");
  HtmlText t = {};
  text_vformat(&t, fmt, ap);
  html_write(t.s);
  free(t.s);
}

void HTML_printf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  html_vprintf(fmt, ap);
  va_end(ap);
}

// With no directory the name stands alone: a slash in front would turn "r.html" into a path from
// the root.
static const char *html_join(const char *dir, const char *name) {
  return dir && *dir ? cache_sprintf("%s/%s", dir, name) : cache_string(name);
}

// Starts the labels again at 0 and writes the page head. Title, subtitle and stylesheet are
// escaped as arguments of text_format. Returns null, after an alert, when the file cannot be
// opened.
FILE *HTML_open(const char *path, const char *title, const char *subtitle, const char *stylesheet) {
  html.labelCount = 0;
  html.directory = cache_dirname(path);
  html.baseName = cache_basename(path);
  html.mainName = html.baseName;
  html.stylesheet = stylesheet ? cache_string(stylesheet) : nullptr;
  html.pageOut = outfile_open(path, "w");
  if (!html.pageOut) {
    alert_typeText("F", "Could not open file %s", path);
    return nullptr;
  }
  html.page = html.pageOut->fp;
  html_write("<HTML>\n<HEAD>\n");
  if (title) {
    HtmlText t = {};
    html_write(text_format(&t, "<TITLE>%s%s</TITLE>\n", title, subtitle ? subtitle : ""));
    free(t.s);
  }
  if (html.stylesheet) {
    HtmlText t = {};
    html_write(
        text_format(&t, "<LINK rel=stylesheet href=\"%s\" type=\"text/css\">\n", html.stylesheet));
    free(t.s);
  }
  html_write("</HEAD>\n<BODY>\n");
  return html.page;
}

// Reads the label count from the first line "<!-- labelCnt:NNN: -->".
static int html_readLabelCount(FILE *toc) {
  char line[50];
  if (!fgets(line, sizeof line, toc)) return 0;
  char *f = strchr(line, ':');
  // atoi skips leading blanks and stops at the second colon, so both "012:" and " 12:" give 12. A
  // line without a colon gives 0.
  return f ? atoi(f + 1) : 0;
}

// Goes on with the "main_" and "toc_" files of an earlier run. The page is extended in place, so
// pageOut stays null and HTML_close uses plain fclose. Opening the contents with "r+" requires
// that the file exists; without it the page is still written, but no entries are.
FILE *HTML_append(const char *path) {
  html.directory = cache_dirname(path);
  html.baseName = cache_basename(path);
  html.mainName = cache_sprintf("main_%s", html.baseName);
  html.tocName = cache_sprintf("toc_%s", html.baseName);
  const char *mainPath = html_join(html.directory, html.mainName);
  html.tocPath = html_join(html.directory, html.tocName);
  html.pageOut = nullptr;
  html.page = fopen(mainPath, "a");
  if (!html.page) alert_typeText("0", "Could not open file %s", mainPath);
  html.tocOut = nullptr;
  html.toc = fopen(html.tocPath, "r+");
  if (!html.toc) {
    alert_typeText("0", "Could not open file %s", html.tocPath);
  } else {
    html.labelCount = html_readLabelCount(html.toc);
    // New entries belong after the old ones, and a stream in update mode needs a seek between
    // reading and writing.
    fseek(html.toc, 0, SEEK_END);
  }
  return html.page;
}

// Writes the table of contents' final form: its first line with the
// label count, then everything after that line. The count takes as many
// digits as it needs, so a large count never runs into the text after it.
static void html_finishToc(void) {
  // The stream was last written to. It must be flushed and repositioned before it can be read.
  fflush(html.toc);
  fseek(html.toc, 0, SEEK_SET);
  int c;
  // Passes over the old first line, which is replaced by one with the final count.
  while ((c = getc(html.toc)) != EOF && c != '\n') {
  }
  OutFile *out = outfile_open(html.tocPath, "w");
  if (!out) {
    alert_typeText("0", "Could not open file %s", html.tocPath);
  } else {
    // A count of 7 is padded to "  7" and 1234 takes four digits; html_readLabelCount accepts
    // both.
    fprintf(out->fp, "<!-- labelCnt:%3d: -->\n", html.labelCount);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, html.toc)) > 0)
      fwrite(buf, 1, n, out->fp);
    if (!outfile_commit(out)) alert_typeText("0", "Could not open file %s", html.tocPath);
  }
  // By now the text was copied to the new file, so the working temp file made by HTML_useTOC is
  // dropped. A stream from HTML_append has no OutFile and is simply closed.
  if (html.tocOut)
    outfile_abandon(html.tocOut);
  else
    fclose(html.toc);
  html.toc = nullptr;
  html.tocOut = nullptr;
}

void HTML_close(void) {
  html_write("</BODY>\n</HTML>\n");
  if (html.pageOut) {
    // Interned beforehand, so that the alert need not read the OutFile after it has been
    // committed.
    const char *path = cache_string(html.pageOut->path);
    if (!outfile_commit(html.pageOut)) alert_typeText("0", "Could not open file %s", path);
  } else if (html.page) {
    fclose(html.page);
  }
  html.page = nullptr;
  html.pageOut = nullptr;
  // Comes last because labelCount must be final when the first line is written.
  if (html.toc) html_finishToc();
}

void HTML_setClass(const char *cls) {
  html.cls = cls ? cache_string(cls) : nullptr;
}
void HTML_clearClass(void) {
  html.cls = nullptr;
}

void HTML_br(void) {
  html_write("<br>\n");
}

// Writes one character of running text. A space followed by 'a' gives "&nbsp a": the space after
// the entity comes from the separator flag when the next character arrives. Angle brackets become
// single angle quotes, not "&lt;" and "&gt;".
void HTML_putc(int c) {
  switch (c) {
  case ' ':
    html_write("&nbsp");
    html.separator = true;
    break;
  case '<':
    html_write("&lsaquo ");
    html.separator = true;
    break;
  case '>':
    html_write("&rsaquo ");
    html.separator = true;
    break;
  case '\n':
    html_write("<BR>\n");
    break;
  case '&':
  case '"':
  case '\'':
    // These would start an entity or end an attribute of their own.
    if (html.separator) html_write(" ");
    html_write(c == '&' ? "&amp;" : c == '"' ? "&quot;" : "&#39;");
    html.separator = false;
    break;
  default: {
    if (html.separator) html_write(" ");
    char s[2] = {(char)c, 0};
    html_write(s);
    html.separator = false;
  }
  }
}

// Turns the page opened so far into the frameset and continues in a new file. For "r.html" the
// contents go to "toc_r.html" and the text to "main_r.html". Whatever was written before the call
// stays in the frameset page, so it belongs right after HTML_open.
void HTML_useTOC(int depth) {
  const char *main_filename = html.mainName;
  ADT_ASSERT(main_filename);
  // Set before the early return, so that a page from HTML_append, whose contents file is already
  // open, gets its depth too.
  html.tocDepth = depth;
  if (html.toc) return;
  html.tocName = cache_sprintf("toc_%s", html.baseName);
  html.tocPath = html_join(html.directory, html.tocName);
  html.tocOut = outfile_open(html.tocPath, "w+");
  if (!html.tocOut) {
    alert_typeText("0", "Could not open file %s", html.tocPath);
    return;
  }
  html.toc = html.tocOut->fp;
  fputs("<!-- labelCnt:000: -->\n<i>Table of Contents</i><br>\n", html.toc);
  // From here on contents links lead to the new file, since HTML_tocEntry reads mainName.
  html.mainName = cache_sprintf("main_%s", html.baseName);
  // The doubled percent signs come out single, because HTML_printf formats its text.
  HTML_printf("<frameset rows=\"15%%,85%%\">");
  HTML_printf("<frame name =\"toc\" src=\"%s\" />", html.tocName);
  HTML_printf("<frame name =\"main\" src=\"%s\" />", html.mainName);
  HTML_printf("</frameset>");
  html_write("</HTML>\n");
  if (html.pageOut && !outfile_commit(html.pageOut))
    alert_typeText("0", "Could not open file %s", html_join(html.directory, html.baseName));
  html.pageOut = nullptr;
  // If the new page cannot be opened, later output is dropped instead of going to the finished
  // stream.
  html.page = nullptr;
  const char *mainPath = html_join(html.directory, html.mainName);
  html.pageOut = outfile_open(mainPath, "w");
  if (!html.pageOut) {
    alert_typeText("0", "Could not open file %s", mainPath);
    return;
  }
  html.page = html.pageOut->fp;
  html_write("<HTML>\n<HEAD>\n");
  if (html.stylesheet) {
    HtmlText t = {};
    html_write(
        text_format(&t, "<LINK rel=stylesheet href=\"%s\" type=\"text/css\">\n", html.stylesheet));
    free(t.s);
  }
  html_write("</HEAD>\n<BODY>\n");
}

// Level 1 gives two plain spaces; each further level puts one more "&nbsp" between them.
static void html_indentTo(FILE *fp, int n) {
  fputc(' ', fp);
  for (int i = 1; i < n; i++)
    fputs("&nbsp", fp);
  fputc(' ', fp);
}

// text is taken as markup, so the caller escapes it first. The link uses the current label, which
// means the matching anchor must be written before this call.
void HTML_tocEntry(int level, const char *text) {
  if (html.toc) {
    html_indentTo(html.toc, level);
    const char *href = cache_sprintf("%s#%d", html.mainName, html.labelCount);
    fprintf(html.toc, "%s<br>\n", HTML_linkText(href, "target=\"main\"", text));
  }
  html.separator = false;
  // Advances even when there is no contents file.
  html.labelCount++;
}

void HTML_anchor(const char *name) {
  HtmlText t = {};
  html_write(text_format(&t, "<a name=\"%s\">", name));
  free(t.s);
  html.separator = false;
}

static bool html_inToc(int level) {
  return html.toc && level <= html.tocDepth;
}

// Heading texts are made from names the program read (chips, registers,
// functions), so they are escaped like any other outside text.
void HTML_heading(int level, const char *text) {
  // Done once for both uses: the fprintf below and HTML_linkText each write the text as it stands.
  text = html_escapedText(text);
  bool toc = html_inToc(level);
  // The anchor takes the number before HTML_tocEntry advances it. Starting from 0, the third
  // listed heading is anchored as "2" and its entry links to "#2".
  if (toc) HTML_anchor(cache_sprintf("%d", html.labelCount));
  if (html.page)
    fprintf(html.page, "<h%d class=\"%s\">%s</h%d>\n", level, html_class(), text, level);
  if (toc) HTML_tocEntry(level, text);
}

// ---- tables -------------------------------------------------------------

void HTML_beginTable(unsigned columns) {
  if (html.curTable) {
    if (!html.tableStack) html.tableStack = vec_newDefault();
    // The outer table waits on the stack with its cell count, so its row continues when the inner
    // one ends.
    vec_add(html.tableStack, html.curTable);
  }
  // cells is not set here; it relies on zeroed memory from xmalloc, and 0 makes the first HTML_row
  // open a row.
  html.curTable = (HtmlTable *)xmalloc(sizeof(HtmlTable));
  html.curTable->columns = columns;
  if (html.page) fprintf(html.page, "<table class=\"%s\">\n", html_class());
}

// Each call starts one cell and leaves it open, so further output or a nested table can go inside;
// the next call or HTML_endTable closes it. With two columns, the third call finds cells at 2,
// ends the row and starts another. A table must be open.
void HTML_row(const char *fmt, ...) {
  HtmlTable *curTable = html.curTable;
  ADT_ASSERT(curTable);
  HtmlTable *tb = curTable;
  html.separator = false;
  bool newRow = tb->cells == 0;
  if (tb->cells >= tb->columns) {
    html_write("</td></tr>\n");
    tb->cells = 0;
    newRow = true;
  } else if (tb->cells > 0) {
    html_write("</td>");
  }
  if (newRow) html_write("<tr>");
  html_write("<td>");
  va_list ap;
  va_start(ap, fmt);
  HtmlText t = {};
  text_vformat(&t, fmt, ap);
  va_end(ap);
  html_write(t.s);
  free(t.s);
  tb->cells++;
}

void HTML_endTable(void) {
  HtmlTable *curTable = html.curTable;
  ADT_ASSERT(curTable);
  free(html.curTable);
  html.curTable = html.tableStack ? (HtmlTable *)vec_pop(html.tableStack) : nullptr;
  html_write("</td>");
  html_write("</table>\n");
}

void HTML_barBegin(const char *, int widthPercent, unsigned height) {
  // Kept for HTML_barCell, which writes the height into every cell of the bar.
  html.barHeight = height;
  if (html.page)
    fprintf(html.page, "<table border=\"0\" cellspacing=\"0\" width=\"%d%%\">\n<tr>\n",
            widthPercent);
}

void HTML_barEnd(void) {
  html_write("</tr>\n</table>\n");
}

// colour is escaped as an argument. The width is written with six decimals, so 12.5 becomes
// "12.500000%".
void HTML_barCell(const char *colour, double widthPercent) {
  HtmlText t = {};
  html_write(text_format(&t, "<td bgcolor=\"%s\" width=\"%f%%\" height=\"%d\"></td>\n", colour,
                         widthPercent, (int)html.barHeight));
  free(t.s);
}

// ---- indentation, links and images ---------------------------------------

char *HTML_indentText(int n) {
  // Two spaces plus five bytes for each "&nbsp": n = 3 gives 12. For n of 1 or less only the two
  // spaces remain.
  size_t len = 2 + (n > 1 ? (size_t)(n - 1) * 5 : 0);
  char *s = (char *)xmalloc((uint32_t)len + 1);
  char *p = s;
  *p++ = ' ';
  for (int i = 1; i < n; i++, p += 5)
    memcpy(p, "&nbsp", 5);
  *p++ = ' ';
  *p = 0;
  // A fresh buffer, not interned, that belongs to the caller. Passed to HTML_printf it comes
  // through unchanged, because text_escaped keeps "&nbsp".
  return s;
}

// Unlike HTML_indentText, this writes a leading space only when an entity is pending.
void HTML_indent(int n) {
  if (html.separator) html_write(" ");
  for (int i = 1; i < n; i++)
    html_write("&nbsp");
  html_write(" ");
  html.separator = false;
}

// A text built with the arguments escaped, interned.
static const char *html_text(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
static const char *html_text(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  HtmlText t = {};
  text_vformat(&t, fmt, ap);
  va_end(ap);
  const char *s = cache_string(t.s);
  free(t.s);
  return s;
}

// Link and image texts: the class, target and file names are values and
// are escaped; the extra attributes and the link text are markup.
const char *HTML_linkText(const char *href, const char *attributes, const char *text) {
  html.separator = false;
  const char *a = html_text("<a class=\"%s\" HREF=\"%s\"", html_class(), href ? href : "");
  // Joined with cache_sprintf, which does not escape, because text may hold markup such as an
  // image. Registering the result lets it pass through a later "%s" unchanged.
  return html_markup(
      cache_sprintf("%s%s>%s</A>", a, attributes ? attributes : "", text ? text : ""));
}

void HTML_link(const char *href, const char *attributes, const char *text) {
  const char *s = HTML_linkText(href, attributes, text);
  html_write(s);
  html_write("\n");
}

const char *HTML_linkNewWindow(const char *href, const char *text) {
  html.separator = false;
  const char *a =
      html_text("<a class=\"%s\" HREF=\"%s\" target=\"_blank\">", html_class(), href ? href : "");
  return html_markup(cache_sprintf("%s%s</A>", a, text ? text : ""));
}

void HTML_writeLinkNewWindow(const char *href, const char *text) {
  html_write(HTML_linkNewWindow(href, text));
  html_write("\n");
  html.separator = false;
}

// The returned tag can be used as a "%s" argument of HTML_row: html_markup has registered it, so
// it is written as a tag and not as visible text.
const char *HTML_image(const char *file) {
  return html_markup(html_text("<img class=\"%s\" src=\"file://%s\" border = \"0\">", html_class(),
                               file ? file : ""));
}

const char *HTML_imageTitle(const char *file, const char *title) {
  return html_markup(html_text("<img class=\"%s\" src=\"file://%s\" title=\"%s\" border = \"0\">",
                               html_class(), file ? file : "", title ? title : ""));
}

void HTML_writeImage(const char *file) {
  html_write(HTML_image(file));
  html.separator = false;
}

void HTML_writeImageTitle(const char *file, const char *title) {
  html_write(HTML_imageTitle(file, title));
  html.separator = false;
}

void HTML_commandLine(char **argv, int argc, const char *program) {
  HTML_anchor("CLA");
  // The same test as html_inToc(2), the level this heading is written at.
  bool toc = html.toc && html.tocDepth > 1;
  if (toc) HTML_anchor(cache_sprintf("%d", html.labelCount));
  // html_text escapes the program name, so the heading can go unchanged to both fprintf and
  // HTML_tocEntry.
  const char *heading = html_text("Command Line Arguments for %s", program ? program : "");
  if (html.page) fprintf(html.page, "<h%d class=\"%s\">%s</h%d>\n", 2, html_class(), heading, 2);
  if (toc) HTML_tocEntry(2, heading);
  // Ends at argc or at a null entry, whichever comes first; a null argv lists nothing.
  for (int i = 0; i < argc && argv && argv[i]; i++) {
    HtmlText t = {};
    html_write(text_format(&t, "<code>%s</code><br>\n", argv[i]));
    free(t.s);
  }
}
