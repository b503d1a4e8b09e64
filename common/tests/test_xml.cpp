// XML writer layout, escaping and read-back, and the reader's refusal
// of malformed documents; xmllint judges the writer's output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "xml.h"

static std::string written(const XmlElement *root) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  EXPECT_EQ(uxml_write(root, f), 1);
  // The stream sets buf and len when it is flushed or closed, so they may be read only after this.
  // The buffer is then the caller's to free.
  fclose(f);
  std::string s(buf, len);
  free(buf);
  return s;
}

// Returns null when the reader refuses the text; otherwise the caller owns the tree and frees it
// with uxml_freeTree. The stream reads straight from the string's memory, which has to last only
// until the fclose.
static XmlElement *parsed(const std::string &text) {
  FILE *f = fmemopen((void *)text.data(), text.size(), "r");
  XmlElement *e = uxml_read(f);
  fclose(f);
  return e;
}

// Returns the new element and not the parent, so calls can be nested to go deeper. The element
// belongs to the parent's tree and is freed with it. Without a text argument, uxml_setText is
// never called.
static XmlElement *child(XmlElement *parent, const char *name, const char *text = nullptr) {
  XmlElement *e = uxml_newElement(name);
  if (text) uxml_setText(e, text);
  uxml_addChild(parent, e);
  return e;
}

static void attr(XmlElement *e, const char *name, const char *value) {
  XmlAttribute *a = uxml_newAttr(name);
  uxml_setAttrValue(a, value);
  uxml_addAttr(e, a);
}

TEST(Xml, ManifestLayout) {
  XmlElement *root = uxml_newElement("package");
  XmlElement *content = child(root, "content");
  attr(content, "datestamp", "1700000000");
  XmlElement *file = child(content, "file");
  attr(file, "name", "bin/qv8");
  child(file, "hash", "0A1B");
  // Elements with children are indented by two spaces per level, while one that holds only text
  // stays on a single line with its tags.
  EXPECT_EQ(written(root), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<package>\n"
                           "  <content datestamp=\"1700000000\">\n"
                           "    <file name=\"bin/qv8\">\n"
                           "      <hash>0A1B</hash>\n"
                           "    </file>\n"
                           "  </content>\n"
                           "</package>\n");
  uxml_freeTree(root);
}

// Structural equality of two trees.
static void expectSame(const XmlElement *a, const XmlElement *b) {
  EXPECT_STREQ(a->name, b->name);
  // EXPECT_STREQ accepts two nulls but not a null against an empty string, so an element without
  // text must read back without text.
  EXPECT_STREQ(a->text, b->text) << a->name;
  // The sizes must match before the loop indexes both vectors. A failed ASSERT leaves only this
  // call, so the comparison of sibling elements goes on.
  ASSERT_EQ(vec_size(a->attributes), vec_size(b->attributes)) << a->name;
  for (uint32_t i = 0; i < vec_size(a->attributes); i++) {
    auto *x = (XmlAttribute *)vec_elementAt(a->attributes, i),
         *y = (XmlAttribute *)vec_elementAt(b->attributes, i);
    EXPECT_STREQ(x->name, y->name);
    EXPECT_STREQ(x->value, y->value);
  }
  ASSERT_EQ(vec_size(a->children), vec_size(b->children)) << a->name;
  for (uint32_t i = 0; i < vec_size(a->children); i++)
    expectSame((XmlElement *)vec_elementAt(a->children, i),
               (XmlElement *)vec_elementAt(b->children, i));
}

TEST(Xml, WriteReadRoundTripAndXmllint) {
  XmlElement *root = uxml_newElement("memory");
  // Holds both quote kinds, angle brackets and an ampersand, so the round trip fails if the writer
  // leaves out an escape or the reader does not undo one.
  attr(root, "chip", "18F\"452\" <&> 'x'");
  XmlElement *cls = child(root, "class");
  attr(cls, "name", "CODE");
  attr(cls, "empty", "");
  child(cls, "used", "a<b & c > d \"q\" 'apos'");
  child(cls, "leaf"); // empty element
  XmlElement *deep = child(child(cls, "range"), "lo", "0x10");
  attr(deep, "unit", "bytes");
  child(root, "note", "text only");

  std::string doc = written(root);
  XmlElement *back = parsed(doc);
  // Stops the test here, as the lookups below would dereference a null tree.
  ASSERT_NE(back, nullptr) << uxml_error();
  expectSame(root, back);
  EXPECT_STREQ(uxml_findAttr(back, "chip")->value, "18F\"452\" <&> 'x'");
  EXPECT_EQ(uxml_findChild(back, "class"), vec_elementAt(back->children, 0));
  EXPECT_EQ(uxml_findChild(back, "missing"), nullptr);

  char path[] = "/tmp/qvxmlXXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, doc.data(), doc.size()), (ssize_t)doc.size());
  // The whole document has to be in the file and the file closed before the external program opens
  // it by name.
  close(fd);
  // Needs xmllint on the search path. It exits with 0 only if the document is well formed; a
  // missing program gives a non-zero status too, and fails the test.
  EXPECT_EQ(system((std::string("xmllint --noout ") + path).c_str()), 0);
  unlink(path);
  uxml_freeTree(root);
  uxml_freeTree(back);
}

TEST(Xml, ReaderSubset) {
  // Comments anywhere, both quote kinds, the five entities, text joined
  // around children and trimmed.
  XmlElement *e = parsed("<?xml version=\"1.0\"?> anything here\n"
                         "<!-- lead --><a k='v&apos;1' j=\"&lt;&gt;\" flag> x <!-- c --><b/> y "
                         "&amp;&quot; </a><!-- tail");
  ASSERT_NE(e, nullptr) << uxml_error();
  // The pieces " x ", " y " and the decoded entities are joined in order, skipping the comment and
  // the child. Only the outer ends are trimmed, so two spaces remain between x and y.
  EXPECT_STREQ(e->text, "x  y &\"");
  EXPECT_STREQ(uxml_findAttr(e, "k")->value, "v'1");
  EXPECT_STREQ(uxml_findAttr(e, "j")->value, "<>");
  // An attribute without a value is accepted and reads as an empty string, not as null.
  EXPECT_STREQ(uxml_findAttr(e, "flag")->value, "");
  ASSERT_EQ(vec_size(e->children), 1u);
  EXPECT_STREQ(((XmlElement *)vec_elementAt(e->children, 0))->name, "b");
  uxml_freeTree(e);
}

TEST(Xml, MalformedDocumentsRefused) {
  const char *decl = "<?xml version=\"1.0\"?>\n";
  struct {
    std::string body;
    const char *why;
  } rows[] = {
      {"<?xml version='1.0'?>\n<a/>", "no XML declaration"},
      {"", "document does not start"},
      {"text<a/>", "document does not start"},
      {"<a></b>", "closed by"},
      {"<a></a", "without"},
      {"<a><b></a>", "closed by"},
      {"<a>text", "end of input inside <a>"},
      {"<a", "end of input in tag"},
      {"<a x=\"1", "end of input"},
      {"<a x=1/>", "not quoted"},
      {"<a x = \"1\"/>", "missing attribute name"},
      {"<a / >", "not followed"},
      {"<>", "missing element name"},
      {"<a>&#65;</a>", "unknown entity"},
      {"<a>&nbsp;</a>", "unknown entity"},
      {"<a>&amp</a>", "unterminated entity"},
      {"<a>&averyveryverylongname;</a>", "unterminated entity"},
      {"<a><!-- never closed </a>", "end of input"},
  };
  for (auto &r : rows) {
    // A body that brings its own XML declaration is used unchanged, which lets the first row test
    // a bad one; the others get the valid declaration in front. rfind with position 0 matches only
    // at the start.
    std::string doc = r.body.rfind("<?xml", 0) == 0 ? r.body : decl + r.body;
    XmlElement *e = parsed(doc);
    EXPECT_EQ(e, nullptr) << r.body;
    // Looks for a fragment of the message, so the rest of its wording can change without touching
    // the table.
    EXPECT_NE(std::string(uxml_error()).find(r.why), std::string::npos)
        << r.body << ": " << uxml_error();
    // Normally e is null here; the call releases the tree if a document was wrongly accepted.
    uxml_freeTree(e);
  }
}

TEST(Xml, DeepNestingRefusedWithoutCrash) {
  std::string doc = "<?xml version=\"1.0\"?>\n";
  // The tags are never closed, but the point is the depth: a reader that recursed without a limit
  // could exhaust the stack before it reached the end of the input.
  for (int i = 0; i < 100000; i++)
    doc += "<a>";
  EXPECT_EQ(parsed(doc), nullptr);
}

TEST(Xml, TreeEditing) {
  XmlElement *e = uxml_newElement("x");
  XmlElement *c1 = child(e, "c1"), *c2 = child(e, "c2");
  // The vector is separate from the element's own list: it still holds both children after c1 is
  // removed, so it can be used to restore them.
  Vector *kids = uxml_children(e);
  EXPECT_EQ(vec_size(kids), 2u);
  // Takes c1 out of the list without freeing it; the same element is put back below.
  uxml_removeChild(e, c1);
  EXPECT_EQ(vec_size(e->children), 1u);
  uxml_setChildren(e, kids); // back to both, in the vector's order
  EXPECT_EQ(vec_elementAt(e->children, 0), c1);
  EXPECT_EQ(vec_elementAt(e->children, 1), c2);
  // Frees just the vector. The elements belong to the tree again and go with uxml_freeTree.
  vec_destroy(kids);
  uxml_setName(e, "y");
  EXPECT_STREQ(uxml_getName(e), "y");
  uxml_freeTree(e);
}
