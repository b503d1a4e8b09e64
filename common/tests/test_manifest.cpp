// Hash lists and package manifests over a small tree: written, checked
// back and by sha256sum -c, changed and missing files, malformed lists,
// and merged XML manifests where the newest entry wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "manifest.h"
#include "sha.h"
#include "xml.h"

class Manifest : public testing::Test {
protected:
  std::string dir; // holds tree/ and out/
  void SetUp() override {
    char d[] = "/tmp/qvmanXXXXXX";
    ASSERT_NE(mkdtemp(d), nullptr);
    dir = d;
    // A file, a subdirectory with a file, and a link back up that would
    // loop a walk that followed it.
    ASSERT_EQ(system(("mkdir -p " + dir + "/tree/sub " + dir + "/out && printf 'alpha\\n' > " +
                      dir + "/tree/a.txt && printf 'beta' > " + dir +
                      "/tree/sub/b.bin && ln -s .. " + dir + "/tree/sub/loop")
                         .c_str()),
              0);
  }
  void TearDown() override { EXPECT_EQ(system(("rm -rf " + dir).c_str()), 0); }
  std::string read(const std::string &p) {
    std::stringstream s;
    s << std::ifstream(p).rdbuf();
    return s.str();
  }
  void write(const std::string &p, const std::string &text) { std::ofstream(p) << text; }
};

TEST_F(Manifest, HashListWrittenAndChecked) {
  ASSERT_EQ(chdir(dir.c_str()), 0);
  ASSERT_TRUE(manifest_writeDefault("tree", "out/list"));
  std::string list = read("out/list");
  std::string ha = sha256_fileHex("tree/a.txt"), hb = sha256_fileHex("tree/sub/b.bin");
  std::string la = ha + " *tree/a.txt\n", lb = hb + " *tree/sub/b.bin\n";
  EXPECT_TRUE(list == la + lb || list == lb + la) << list;
  EXPECT_EQ(system("sha256sum -c --quiet out/list"), 0);
  EXPECT_TRUE(manifest_checkList(nullptr, "out/list"));

  Vector *v = manifest_read("out/list", "/base");
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(vec_size(v), 2u);
  for (uint32_t i = 0; i < 2; i++) {
    ManifestEntry *e = (ManifestEntry *)vec_elementAt(v, i);
    EXPECT_TRUE(std::string(e->name) == "/base/tree/a.txt" ||
                std::string(e->name) == "/base/tree/sub/b.bin");
    free(e);
  }
  vec_destroy(v);

  // A hash list relative to a directory, and the backslash host form.
  ASSERT_TRUE(manifest_write(0x10000, "tree", "out/dos"));
  EXPECT_NE(read("out/dos").find(" *tree\\sub\\b.bin\n"), std::string::npos);
  write("out/rel", ha + " *a.txt\n" + hb + " *sub/b.bin\n");
  EXPECT_TRUE(manifest_checkList("tree", "out/rel"));
  EXPECT_TRUE(
      manifest_checkList((dir + "/tree").c_str(), "out/rel")); // the list stays found from here

  // A changed file, a missing second file, a line without a blank.
  write("tree/a.txt", "changed\n");
  EXPECT_FALSE(manifest_checkList(nullptr, "out/list"));
  EXPECT_NE(system("sha256sum -c --quiet --status out/list"), 0);
  write("out/miss",
        std::string(sha256_fileHex("tree/a.txt")) + " *tree/a.txt\n" + hb + " *tree/gone\n");
  EXPECT_FALSE(manifest_checkList(nullptr, "out/miss"));
  write("out/bad", hb + "*tree/sub/b.bin\n");
  EXPECT_EQ(manifest_read("out/bad", nullptr), nullptr);
  EXPECT_FALSE(manifest_checkList(nullptr, "out/bad"));
  write("out/empty", "");
  EXPECT_EQ(manifest_read("out/empty", nullptr), nullptr);
  EXPECT_FALSE(manifest_checkList(nullptr, "out/empty"));
  EXPECT_FALSE(manifest_checkList(nullptr, "out/none"));
  ASSERT_EQ(chdir("/"), 0);
}

// Only regular files are listed: a named pipe would block the walk, and a
// link to a device is no content. The excluding form leaves out the list's
// own earlier copy under any spelling, and never its temp file.
TEST_F(Manifest, RegularFilesOnlyAndTheListLeftOut) {
  ASSERT_EQ(chdir(dir.c_str()), 0);
  ASSERT_EQ(mkfifo("tree/sub/pipe", 0600), 0);
  ASSERT_EQ(symlink("/dev/null", "tree/null"), 0);
  std::string ha = sha256_fileHex("tree/a.txt"), hb = sha256_fileHex("tree/sub/b.bin");
  std::string la = ha + " *tree/a.txt\n", lb = hb + " *tree/sub/b.bin\n";
  alarm(30); // a walk that opened the pipe would wait here for ever
  ASSERT_TRUE(manifest_write(0, "tree", "out/list"));
  std::string list = read("out/list");
  EXPECT_TRUE(list == la + lb || list == lb + la) << list;

  struct {
    const char *output, *exclude;
    bool listsOwn;
  } cases[] = {
      {"tree/list", "tree/list", false},
      {"tree/list", "./tree/sub/../list", false},
      {"tree/list", nullptr, true},
  };
  for (auto &c : cases) {
    write("tree/list", "old\n");
    ASSERT_TRUE(manifest_writeExcluding(0, "tree", c.output, c.exclude));
    std::string got = read("tree/list");
    EXPECT_EQ(got.find(" *tree/list\n") != std::string::npos, c.listsOwn) << got;
    EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), c.listsOwn ? 3 : 2) << got;
  }
  alarm(0);
  ASSERT_EQ(chdir("/"), 0);
}

static std::string manifestXml(long stamp, const std::string &files) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<package>\n  <content datestamp=\"" +
         std::to_string(stamp) + "\">\n" + files + "  </content>\n</package>\n";
}

static std::string fileXml(const std::string &name, const std::string &hash, bool named = true) {
  return "    <file" + (named ? " name=\"" + name + "\"" : std::string()) + ">\n      <hash>" +
         hash + "</hash>\n    </file>\n";
}

TEST_F(Manifest, PackageManifestsNewestWins) {
  std::string tree = dir + "/tree", out = dir + "/out";
  std::string ha = sha256_fileHex((tree + "/a.txt").c_str());
  std::string wrong(64, '0');

  // Written by the library: it verifies the tree it was made from.
  Vector *extra = vec_newDefault();
  XmlAttribute *a = uxml_newAttr("version");
  uxml_setAttrValue(a, "2.40 \"beta\"");
  vec_add(extra, a);
  manifest_writeXmlDefault(tree.c_str(), out.c_str(), extra);
  uxml_freeAttr(a);
  vec_destroy(extra);
  FILE *p = popen(("cat " + out + "/qip*.xml").c_str(), "r");
  std::string written;
  for (int c; (c = fgetc(p)) != EOF;)
    written += (char)c;
  pclose(p);
  EXPECT_NE(written.find("<file name=\"" + tree + "/a.txt\">\n      <hash>" + ha + "</hash>"),
            std::string::npos);
  EXPECT_NE(written.find("version=\"2.40 &quot;beta&quot;\""), std::string::npos) << written;
  EXPECT_EQ(system(("xmllint --noout " + out + "/qip*.xml").c_str()), 0);
  EXPECT_TRUE(manifest_checkInstall("/", out.c_str())); // names are absolute here
  EXPECT_EQ(system(("rm " + out + "/qip*.xml").c_str()), 0);

  // The newer manifest's digest decides; an older wrong one is ignored.
  write(out + "/qip100.xml", manifestXml(100, fileXml("a.txt", wrong)));
  write(out + "/QIP200.XML", manifestXml(200, fileXml("a.txt", ha)));
  EXPECT_TRUE(manifest_checkInstall(tree.c_str(), out.c_str()));
  write(out + "/qip300.xml", manifestXml(300, fileXml("a.txt", wrong)));
  EXPECT_FALSE(manifest_checkInstall(tree.c_str(), out.c_str()));

  // A manifest with one unnamed file contributes nothing at all, and a
  // malformed one is ignored.
  write(out + "/qip300.xml",
        manifestXml(300, fileXml("a.txt", wrong) + fileXml("x", wrong, false)));
  write(out + "/qip400.xml", "<?xml version=\"1.0\"?>\n<package><content datestamp=\"400\">");
  EXPECT_TRUE(manifest_checkInstall(tree.c_str(), out.c_str()));
  write(out + "/qip500.xml", manifestXml(500, fileXml("gone.txt", ha)));
  EXPECT_FALSE(manifest_checkInstall(tree.c_str(), out.c_str()));
  EXPECT_FALSE(manifest_checkInstall(tree.c_str(), tree.c_str())); // no manifest there
}

TEST(ManifestOrder, FileNameAndCompareDatestamps) {
  std::string name = manifest_fileName();
  EXPECT_EQ(name.substr(0, 3), "qip");
  EXPECT_EQ(name.substr(name.size() - 4), ".xml");

  XmlElement *older = uxml_newElement("package"), *newer = uxml_newElement("package"),
             *none = uxml_newElement("package");
  XmlElement *c1 = uxml_newElement("content"), *c2 = uxml_newElement("content");
  XmlAttribute *d1 = uxml_newAttr("datestamp"), *d2 = uxml_newAttr("datestamp");
  uxml_setAttrValue(d1, "5");
  uxml_setAttrValue(d2, "70");
  uxml_addAttr(c1, d1);
  uxml_addAttr(c2, d2);
  uxml_addChild(older, c1);
  uxml_addChild(newer, c2);
  EXPECT_LT(manifest_compareDatestamps(&newer, &older), 0);
  EXPECT_GT(manifest_compareDatestamps(&older, &newer), 0);
  EXPECT_GT(manifest_compareDatestamps(&none, &older), 0);
  EXPECT_EQ(manifest_compareDatestamps(&older, &older), 0);
  uxml_freeTree(older);
  uxml_freeTree(newer);
  uxml_freeTree(none);
}
