// ELF reader and writer, judged by readelf, eu-readelf and pyelftools.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "pa/PAElf.h"
#include "pa/PAException.h"

using namespace pa;

namespace {

std::string Slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads to end of file before pclose, so the command cannot stall on a full pipe. Only standard
// output is collected; a nonzero exit status fails the test, but the text is still returned.
std::string Capture(const std::string &cmd) {
  std::string out;
  FILE *p = popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0)
    out.append(buf, n);
  int rc = pclose(p);
  EXPECT_EQ(rc, 0) << cmd;
  return out;
}

class ElfTest : public testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the final name into this array, so it cannot be a string constant.
    char tmpl[] = "/tmp/pa_elf_XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    dir = tmpl;
  }
  void TearDown() override { Capture("rm -rf '" + dir + "'"); }
  // Writes an object from olmgen text.
  std::string Gen(const std::string &name, const std::string &text) {
    std::string src = dir + "/" + name + ".txt", obj = dir + "/" + name;
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
    // closed before olmgen reads it.
    std::ofstream(src) << text;
    Capture(std::string(PA_PYTHON) + " " QV_SOURCE_DIR "/pa/tools/olmgen '" + src + "' '" + obj +
            "'");
    return obj;
  }
  std::string dir;
};

// .text becomes section 1 and holds 10 bytes, four inc and a ret of 2 bytes each; the writer test
// depends on both facts.
const char *kCode = "section .text\nfunc f\n  inc r1\n  inc r2\n  inc r3\n  inc r4\n  ret\n"
                    "section .data flags=wa align=1\nlabel d\nbytes 01 02\n";

} // namespace

TEST_F(ElfTest, ReaderObjectsAndErrors) {
  std::string obj = Gen("a.o", kCode);
  {
    ElfFile f(obj.c_str(), 1);
    ASSERT_STREQ(f.object.name, obj.c_str());
    EXPECT_EQ(f.object.memberOffset, 0u);
    for (int which = 0; which < 2; ++which) {
      try {
        which ? f.currentObjectSize() : f.currentObjectOffset();
        ADD_FAILURE();
      } catch (const ElfErrorExn &e) {
        EXPECT_STREQ(e.what(), "Not an archive file");
        EXPECT_STREQ(e.file, "src/pa/PAElf");
      }
    }
    EXPECT_EQ(NumSections(f.object), 6u); // null .text .data .symtab .strtab .shstrtab
    // A failing call leaves its code; the next exception has none.
    try {
      GetSection(f.object, 99);
      ADD_FAILURE();
    } catch (const ElfErrorExn &e) {
      EXPECT_NE(e.code, 0u);
      EXPECT_STREQ(e.what(), "elf_getscn");
    }
    // Has to come right after the failed elf_getscn: a code still pending in libelf would show up
    // in this exception.
    try {
      f.currentObjectOffset();
    } catch (const ElfErrorExn &e) {
      EXPECT_EQ(e.code, 0u);
    }
    // Stepping past the only object of a plain file leaves name null, which marks the end.
    f.NextObject();
    EXPECT_EQ(f.object.name, nullptr);
  }
  std::string wide = Gen("w.o", "option class64\nsection .text\nfunc w\n  ret\n");
  // Given directly (not inside an archive), an object of another class is
  // an error that names it.
  try {
    ElfFile w(wide.c_str(), 1);
    ADD_FAILURE();
  } catch (const PAException &e) {
    EXPECT_NE(std::string(e.what()).find("not a 32-bit ELF object: '" + wide + "'"),
              std::string::npos);
  }
  std::string text = dir + "/t.o";
  std::ofstream(text) << "hello\n";
  try {
    ElfFile t(text.c_str(), 1);
    ADD_FAILURE();
  } catch (const ElfErrorExn &e) {
    EXPECT_STREQ(e.what(), "Not an ELF file");
    EXPECT_EQ(e.code, 0u);
    std::string line = FormatException(e);
    EXPECT_EQ(line.substr(line.size() - 17), "(no libelf error)");
  }
  try {
    ElfFile m((dir + "/missing.o").c_str(), 1);
    ADD_FAILURE();
  } catch (const std::system_error &e) {
    // The text is the bare system message, with no path in front.
    EXPECT_STREQ(e.what(), "No such file or directory");
  }
}

TEST_F(ElfTest, WriterChangesJudgedIndependently) {
  std::string obj = Gen("a.o", kCode);
  uint32_t nsyms;
  {
    ElfFile f(obj.c_str(), 1);
    SymbolIterator si(f.object);
    // Counted before the change, because the new symbol is expected to take this index, at the end
    // of the table.
    nsyms = uint32_t(si.count);
  }
  std::vector<uint8_t> body{0x08, 0x95};
  {
    ElfWriter w(obj.c_str());
    uint32_t sec1 =
        w.CreateSection(".new.one", SHT_PROGBITS, SHF_ALLOC | SHF_EXECINSTR, 2, 2, body.data());
    uint32_t sec2 =
        w.CreateSection(".new.two", SHT_PROGBITS, SHF_ALLOC | SHF_EXECINSTR, 2, 2, body.data());
    // Names added as new blocks of the section-name table are found.
    uint32_t idx = 0;
    // Finds the header by its address, so the name lookup below is a check of its own.
    Elf32_Shdr *h2 = w.FindFirstSection(
        [&](const Elf32_Shdr &h) { return &h == elf32_getshdr(elf_getscn(w.elf, sec2)); }, idx);
    ASSERT_NE(h2, nullptr);
    EXPECT_STREQ(GetSectionNameInternal(w.elf, h2->sh_name), ".new.two");
    EXPECT_EQ(w.CreateSymbol("newsym", sec1, 2, 0x12, 8), nsyms);
    // The third Address field is the section to patch and the fourth the offset in it. Passing an
    // addend selects a .rela section; leaving it out selects a .rel one.
    w.CreateRelocInternal(18, Address{0, 0, 1, 0}, nsyms, 0);     // .rela.text (new)
    w.CreateRelocInternal(18, Address{0, 0, 1, 4}, nsyms, 2);     // appended to it
    w.CreateRelocInternal(1, Address{0, 0, sec1, 0}, nsyms);      // .rel.new.one
    // Two bytes replace the six at offset 2, and 10 - 6 + 2 = 6. The relocation at offset 4 stays
    // at 4, as the final listing shows, so adjusting offsets after a size change is up to the
    // caller.
    w.ReplaceData(1, 2, 6, {0xAA, 0xBB});                         // 10 -> 6 bytes
    // The refused call must leave the section whole, or the next line would not find 6 bytes to
    // replace.
    EXPECT_THROW(w.ReplaceData(1, 0, 7, {}), PAException);        // past the end (6 bytes left)
    w.ReplaceData(1, 0, 6, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06}); // ends exactly at the end
    try {
      w.SetRelocAddend(Address{0, 0, 0, 0}, 1);
      ADD_FAILURE();
    } catch (const PAException &e) {
      EXPECT_STREQ(e.what(), "address is not in a reloca section");
    }
    w.Save();
  }
  std::string re = Capture("readelf -W -S -s -r '" + obj + "' 2>&1");
  EXPECT_NE(re.find(".rela.text"), std::string::npos) << re;
  EXPECT_NE(re.find(".rel.new.one"), std::string::npos) << re;
  // Leaving off the first letter matches both Error and error.
  EXPECT_EQ(re.find("rror"), std::string::npos) << re;
  EXPECT_EQ(re.find("arning"), std::string::npos) << re;
  std::string eu = Capture("eu-readelf -S -s -r '" + obj + "' 2>&1");
  EXPECT_NE(eu.find("newsym"), std::string::npos) << eu;
  // Resolves sh_info and sh_link to section names, so a relocation section tied to the wrong
  // target or symbol table shows up as a wrong name in the output.
  const char *py = "import sys\n"
                   "from elftools.elf.elffile import ELFFile\n"
                   "e = ELFFile(open(sys.argv[1], 'rb'))\n"
                   "st = e.get_section_by_name('.symtab')\n"
                   "idx = {s.name: i for i, s in enumerate(st.iter_symbols())}\n"
                   "for n in ('.rela.text', '.rel.new.one'):\n"
                   "    s = e.get_section_by_name(n)\n"
                   "    t = e.get_section(s['sh_info']).name\n"
                   "    print(n, t, e.get_section(s['sh_link']).name, s['sh_entsize'],\n"
                   "          [(r['r_offset'], r['r_info_type'], r['r_info_sym'], r['r_addend'] if "
                   "s.is_RELA() else None)\n"
                   "           for r in s.iter_relocations()])\n"
                   "print('text', e.get_section_by_name('.text').data().hex())\n"
                   "print('newsym', idx['newsym'], st.get_symbol(idx['newsym'])['st_size'])\n";
  std::ofstream(dir + "/judge.py") << py;
  std::string got = Capture(std::string(PA_PYTHON) + " '" + dir + "/judge.py' '" + obj + "'");
  std::string n = std::to_string(nsyms);
  // Entry sizes 12 and 8 are those of 32-bit ELF with and without an addend, three or two 4-byte
  // words. The index n in the entries shows that they refer to newsym.
  EXPECT_EQ(got, ".rela.text .text .symtab 12 [(0, 18, " + n + ", 0), (4, 18, " + n +
                     ", 2)]\n"
                     ".rel.new.one .new.one .symtab 8 [(0, 1, " +
                     n +
                     ", None)]\n"
                     "text 010203040506\n"
                     "newsym " +
                     n + " 2\n")
      << re;
}

TEST_F(ElfTest, RelocationEditsAndUnsavedWriter) {
  std::string obj = Gen(
      "r.o", "option rel\nsection .text\nfunc f\n  reloc R_OLM_LO8_LDI d 0\n  ldi r24, 0\n  ret\n"
             "section .data flags=wa align=1\nlabel d\nbytes 00\n");
  std::string before = Slurp(obj);
  {
    ElfWriter w(obj.c_str());
    // Deletes the whole 4-byte function, a change that would be plain to see if it reached the
    // file.
    w.ReplaceData(1, 0, 4, {});
    w.CreateSymbol("x", 0, 0, 0x10, 0);
  }
  EXPECT_EQ(Slurp(obj), before); // dropped without Save
  uint32_t relsec = 0;
  {
    ElfFile f(obj.c_str(), 1);
    RelocIterator ri(f.object);
    ASSERT_TRUE(ri.GetCurrentRelocation());
    // Kept for the writer below, which addresses an existing entry through its relocation section,
    // not through the section it patches.
    relsec = ri.entry.relocSection;
    EXPECT_EQ(ri.entry.sectionType, uint32_t(SHT_REL));
  }
  {
    ElfWriter w(obj.c_str());
    w.SetRelocType(Address{1, 0, relsec, 0}, 0);
    w.SetRelocOffset(Address{1, 0, relsec, 0}, 2);
    // A REL entry has no addend field, so there is nothing to set.
    EXPECT_THROW(w.SetRelocAddend(Address{1, 0, relsec, 0}, 1), PAException);
    w.Save();
  }
  ElfFile f(obj.c_str(), 1);
  RelocIterator ri(f.object);
  ASSERT_TRUE(ri.GetCurrentRelocation());
  EXPECT_EQ(ri.entry.info & 0xFF, 0u);
  // The iterator reports info in the 64-bit layout, with the symbol in the upper 32 bits, although
  // the file is 32-bit.
  EXPECT_NE(ri.entry.info >> 32, 0u); // the symbol is kept
  EXPECT_EQ(ri.entry.offset, 2u);
}
