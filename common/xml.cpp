// XML tree, writer and reader.
//
// The writer indents two blanks per level and escapes names, values and
// text. The reader accepts what the writer produces plus comments and the
// five named entities; anything else it refuses as a whole, so a caller
// never sees a partly built tree.
#include "xml.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "alert.h"

// Builds XML trees in memory, writes them to a stream and reads them back. Elements and attributes
// own copies of their strings. The writer recurses through the tree and stops at the first failed
// write. In the reader, characters climb from xml_raw through xml_next, which drops comments, to
// xml_take, which decodes entities; uxml_parseElement and xml_parseContent call each other for
// nested elements and share one token buffer. The first fault is kept in a static buffer that
// uxml_read clears, so its text must be used before the next read.
static char *xml_copy(const char *s) {
  return xstrdup(s ? s : "");
}

// ---- tree -------------------------------------------------------------

XmlElement *uxml_newElement(const char *name) {
  XmlElement *e = (XmlElement *)xmalloc(sizeof *e);
  e->name = xml_copy(name);
  e->text = xml_copy("");
  e->children = vec_newDefault();
  e->attributes = vec_newDefault();
  return e;
}

// The old name is freed before the new one is copied, so name must not point at the element's
// current name. Null is stored as an empty string. The other string setters work the same way.
void uxml_setName(XmlElement *e, const char *name) {
  free(e->name);
  e->name = xml_copy(name);
}

void uxml_setText(XmlElement *e, const char *text) {
  free(e->text);
  e->text = xml_copy(text);
}

const char *uxml_getName(const XmlElement *e) {
  return e->name;
}
const char *uxml_getText(const XmlElement *e) {
  return e->text;
}

// Stores the pointer only. A child may sit in one list at most, since uxml_freeTree would
// otherwise reach it twice.
void uxml_addChild(XmlElement *e, XmlElement *child) {
  vec_add(e->children, child);
}
void uxml_removeChild(XmlElement *e, XmlElement *child) {
  vec_remove(e->children, child);
}
void uxml_addAttr(XmlElement *e, XmlAttribute *a) {
  vec_add(e->attributes, a);
}
void uxml_removeAttr(XmlElement *e, XmlAttribute *a) {
  vec_remove(e->attributes, a);
}

// The caller gets its own vector, to be destroyed by the caller, and can change the tree while
// walking it; the elements in it are still the tree's.
Vector *uxml_children(const XmlElement *e) {
  return vec_copy(e->children);
}
Vector *uxml_attributes(const XmlElement *e) {
  return vec_copy(e->attributes);
}

// The list is emptied first, so items must be a different vector. Elements dropped from the list
// are not freed, and null items leave it empty.
static void xml_setList(Vector *list, Vector *items) {
  vec_removeAll(list);
  for (uint32_t i = 0; i < vec_size(items); i++)
    vec_add(list, vec_elementAt(items, i));
}

void uxml_setChildren(XmlElement *e, Vector *children) {
  xml_setList(e->children, children);
}
void uxml_setAttributes(XmlElement *e, Vector *attributes) {
  xml_setList(e->attributes, attributes);
}

XmlAttribute *uxml_findAttr(const XmlElement *e, const char *name) {
  for (uint32_t i = 0; i < vec_size(e->attributes); i++) {
    XmlAttribute *a = (XmlAttribute *)vec_elementAt(e->attributes, i);
    if (strcmp(a->name, name) == 0) return a;
  }
  return nullptr;
}

XmlElement *uxml_findChild(const XmlElement *e, const char *name) {
  for (uint32_t i = 0; i < vec_size(e->children); i++) {
    XmlElement *c = (XmlElement *)vec_elementAt(e->children, i);
    if (strcmp(c->name, name) == 0) return c;
  }
  return nullptr;
}

XmlAttribute *uxml_newAttr(const char *name) {
  XmlAttribute *a = (XmlAttribute *)xmalloc(sizeof *a);
  a->name = xml_copy(name);
  a->value = xml_copy("");
  return a;
}

void uxml_setAttrName(XmlAttribute *a, const char *name) {
  free(a->name);
  a->name = xml_copy(name);
}

void uxml_setAttrValue(XmlAttribute *a, const char *value) {
  free(a->value);
  a->value = xml_copy(value);
}

const char *uxml_getAttrName(const XmlAttribute *a) {
  return a->name;
}
const char *uxml_getAttrValue(const XmlAttribute *a) {
  return a->value;
}

void uxml_freeAttr(XmlAttribute *a) {
  if (!a) return;
  free(a->name);
  free(a->value);
  free(a);
}

// The attributes belong to their element; children do not.
void uxml_freeElement(XmlElement *e) {
  if (!e) return;
  for (uint32_t i = 0; i < vec_size(e->attributes); i++)
    uxml_freeAttr((XmlAttribute *)vec_elementAt(e->attributes, i));
  vec_destroy(e->attributes);
  vec_destroy(e->children);
  free(e->name);
  free(e->text);
  free(e);
}

void uxml_freeTree(XmlElement *e) {
  if (!e) return;
  // Children go before their element, because uxml_freeElement destroys the list that leads to
  // them.
  for (uint32_t i = 0; i < vec_size(e->children); i++)
    uxml_freeTree((XmlElement *)vec_elementAt(e->children, i));
  uxml_freeElement(e);
}

// ---- writer -----------------------------------------------------------

static bool xml_put(FILE *fp, const char *s) {
  return fputs(s, fp) >= 0;
}

// Apostrophes stay as they are, because attribute values are written between double quotes.
static bool uxml_writeEscaped(FILE *fp, const char *s) {
  for (; *s; s++) {
    const char *rep = nullptr;
    switch (*s) {
    case '&':
      rep = "&amp;";
      break;
    case '<':
      rep = "&lt;";
      break;
    case '>':
      rep = "&gt;";
      break;
    case '"':
      rep = "&quot;";
      break;
    }
    if (rep ? !xml_put(fp, rep) : putc(*s, fp) == EOF) return false;
  }
  return true;
}

static bool xml_indent(FILE *fp, int depth) {
  for (int i = 0; i < 2 * depth; i++)
    if (putc(' ', fp) == EOF) return false;
  return true;
}

static bool uxml_writeElement(const XmlElement *e, FILE *fp, int depth) {
  if (!xml_indent(fp, depth) || !xml_put(fp, "<") || !uxml_writeEscaped(fp, e->name)) return false;
  uint32_t nattr = vec_size(e->attributes), nchild = vec_size(e->children);
  for (uint32_t i = 0; i < nattr; i++) {
    XmlAttribute *a = (XmlAttribute *)vec_elementAt(e->attributes, i);
    if (!xml_put(fp, " ") || !uxml_writeEscaped(fp, a->name) || !xml_put(fp, "=\"") ||
        !uxml_writeEscaped(fp, a->value) || !xml_put(fp, "\""))
      return false;
  }
  if (nchild == 0 && e->text[0] == 0) return xml_put(fp, "/>\n");
  if (!xml_put(fp, ">") || !uxml_writeEscaped(fp, e->text)) return false;
  // The root and elements with attributes get a line break after their text; an element below the
  // root without attributes and children closes right behind it. The reader trims text at both
  // ends, which removes the breaks and indents added here.
  if ((depth == 0 || nattr > 0) && !xml_put(fp, "\n")) return false;
  for (uint32_t i = 0; i < nchild; i++)
    if (!uxml_writeElement((XmlElement *)vec_elementAt(e->children, i), fp, depth + 1))
      return false;
  if (nattr > 0 && !xml_indent(fp, depth)) return false;
  return xml_put(fp, "</") && uxml_writeEscaped(fp, e->name) && xml_put(fp, ">\n");
}

int uxml_write(const XmlElement *root, FILE *fp) {
  if (!root || !fp) return 0;
  if (!xml_put(fp, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")) return 0;
  return uxml_writeElement(root, fp, 0) ? 1 : 0;
}

// ---- reader -----------------------------------------------------------

// Reader state: the stream, a few characters pushed back (enough to look
// for "<!--"), the line for diagnostics, and the token being collected.
struct XmlReader {
  FILE *fp;
  // Four are needed: xml_next can push back three characters while it returns an opening bracket,
  // which xml_parseContent may then push back as well.
  int back[4];
  int nback;
  unsigned line;
  bool entity; // the last character taken came from an entity
  char *tok;
  size_t toklen, tokcap;
};

static char xml_errbuf[160];

const char *uxml_error(void) {
  return xml_errbuf;
}

static bool xml_fail(XmlReader *r, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
static bool xml_fail(XmlReader *r, const char *fmt, ...) {
  if (xml_errbuf[0]) return false; // keep the first fault
  int n = snprintf(xml_errbuf, sizeof xml_errbuf, "line %u: ", r->line);
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(xml_errbuf + n, sizeof xml_errbuf - (size_t)n, fmt, ap);
  va_end(ap);
  return false;
}

static int xml_raw(XmlReader *r) {
  int c = r->nback ? r->back[--r->nback] : getc(r->fp);
  if (c == '\n') r->line++;
  return c;
}

static void xml_unraw(XmlReader *r, int c) {
  if (c == EOF) return;
  if (c == '\n') r->line--;
  r->back[r->nback++] = c;
}

// The next character with comments removed; EOF at the end of input.
// An unterminated comment is the end of input.
static int xml_next(XmlReader *r) {
  for (;;) {
    int c = xml_raw(r);
    if (c != '<') return c;
    int c1 = xml_raw(r);
    if (c1 != '!') {
      xml_unraw(r, c1);
      return c;
    }
    int c2 = xml_raw(r);
    if (c2 != '-') {
      xml_unraw(r, c2);
      xml_unraw(r, c1);
      return c;
    }
    int c3 = xml_raw(r);
    if (c3 != '-') {
      // Pushed in reverse order, because the last character pushed is the first one read again.
      xml_unraw(r, c3);
      xml_unraw(r, c2);
      xml_unraw(r, c1);
      return c;
    }
    int dashes = 0;
    for (;;) {
      int d = xml_raw(r);
      if (d == EOF) return EOF;
      // Needs two or more dashes directly before the bracket, so a comment ending in three dashes
      // closes too. The outer loop then goes on with the character behind the comment, which may
      // open another one.
      if (d == '>' && dashes >= 2) break;
      dashes = d == '-' ? dashes + 1 : 0;
    }
  }
}

static void xml_unnext(XmlReader *r, int c) {
  xml_unraw(r, c);
}

// Like xml_next, but an ampersand starts one of the five named entities,
// which is replaced by its character. Any other entity is malformed.
static bool xml_take(XmlReader *r, int *out) {
  r->entity = false;
  int c = xml_next(r);
  if (c != '&') {
    *out = c;
    // End of input also comes out this way, with true, so callers test the character for EOF.
    return true;
  }
  char name[11];
  int n = 0;
  for (;;) {
    int d = xml_next(r);
    if (d == ';') break;
    if (d == EOF || n == 10) return xml_fail(r, "unterminated entity");
    name[n++] = (char)d;
  }
  name[n] = 0;
  static const struct {
    const char *name;
    char c;
  } entities[] = {{"gt", '>'}, {"lt", '<'}, {"quot", '"'}, {"apos", '\''}, {"amp", '&'}};
  for (const auto &e : entities)
    if (strcmp(name, e.name) == 0) {
      *out = e.c;
      // Lets callers tell a decoded character from a literal one: an encoded less-than sign in
      // text opens no tag, and an encoded quote does not end an attribute value.
      r->entity = true;
      return true;
    }
  return xml_fail(r, "unknown entity \"&%s;\"", name);
}

static void xml_tokAdd(XmlReader *r, int c) {
  // One byte is kept for the closing zero: a buffer of 64 grows to 128 when 63 characters are
  // stored and another arrives.
  if (r->toklen + 1 >= r->tokcap) {
    size_t cap = r->tokcap ? 2 * r->tokcap : 64;
    char *t = (char *)xmalloc((uint32_t)cap);
    if (r->toklen) memcpy(t, r->tok, r->toklen);
    free(r->tok);
    r->tok = t;
    r->tokcap = cap;
  }
  r->tok[r->toklen++] = (char)c;
  r->tok[r->toklen] = 0;
}

static void xml_tokClear(XmlReader *r) {
  r->toklen = 0;
  if (r->tok) r->tok[0] = 0;
}

static bool xml_space(int c) {
  return c == ' ' || (c >= 9 && c <= 13);
}

static int xml_skipSpace(XmlReader *r) {
  int c;
  do
    c = xml_next(r);
  while (xml_space(c));
  return c;
}

// Collects a name into the token; the delimiter stays unread.
static bool xml_readName(XmlReader *r, int c, const char *what) {
  xml_tokClear(r);
  // The caller has already read c, so it is the first candidate. If c is itself a delimiter, the
  // name stays empty and the read fails.
  while (c != EOF && c != '=' && c != '>' && c != '/' && !xml_space(c)) {
    xml_tokAdd(r, c);
    c = xml_next(r);
  }
  xml_unnext(r, c);
  if (r->toklen == 0) return xml_fail(r, c == EOF ? "end of input in %s" : "missing %s", what);
  return true;
}

// Cuts whitespace at the ends only: a blank, "a b" and a newline give "a b". The result is a new
// allocation that passes to the caller.
static char *xml_trimmedToken(XmlReader *r) {
  size_t b = 0, e = r->toklen;
  while (b < e && xml_space((unsigned char)r->tok[b]))
    b++;
  while (e > b && xml_space((unsigned char)r->tok[e - 1]))
    e--;
  char *s = (char *)xmalloc((uint32_t)(e - b + 1));
  if (e > b) memcpy(s, r->tok + b, e - b);
  return s;
}

enum { XML_MAX_DEPTH = 256 };

static XmlElement *uxml_parseElement(XmlReader *r, int depth);

static bool xml_parseContent(XmlReader *r, XmlElement *e, int depth, char **text) {
  // The text of an element is gathered around its children; a child's
  // own parse reuses the token buffer, so the text so far is kept aside.
  size_t cap = 64, len = 0;
  char *buf = (char *)xmalloc((uint32_t)cap);
  for (;;) {
    int c;
    if (!xml_take(r, &c)) break;
    if (c == EOF) {
      xml_fail(r, "end of input inside <%s>", e->name);
      break;
    }
    if (c == '<' && !r->entity) {
      int d = xml_next(r);
      if (d == '/') {
        // Blanks are skipped neither here nor before the closing bracket, so a closing tag may
        // hold nothing but the name.
        int n0 = xml_next(r);
        if (!xml_readName(r, n0, "closing tag name")) break;
        if (strcmp(r->tok, e->name) != 0) {
          xml_fail(r, "<%s> closed by </%s>", e->name, r->tok);
          break;
        }
        if (xml_next(r) != '>') {
          xml_fail(r, "closing tag </%s> without \">\"", e->name);
          break;
        }
        // The text passes through the token buffer to be trimmed. By now buf holds the pieces from
        // around all children: "a", a child and "b" give "ab".
        xml_tokClear(r);
        for (size_t i = 0; i < len; i++)
          xml_tokAdd(r, buf[i]);
        free(buf);
        *text = xml_trimmedToken(r);
        return true;
      }
      xml_unnext(r, d);
      XmlElement *child = uxml_parseElement(r, depth + 1);
      if (!child) break;
      uxml_addChild(e, child);
      continue;
    }
    if (len + 1 >= cap) {
      char *nb = (char *)xmalloc((uint32_t)(2 * cap));
      memcpy(nb, buf, len);
      free(buf);
      buf = nb;
      cap *= 2;
    }
    buf[len++] = (char)c;
  }
  free(buf);
  return false;
}

// Parses one element after its "<". On failure the partly built element
// is freed and null returned.
static XmlElement *uxml_parseElement(XmlReader *r, int depth) {
  // The root has depth 0, so 257 nested levels are accepted. The limit bounds the recursion and
  // with it the stack that a document can use.
  if (depth > XML_MAX_DEPTH) {
    xml_fail(r, "elements nested too deeply");
    return nullptr;
  }
  if (!xml_readName(r, xml_skipSpace(r), "element name")) return nullptr;
  XmlElement *e = uxml_newElement(r->tok);
  for (;;) {
    int c = xml_skipSpace(r);
    if (c == '/') {
      if (xml_next(r) == '>') return e;
      xml_fail(r, "\"/\" not followed by \">\" in <%s>", e->name);
      break;
    }
    if (c == '>') {
      char *text = nullptr;
      if (!xml_parseContent(r, e, depth, &text)) break;
      // The parsed text is taken over without a copy and replaces the empty string from
      // uxml_newElement.
      free(e->text);
      e->text = text;
      return e;
    }
    if (c == EOF) {
      xml_fail(r, "end of input in tag <%s>", e->name);
      break;
    }
    if (!xml_readName(r, c, "attribute name")) break;
    XmlAttribute *a = uxml_newAttr(r->tok);
    // Attached before its value is read, so that uxml_freeTree also frees it when a step below
    // fails.
    uxml_addAttr(e, a);
    int eq = xml_next(r);
    if (eq != '=') {
      // An attribute without an equal sign keeps its empty value. A blank before the sign is
      // refused: the next round meets the sign where a name should start. A blank behind it fails
      // the quote test.
      xml_unnext(r, eq);
      continue;
    }
    int q = xml_next(r);
    if (q != '"' && q != '\'') {
      xml_fail(r, "attribute \"%s\" value not quoted", a->name);
      break;
    }
    xml_tokClear(r);
    bool ok = true;
    for (;;) {
      int v;
      if (!xml_take(r, &v)) {
        ok = false;
        break;
      }
      if (v == EOF) {
        ok = xml_fail(r, "end of input in attribute \"%s\"", a->name);
        break;
      }
      if (v == q && !r->entity) break;
      xml_tokAdd(r, v);
    }
    if (!ok) break;
    uxml_setAttrValue(a, r->tok);
  }
  // A child that failed has freed itself and was not attached, so this frees only the children
  // that were parsed completely.
  uxml_freeTree(e);
  return nullptr;
}

XmlElement *uxml_read(FILE *fp) {
  xml_errbuf[0] = 0;
  if (!fp) return nullptr;
  XmlReader r = {};
  r.fp = fp;
  r.line = 1;
  // The declaration line, at most 255 characters; the rest is ignored.
  char first[256];
  size_t n = 0;
  int c;
  while (n < 255 && (c = getc(fp)) != EOF && c != '\n')
    first[n++] = (char)c;
  first[n] = 0;
  // With 255 characters stored the newline has not been reached yet, so the rest of the line is
  // dropped up to and including it.
  if (n == 255)
    while ((c = getc(fp)) != EOF && c != '\n') {
    }
  static const char decl[] = "<?xml version=\"1.";
  // Compares only the start of the line, without the closing zero of decl, so both version 1.0 and
  // 1.1 pass.
  if (strncmp(first, decl, sizeof decl - 1) != 0) {
    xml_fail(&r, "no XML declaration");
    return nullptr;
  }
  r.line = 2;
  XmlElement *root = nullptr;
  // xml_next drops comments, but blanks are not skipped here, so the root must start right behind
  // the declaration line. Reading ends with the root; what follows it is not looked at.
  if (xml_next(&r) != '<')
    xml_fail(&r, "document does not start with an element");
  else
    root = uxml_parseElement(&r, 0);
  free(r.tok);
  return root;
}
