/*
 * Checks a string cache that keeps one shared copy of each text, so equal results can be compared
 * by address. A table of small expressions covers the text operations, and one loop checks both
 * the characters of each result and that it is the cached copy. Separate tests cover ownership of
 * adopted memory, arguments handed back unchanged, splitting, line reading and growth of the
 * table. The cache is reached through free functions without a handle, so strings cached by one
 * test are still there for later ones in the same process.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "strcache.h"

TEST(StringCache, EqualTextsShareOneCopy) {
  // Two arrays are certain to have different addresses, whereas equal literals may be merged by
  // the compiler and would prove nothing.
  char a[] = "same text", b[] = "same text";
  const char *x = cache_string(a);
  EXPECT_NE(x, a);
  EXPECT_EQ(cache_string(b), x);
  EXPECT_EQ(cache_sprintf("%s %s", "same", "text"), x);
  EXPECT_EQ(cache_string(nullptr), nullptr);
  // This text must not have been cached earlier in the process, or cache_adopt would return the
  // older copy instead of this block. The block belongs to the cache after the call, so the test
  // does not free it.
  char *heap = xstrdup("adopted only once");
  EXPECT_EQ(cache_adopt(heap), heap);
  EXPECT_EQ(cache_string("adopted only once"), heap);
  EXPECT_EQ(cache_adopt(xstrdup("adopted only once")), heap); // the duplicate is freed
}

TEST(StringCache, ArgumentsReturnedAsIs) {
  const char *s = "literal";
  // Both sides are const char pointers, so EXPECT_EQ compares addresses: the literal itself must
  // come back, not a cached copy of it.
  EXPECT_EQ(cache_concat(nullptr, s), s);
  EXPECT_EQ(cache_concat(s, nullptr), s);
  EXPECT_EQ(cache_pathJoin("", s), s);
  EXPECT_EQ(cache_pathJoin(nullptr, s), s);
  EXPECT_EQ(cache_pathJoin(s, ""), s);
  // Comparing with a std::string checks the characters, not the address, unlike the lines above.
  EXPECT_EQ(cache_osPath(""), std::string(""));
}

// Each case: an expression over the cache operations and its expected
// text (nullptr for a null result).
struct TextCase {
  // Label printed when the case fails, since the expression itself cannot be shown.
  const char *what;
  std::function<const char *()> op;
  const char *expect;
};

TEST(StringCache, Operations) {
  const TextCase cases[] = {
      {"tab", [] { return cache_expandTabs("a\tb"); }, "a    b"},
      {"tabs", [] { return cache_sprintfTabs("\t%d\t\t", 7); }, "    7        "},
      {"no tab", [] { return cache_expandTabs("plain"); }, "plain"},
      {"concat", [] { return cache_concat("ab", "cd"); }, "abcd"},
      {"join slashes", [] { return cache_pathJoin("dir/", "/name"); }, "dir/name"},
      {"join adds", [] { return cache_pathJoin("dir", "name"); }, "dir/name"},
      {"strn", [] { return cache_strn("abcdef", 3); }, "abc"},
      {"strn short", [] { return cache_strn("ab", 9); }, "ab"},
      {"lower", [] { return cache_toLower("AbC-\xC4"); }, "abc-\xC4"},
      {"upper", [] { return cache_toUpper("aBc-1"); }, "ABC-1"},
      {"set ext", [] { return cache_setExtension("a.b.c", "obj"); }, "a.b.obj"},
      {"set ext dot", [] { return cache_setExtension("main", ".p1"); }, "main.p1"},
      {"set ext in dir", [] { return cache_setExtension("dir.d/main", "o"); }, "dir.o"},
      {"strip ext", [] { return cache_stripExtension("dir/a.c"); }, "dir/a"},
      {"strip dir dot", [] { return cache_stripExtension("dir.d/main"); }, "dir.d/main"},
      {"add ext", [] { return cache_addExtension("a.b", ".hex"); }, "a.b.hex"},
      {"translate", [] { return cache_translate("a-b_c", "-_-", "+:="); }, "a=b:c"},
      {"translate short", [] { return cache_translate("abc", "abc", "x"); }, "xbc"},
      {"os path", [] { return cache_osPath("a\\b\\c"); }, "a/b/c"},
      {"os drive", [] { return cache_osPath("C:\\x"); }, "C:\\x"},
      {"os join", [] { return cache_osPathJoin("d\\e", "\\f"); }, "d/e/f"},
      {"trim", [] { return cache_trim(" \t\r\n x y \v\f"); }, "x y"},
      {"trim all", [] { return cache_trim("  \t "); }, ""},
      {"trim chars", [] { return cache_trimChars("--a-b--", "-"); }, "a-b"},
      {"line end", [] { return cache_stripLineEnd("text\r\n\r\n"); }, "text"},
      {"line end keeps", [] { return cache_stripLineEnd("\ntext"); }, "\ntext"},
      {"first line", [] { return cache_firstLine("one\rtwo\n"); }, "one"},
      {"basename", [] { return cache_basename("a/b/c.txt"); }, "c.txt"},
      {"basename slash", [] { return cache_basename("a/b/"); }, ""},
      {"basename none", [] { return cache_basename("file"); }, "file"},
      {"dirname", [] { return cache_dirname("a/b/c"); }, "a/b"},
      {"dirname root", [] { return cache_dirname("/x"); }, ""},
      {"dirname none", [] { return cache_dirname("x"); }, nullptr},
      {"between", [] { return cache_between("f(a(b)c)", '(', ')', nullptr, nullptr); }, "a(b"},
      {"between none", [] { return cache_between("f(a", '(', ')', nullptr, nullptr); }, nullptr},
      {"escape quote", [] { return cache_escape("say \"hi\"", "\\\"", 0); }, "say \\\"hi\\\""},
      {"escape lone", [] { return cache_escape("a\\b", "\\\"", 0); }, "a\\\\b"},
      {"escape escaped", [] { return cache_escape("a\\\"b", "\\\"", 0); }, "a\\\\\"b"},
      {"escape other", [] { return cache_escape("a b%c", " %", '%'); }, "a% b%%c"},
      {"escape none", [] { return cache_escape("plain", "\"", 0); }, "plain"},
      {"enclose", [] { return cache_enclose("x y", '"'); }, "\"x y\""},
      {"suffix", [] { return cache_suffix("main.C", ".C"); }, ".C"},
      {"suffix case", [] { return cache_suffix("main.C", ".c"); }, nullptr},
      {"suffix nocase", [] { return cache_suffixNoCase("main.C", ".c"); }, ".C"},
      {"suffix long", [] { return cache_suffix("c", "abc"); }, nullptr},
      {"after prefix", [] { return cache_afterPrefix("--chip=18F", "--chip="); }, "18F"},
      {"after nocase", [] { return cache_afterPrefixNoCase("--CHIP=x", "--chip="); }, "x"},
      {"prefix short", [] { return cache_afterPrefix("--c", "--chip"); }, nullptr},
      {"from vector",
       [] {
         Vector *v = vec_newDefault();
         // Only the low byte of each element is used: 0x141 becomes 0x41, which is 'A'.
         for (uintptr_t c : {0x141, 0x62, 0x63})
           vec_add(v, reinterpret_cast<void *>(c));
         const char *s = cache_fromCharVector(v);
         // The vector can go before the result is returned, because the string lives in the cache
         // and not in the vector.
         vec_destroy(v);
         return s;
       },
       "Abc"},
  };
  for (const TextCase &c : cases) {
    const char *got = c.op();
    // A null must be matched by address, and a null result where text was expected is reported
    // here rather than passed on to the text comparison.
    if (!c.expect)
      EXPECT_EQ(got, nullptr) << c.what;
    else if (!got)
      ADD_FAILURE() << c.what << ": null";
    else
      EXPECT_STREQ(got, c.expect) << c.what;
    // Looking up the expected text yields the one cached copy, so an equal address proves that the
    // operation returned a cached string and not a private buffer.
    if (got && c.expect) {
      EXPECT_EQ(got, cache_string(c.expect)) << c.what << ": not interned";
    }
  }
  EXPECT_TRUE(cache_hasSuffixNoCase("A.HEX", ".hex"));
  EXPECT_FALSE(cache_hasSuffix(nullptr, ".hex"));
  EXPECT_TRUE(cache_hasPrefix("abc", ""));
  EXPECT_FALSE(cache_hasPrefixNoCase("abc", "abcd"));
  const char *open, *close;
  const char *s = "key[val]";
  // The two out pointers point at the delimiters inside the argument, not into the cached result:
  // '[' is at offset 3 and ']' at offset 7.
  EXPECT_STREQ(cache_between(s, '[', ']', &open, &close), "val");
  EXPECT_EQ(open, s + 3);
  EXPECT_EQ(close, s + 7);
  // Without a match both out pointers are set to null, so nothing is left over from the call
  // before.
  cache_between(s, '<', '>', &open, &close);
  EXPECT_EQ(open, nullptr);
  EXPECT_EQ(close, nullptr);
}

TEST(StringCache, Split) {
  // The second argument is a set of separator characters, not one separator string. Runs of them,
  // also at either end, produce no empty pieces, which leaves just "one" and "two".
  Vector *v = cache_split(",,one, ,two,,", ", ");
  ASSERT_EQ(vec_size(v), 2u);
  EXPECT_EQ(vec_elementAt(v, 0), cache_string("one"));
  EXPECT_EQ(vec_elementAt(v, 1), cache_string("two"));
  vec_destroy(v);
  v = cache_split(" , ", ", ");
  EXPECT_EQ(vec_size(v), 0u);
  vec_destroy(v);
}

TEST(StringCache, LongFormattedTextAndLines) {
  std::string big(100000, 'q');
  const char *s = cache_sprintf("<%s>", big.c_str());
  EXPECT_EQ(std::string(s), "<" + big + ">");

  FILE *f = tmpfile();
  std::string longLine(3000, 'L');
  // The lines cover one longer than a chunk, a short one, one whose 1022 letters and LF fill
  // exactly 1023 characters, and a last one with no LF. Each result keeps its LF if it had one,
  // and null marks the end of input.
  fprintf(f, "%s\nshort\n%s\nlast", longLine.c_str(), std::string(1022, 'e').c_str());
  rewind(f);
  EXPECT_EQ(std::string(cache_getLine(f)), longLine + "\n");
  EXPECT_STREQ(cache_getLine(f), "short\n");
  EXPECT_EQ(std::string(cache_getLine(f)), std::string(1022, 'e') + "\n");
  EXPECT_STREQ(cache_getLine(f), "last");
  EXPECT_EQ(cache_getLine(f), nullptr);
  fclose(f);

  // A CR that ends a full chunk ends the line; a line of megabytes comes
  // back whole and interned; a full last chunk without LF is the line.
  std::string cr = std::string(1022, 'c') + "\r", huge(3000000, 'h'), full(1023, 'f');
  f = tmpfile();
  fprintf(f, "%smore\n%s\n%s", cr.c_str(), huge.c_str(), full.c_str());
  rewind(f);
  EXPECT_EQ(std::string(cache_getLine(f)), cr);
  EXPECT_STREQ(cache_getLine(f), "more\n");
  const char *line = cache_getLine(f);
  // Compares addresses, so the line of three million characters must be the cached copy as well as
  // have the right text.
  EXPECT_EQ(line, cache_string((huge + "\n").c_str()));
  EXPECT_EQ(std::string(cache_getLine(f)), full);
  EXPECT_EQ(cache_getLine(f), nullptr);
  fclose(f);
}

TEST(StringCache, FullPath) {
  // The "." part is dropped and ".." cancels the "b" before it.
  EXPECT_EQ(cache_fullPath("/a/./b/../c"), cache_string("/a/c"));
}

// Many distinct names: the intern table grows with them (so interning
// stays constant time), and a string interned before any growth is still
// the one copy of its text after it.
TEST(StringCache, TableGrowsKeepingIdentity) {
  const char *first = cache_string("name-before-growth");
  std::vector<const char *> names;
  for (int i = 0; i < 60000; i++)
    names.push_back(cache_sprintf("grow_%d", i));
  uint32_t strings = 0, slots = 0;
  cache_tableStats(&strings, &slots);
  // A lower bound and not an exact count, because strings cached by other tests are in the same
  // table.
  EXPECT_GE(strings, 60000u);
  // At most three quarters of the slots may be in use. With 60001 strings, 65536 slots are too few
  // (240004 > 196608) while 131072 are enough. The 64-bit products cannot overflow.
  EXPECT_LE(4 * uint64_t(strings), 3 * uint64_t(slots)) << strings << " in " << slots;
  // A power of two has a single bit set, so clearing its lowest set bit leaves 0.
  EXPECT_EQ(slots & (slots - 1), 0u);
  EXPECT_EQ(cache_string("name-before-growth"), first);
  // The step of 997 samples 61 names spread over the whole run, so strings cached at different
  // table sizes are all checked.
  for (int i = 0; i < 60000; i += 997) {
    std::string text = "grow_" + std::to_string(i);
    EXPECT_EQ(cache_string(text.c_str()), names[size_t(i)]) << text;
    EXPECT_STREQ(names[size_t(i)], text.c_str());
  }
  EXPECT_NE(names[0], names[1]);
  uint32_t after = 0;
  cache_tableStats(&after, nullptr);
  EXPECT_EQ(after, strings); // looking up interned texts adds nothing
}
