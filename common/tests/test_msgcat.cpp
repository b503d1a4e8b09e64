// Message catalogue: the built-in rows, message files found beside the
// installation or in the working directory, their choice and merging,
// hostile texts, malformed rows and the languages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>

#include "alert.h"
#include "install.h"
#include "msgcat.h"
#include "osdep.h"
#include "run_program.h"
#include "vector.h"

namespace {

// Gathers what the alert code reports. collect() only ever appends, so a test clears this string
// before it installs the hook, or it would see the lines of an earlier test.
std::string g_lines;
void collect(const char *line) {
  g_lines += line;
}

// Every call overwrites the same static record, so a result has to be used before the next call.
// Only the record block is freed; its text pointer is copied out and still read by the callers.
// The lookup result is dereferenced unchecked, which relies on alert_lookup() giving a record even
// for numbers without a row.
const MsgRecord *row(uint32_t n) {
  static MsgRecord copy;
  MsgRecord *r = alert_lookup(n);
  copy = *r;
  free(r);
  return &copy;
}

// A fixture tree with an installation (<root>/qv8/v2.40/kor/dat) and a
// working directory (<root>/work).
struct Tree {
  // Members are initialised in declaration order, and ver, dat and work are built from root, so
  // root has to stay first.
  std::string root = qvtest_tempDir();
  std::string ver = root + "/qv8/v2.40";
  std::string dat = ver + "/kor/dat";
  std::string work = root + "/work";
  Tree() {
    osdep_mkdirs(dat.c_str());
    osdep_mkdirs(work.c_str());
  }
  // The tests change into the tree, so the process moves to "/" first; otherwise the next test
  // would start in a deleted directory. A failing chdir is only printed and the tree is removed
  // all the same.
  ~Tree() {
    if (chdir("/") != 0) perror("chdir");
    qvtest_removeTree(root);
  }
};

TEST(Catalogue, BuiltinRowsWithoutAnyMessageFile) {
  Tree t;
  ASSERT_EQ(chdir(t.work.c_str()), 0);
  // The working directory is empty, so the built-in text is written out to a file of its own and
  // that file becomes the current one.
  alert_init();
  const char *name = alert_msgFileName();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string(osdep_basename(name)), "20220703182018_en.msgs");
  // The length is passed explicitly, so the comparison covers the whole built-in text and would
  // not stop early at a zero byte.
  EXPECT_EQ(qvtest_readFile(name), std::string(msgcat_builtinText, msgcat_builtinLength));

  // Indexed by record type. The four counts checked below add up to the total, 272 + 637 + 35 +
  // 353 = 1297, so no built-in row has any other type.
  uint32_t byType[6] = {0}, total = 0;
  Vector *types = msgcat_typeTable();
  // The table is indexed by message number: unused numbers are null slots, and a record in slot i
  // has to carry the number i.
  for (uint32_t i = 0; i < vec_size(types); i++)
    if (auto *r = static_cast<MsgRecord *>(vec_elementAt(types, i))) {
      byType[r->type]++;
      total++;
      EXPECT_EQ(r->number, i);
    }
  EXPECT_EQ(total, 1297u);
  EXPECT_EQ(byType[MSG_FATAL], 272u);
  EXPECT_EQ(byType[MSG_ERROR], 637u);
  EXPECT_EQ(byType[MSG_MESSAGE], 35u);
  EXPECT_EQ(byType[MSG_WARNING], 353u);

  struct {
    uint32_t num, type;
    int32_t level;
    const char *text;
  } rows[] = {
      {1, MSG_MESSAGE, 0, "too many errors (%u)"},
      {4, MSG_FATAL, 0,
       "QV8 has encountered an internal error and must quit; contact Torvane support with details"},
      {103, MSG_ERROR, 0, "#error: %s"},
      {129, MSG_ERROR, 0, "unexpected \"\\\" in #if"},
      {163, MSG_WARNING, -1, "unexpected text in control line ignored"},
      {411, MSG_FATAL, 0, "address 0x%lX cannot be written in %s records"},
      {426, MSG_FATAL, 0, "duplicate relocation item at 0x%lX"},
      {1208, MSG_MESSAGE, 0, "use --HELP option or refer to the user manual for option details"},
      {1234, MSG_MESSAGE, 0, " * %s"},
      {1521, MSG_FATAL, 0,
       "  internal error encountered creating DWARF information; contact Torvane support with "
       "details"},
      {2053, MSG_WARNING, -3, "function \"%s\" is never called"},
      {2094, MSG_MESSAGE, 0,
       "The selected Device Family Pack (DFP) contains features not implemented in this compiler "
       "version; consider using an alternate DFP or a more recent compiler release"},
  };
  // The rows cover each of the four types, negative warning levels, and texts with quotes, a
  // backslash, leading blanks and length modifiers, which parsing must leave unchanged.
  for (auto &c : rows) {
    const MsgRecord *r = row(c.num);
    EXPECT_EQ(r->type, c.type) << c.num;
    EXPECT_EQ(r->level, c.level) << c.num;
    EXPECT_STREQ(r->text, c.text) << c.num;
  }
  // Number 5 has no row of its own. The lookup then gives a generic text of type error instead of
  // null.
  EXPECT_STREQ(row(5)->text,
               "An error, warning or message was generated, but no description is available");
  EXPECT_EQ(row(5)->type, unsigned(MSG_ERROR));
  // 2094 is the last number accepted as valid; the one after it is already refused.
  EXPECT_TRUE(alert_isValidNumber(2094));
  EXPECT_FALSE(alert_isValidNumber(2095));
}

TEST(Catalogue, BuiltinFileIsRemovedAtExit) {
  // Removal at exit can only be seen from outside, so a separate process prints the name of its
  // message file and ends before the check. Checking the name first matters: an empty path would
  // also count as a file that does not exist.
  RunResult r = qvtest_run({QV_PROBE, "msgfile"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string path = r.out.substr(0, r.out.find('\n'));
  EXPECT_EQ(std::string(osdep_basename(path.c_str())), "20220703182018_en.msgs");
  EXPECT_FALSE(osdep_exists(path.c_str()));
}

TEST(Catalogue, ChoiceOfTheMessageFile) {
  // Each case: files in the installation's data directory and in the
  // working directory, and the one chosen ("" for the built-in file).
  struct {
    // A file in the data directory wins even over one with a later date in the working directory.
    // A name without a leading time stamp or with another language code is passed over, and a file
    // with the same stamp as the built-in one is still preferred to it.
    const char *inDat, *inWork, *chosen;
  } cases[] = {
      {"20230101000000_en.msgs", "20990101000000_en.msgs", "dat/20230101000000_en.msgs"},
      {"en_msgs.txt", nullptr, ""},
      {"20220703182018_en.msgs", nullptr, "dat/20220703182018_en.msgs"},
      {nullptr, "20230101000000_en.msgs", "work/20230101000000_en.msgs"},
      {"20230101000000_de.msgs", nullptr, ""},
      {nullptr, nullptr, ""},
  };
  // Each case gets a fresh tree, so files of one case cannot be candidates in the next.
  for (auto &c : cases) {
    Tree t;
    if (c.inDat) qvtest_writeFile(t.dat + "/" + c.inDat, "1\tM\tx %u\n");
    if (c.inWork) qvtest_writeFile(t.work + "/" + c.inWork, "1\tM\tx %u\n");
    // The installation directory is the version directory, not the root of the tree; the search
    // itself adds "/kor/dat".
    ASSERT_EQ(qvinstdir_set(t.ver.c_str()), 0);
    ASSERT_EQ(chdir(t.work.c_str()), 0);
    std::string chosen = msg_filename(LANG_OTHER);
    // An empty choice means the built-in file. "dat/X" becomes <ver>/kor/dat/X here, while
    // "work/X" does not lie below the installation and is replaced by <root>/work/X on the next
    // line.
    std::string want = *c.chosen ? t.ver + "/kor/" + c.chosen : alert_builtinMsgFile();
    if (!strncmp(c.chosen, "work/", 5)) want = t.root + "/" + c.chosen;
    EXPECT_EQ(chosen, want) << (c.inDat ? c.inDat : "-") << " " << (c.inWork ? c.inWork : "-");
  }
}

TEST(Catalogue, MergeTakesTypesFromTheFirstTableAndTextsFromTheLast) {
  Tree t;
  std::string first = t.dat + "/20230101000000_en.msgs";
  // One row replaces a built-in text and one has a number the built-in table lacks. Everything
  // else is left out, so those rows must come from the built-in table.
  qvtest_writeFile(first, "# a newer catalogue\n"
                          "103\tE\tnewer #error: %s\n"
                          "9999\tE\tonly in this file\n");
  ASSERT_EQ(qvinstdir_set(t.ver.c_str()), 0);
  ASSERT_EQ(chdir(t.work.c_str()), 0);
  alert_init();
  EXPECT_EQ(std::string(alert_msgFileName()), first);
  EXPECT_STREQ(row(103)->text, "newer #error: %s");
  EXPECT_STREQ(row(162)->text, "#warning: %s"); // built-in row kept
  // The file does give a text for 9999, but with no built-in row to go with it the lookup answers
  // with the generic one.
  EXPECT_EQ(row(9999)->type, unsigned(MSG_ERROR));
  EXPECT_STREQ(row(9999)->text,
               "An error, warning or message was generated, but no description is available");

  std::string second = t.work + "/20240101000000_en.msgs";
  // The 2 in the type column would make 103 a warning of level 2. Type and level stay those of the
  // first table, error and 0, and only the text is taken over.
  qvtest_writeFile(second, "103\t2\tsecond %s\n");
  // The version in the name, 2024, is later than the 2023 of the current file, so the texts are
  // replaced. Success does not imply a change: the older file offered below also returns true.
  EXPECT_TRUE(open_edf(second.c_str()));
  EXPECT_EQ(row(103)->type, unsigned(MSG_ERROR));
  EXPECT_EQ(row(103)->level, 0);
  EXPECT_STREQ(row(103)->text, "second %s");
  // An older file changes nothing; a missing one fails.
  EXPECT_TRUE(open_edf(first.c_str()));
  EXPECT_STREQ(row(103)->text, "second %s");
  EXPECT_FALSE(open_edf((t.work + "/missing_en.msgs").c_str()));
  // German has no file here: English stays and the program goes on.
  open_edf_lang(LANG_GERMAN);
  EXPECT_STREQ(row(103)->text, "second %s");
}

TEST(Catalogue, HostileTextsKeepTheBuiltinRow) {
  Tree t;
  qvtest_writeFile(t.work + "/20990101000000_en.msgs",
                   "908\tE\tstatus %s%n\n"       // built-in: "exit status = %d"
                   "103\tE\t#Fehler: %s\n"       // same conversions: accepted
                   "101\tE\t%d follows #else\n"  // built-in takes a string
                   "144\t0\tnested #if blocks\n" // a fatal may not become a warning
                   "140\tE\t%2$s %1$s %m\n");    // positional conversions
  ASSERT_EQ(chdir(t.work.c_str()), 0);
  alert_init();
  // The file's text asks for a string and a %n where the built-in row passes an int, so the whole
  // row is turned down.
  EXPECT_STREQ(row(908)->text, "exit status = %d");
  // Rows are judged one by one: this one is taken although its neighbours in the same file are
  // refused.
  EXPECT_STREQ(row(103)->text, "#Fehler: %s");
  EXPECT_STREQ(row(101)->text, "#%s cannot follow #else");
  EXPECT_EQ(row(144)->type, unsigned(MSG_FATAL));
  EXPECT_STREQ(row(140)->text, "can't open %s file \"%s\": %m");
  g_lines.clear();
  alert_setOutputHook(collect);
  // Formats the kept row with a real argument. With the file's text the 5 would have been read as
  // a string pointer.
  alert_num(908, 5);
  EXPECT_EQ(g_lines, "(908) exit status = 5\n");
}

TEST(Catalogue, FileOfferedBeforeTheFirstMessageKeepsItsTexts) {
  // A program's message-file option is handled before anything is
  // reported: the default catalogue loaded at first use must not undo it.
  Tree t;
  ASSERT_EQ(chdir(t.work.c_str()), 0);
  // Lies in the root of the tree, not in the working or data directory, so the search for a
  // default catalogue cannot find it. Its text can only come from the open_edf() call.
  std::string file = t.root + "/20990101000000_en.msgs";
  qvtest_writeFile(file, "103\tE\tnewer #error: %s\n");
  EXPECT_TRUE(open_edf(file.c_str()));
  g_lines.clear();
  alert_setOutputHook(collect);
  // The first report in this test, and so the moment when a default catalogue would be loaded over
  // the offered file.
  alert_num(103, "x");
  alert_setOutputHook(nullptr);
  EXPECT_EQ(g_lines, "(103) newer #error: x\n");
  EXPECT_EQ(std::string(alert_msgFileName()), file);
}

TEST(Catalogue, UnreadableCandidateFallsBackToTheBuiltinRows) {
  // A dangling link wins the choice by its name but cannot be read: the
  // built-in rows stand, so a fatal message still ends the program.
  Tree t;
  // The target is never created: the name is listed in the directory, but opening it fails.
  ASSERT_EQ(symlink((t.root + "/gone").c_str(), (t.work + "/20990101000000_en.msgs").c_str()), 0);
  // A fatal message ends the process, so it is raised in a child started in the directory with the
  // link. Status 1 and the text of 141 show that the type and text were found; nothing may go to
  // standard output.
  RunResult r = qvtest_run({QV_PROBE, "fatal"}, t.work);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("(141) can't open input file \"x.c\""), std::string::npos) << r.err;
}

TEST(Catalogue, BuiltinRowsComeFromTheProgramNotTheTempFile) {
  // The written built-in file is changed behind the program's back: what
  // counts as built-in, and the reference for replacement texts, stays.
  Tree t;
  ASSERT_EQ(chdir(t.work.c_str()), 0);
  const char *builtin = alert_builtinMsgFile();
  ASSERT_NE(builtin, nullptr);
  // Leaves a file with one row only, and that with other conversions than the program's own 908.
  qvtest_writeFile(builtin, "908\tE\tstatus %s%n\n");
  std::string file = t.work + "/20990101000000_en.msgs";
  qvtest_writeFile(file, "908\tE\tstatus %s\n");
  // Loading the changed file must neither alter 908 nor lose 103, which the file no longer holds.
  ASSERT_NE(alert_loadMsgFile(builtin), nullptr);
  EXPECT_STREQ(row(908)->text, "exit status = %d");
  EXPECT_EQ(row(103)->type, unsigned(MSG_ERROR));
  // The replacement is compared with the %d of the program's own row, so %s is refused whatever
  // the temporary file now says.
  ASSERT_NE(alert_loadMsgFile(file.c_str()), nullptr);
  EXPECT_STREQ(row(908)->text, "exit status = %d");
}

TEST(Catalogue, MalformedRowsAreReportedAndSkipped) {
  Tree t;
  ASSERT_EQ(chdir(t.work.c_str()), 0);
  alert_init();
  std::string path = t.work + "/rows.txt";
  qvtest_writeFile(path, "# comment\n"
                         "12 W text of twelve\n"
                         "10001\tE\ttoo high\n"
                         "-1\tE\tnegative\n"
                         "13\tE\n"
                         "  14\tE\t\ttab first\n"
                         "15\tE\tfirst\n"
                         "15\t-9\tsecond\n");
  // A table of the test's own, so the rows read here do not touch the catalogue that alert_init()
  // loaded.
  Vector *table = vec_newDefault();
  g_lines.clear();
  alert_setOutputHook(collect);
  FILE *f = fopen(path.c_str(), "r");
  // The reader names the file being loaded; a direct read reports lines.
  alert_readMsgFile(f, table, nullptr);
  fclose(f);
  for (unsigned line : {2u, 3u, 4u, 5u})
    EXPECT_NE(
        g_lines.find("Malformed error information on line " + std::to_string(line) + ", in file"),
        std::string::npos)
        << line;
  EXPECT_EQ(g_lines.find("on line 6,"), std::string::npos);
  // Blanks in place of tabs make the line malformed, yet a record is kept: the W is not taken as a
  // type, and the text after it survives.
  auto *r12 = static_cast<MsgRecord *>(vec_elementAt(table, 12));
  ASSERT_NE(r12, nullptr);
  EXPECT_EQ(r12->type, unsigned(MSG_UNKNOWN));
  EXPECT_STREQ(r12->text, "text of twelve");
  // A row that ends after its type has no text and leaves its slot null.
  EXPECT_EQ(vec_elementAt(table, 13), nullptr);
  // Blanks before the number are skipped, but only one tab ends the type column; a second one
  // belongs to the text.
  EXPECT_STREQ(static_cast<MsgRecord *>(vec_elementAt(table, 14))->text, "\ttab first");
  // Of two rows with the same number the later one wins. A number in the type column means a
  // warning of that level, here -9.
  auto *r15 = static_cast<MsgRecord *>(vec_elementAt(table, 15));
  EXPECT_EQ(r15->type, unsigned(MSG_WARNING));
  EXPECT_EQ(r15->level, -9);
  EXPECT_STREQ(r15->text, "second");
}

TEST(Catalogue, ConversionSignatures) {
  // Two texts match when they take the same arguments in the same order. Width, precision and the
  // case of X do not matter and %i equals %d, but the l modifier counts. %% and %m take no
  // argument and are ignored, while %* takes an extra int. Positional conversions are refused even
  // where the argument would be the same.
  struct {
    const char *a, *b;
    bool match;
  } cases[] = {
      {"%d items", "Anzahl %i", true},
      {"%s", "%d", false},
      {"%d", "%s%n", false},
      {"%lX", "%lx", true},
      {"%lX", "%X", false},
      {"%*d", "%d", false},
      {"%5.2f", "%f", true},
      {"100%% %s", "%s", true},
      {"%s: %m", "%s", true},
      {"%1$s", "%s", false},
      {"%s %d", "%d %s", false},
      {"plain", "", true},
  };
  for (auto &c : cases)
    EXPECT_EQ(msgcat_formatsMatch(c.a, c.b) != 0, c.match) << c.a << " / " << c.b;
}

TEST(Catalogue, Languages) {
  // Codes and both the English and the native names are accepted in any case, but not shortened:
  // "Germ" gives 255, the same as an unknown name.
  struct {
    const char *name;
    int id;
  } cases[] = {{"de", 7},      {"DE", 7}, {"Deutsch", 7}, {"francais", 12}, {"French", 12},
               {"English", 9}, {"en", 9}, {"xx", 255},    {"Germ", 255},    {"fr", 12}};
  for (auto &c : cases)
    EXPECT_EQ(alert_langFromName(c.name), c.id) << c.name;
  EXPECT_STREQ(alert_langCode(7), "de");
  EXPECT_STREQ(alert_langCode(12), "fr");
  // The id for an unknown language still has a code, that of English.
  EXPECT_STREQ(alert_langCode(255), "en");
  EXPECT_EQ(alert_defaultLang(), 9);
  // The version is the number formed by the leading digits of the base name. Fourteen digits do
  // not fit in 32 bits, hence the ull. A name without such digits gives 0, which is below any time
  // stamp.
  EXPECT_EQ(getMsgFileVersion("/a/20220703182018_en.msgs"), 20220703182018ull);
  EXPECT_EQ(getMsgFileVersion("en_msgs.txt"), 0u);
}

} // namespace
