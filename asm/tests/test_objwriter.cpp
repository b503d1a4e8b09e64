// Object records of whole assemblies, checked with the test tree's own
// record reader and golden bytes.
#include "back_fixture.h"
#include <cstring>
#include <gtest/gtest.h>

// Assembles short sources to the end and checks the object records, either as raw bytes or through
// readers such as relocs, syms, data and text_of. kText opens the code psect that most sources
// need; with delta=2 its addresses count two-byte words. A Body reads fields strictly in order, so
// unused ones must be read past as well. Options are globals, set before assemble and cleared
// right after it. The configuration tests depend on their order, since the database stays off once
// it is off.
static const char *kText = "\tpsect text,class=CODE,delta=2\n";

// One line per record, the kind and then the body in hex. It serves as golden text and as failure
// output.
static std::string dump(const Assembly &a) {
  std::string s;
  for (const ObjRec &r : a.obj.recs)
    s += std::to_string(r.kind) + ":" + hex(r.body) + "\n";
  return s;
}

TEST(ObjWriter, SmallProgramGolden) {
  Assembly a =
      assemble(std::string(kText) +
               "\tglobal _main\n_main:\tmovlw 5\n\tmovwf 0x20\n\tbsf 3,5\n\treturn\n\tend _main\n");
  // A broken object stops the test here, before its records are compared.
  ASSERT_TRUE(a.obj.ok) << a.obj.why;
  EXPECT_EQ(a.errors, 0u) << a.messages;
  EXPECT_EQ(dump(a), "7:00 01 02 03 00 01 4B 31 34 41 00 03 0B\n"
                     "2:10 00 74 65 78 74 00\n"
                     "8:00 00 00 00 00 00 00 00 00 02 00 00 74 65 78 74 00 43 4F 44 45 00 00\n"
                     "2:D0 00 00\n"
                     "8:00 00 00 00 00 00 00 00 00 01 00 00 00 00 00\n"
                     "23:0D D0 00 00 00 00 00 00 00 00 00 00 01 00 00\n"
                     "4:00 00 00 00 10 00 74 65 78 74 00 5F 6D 61 69 6E 00\n"
                     "1:00 00 00 00 74 65 78 74 00 05 30 A0 00 83 16 08 00\n"
                     "5:00 00 00 00 74 65 78 74 00\n"
                     "6:00 00\n");
  // The ten bodies hold 121 bytes and each record takes 3 more: 121 + 30 = 151.
  EXPECT_EQ(a.bytes.size(), 151u);
}

TEST(ObjWriter, ExtendedIdentNamesArchitecture) {
  chip_opts.xident = true;
  Assembly a = assemble(std::string(kText) + "\tnop\n");
  // Cleared before the first ASSERT, which could leave the test early and keep the option on for
  // others.
  chip_opts.xident = false;
  ASSERT_TRUE(a.obj.ok);
  Body c(a.obj.recs[0].body);
  // Six single bytes come before the chip string, as in the first record of the golden dump.
  for (int i = 0; i < 6; i++)
    c.u8();
  EXPECT_EQ(c.str(), "K14A:KOR14:ISA=STD");
}

TEST(ObjWriter, LineNumbersWithV) {
  // Line records need all three switches; they are cleared again before any check can fail.
  opctx.line_info = true;
  asm_opt.line_info = true;
  in_opline_follows = true;
  Assembly a = assemble(std::string(kText) +
                        "\tglobal _main\n_main:\tmovlw 5\n\tmovwf 0x20\n\tbsf 3,5\n\treturn\n");
  opctx.line_info = false;
  asm_opt.line_info = false;
  in_opline_follows = false;
  std::string lines;
  bool filnam = false;
  for (const SymEnt &e : a.syms()) {
    if (e.flags == 5) filnam = e.value == 0 && e.name.find("qvasm_test") != std::string::npos;
    // A line entry uses the line number as its name and the address as its value.
    if (e.flags == 4) lines += e.name + "@" + std::to_string(e.value) + "/" + e.psect + " ";
  }
  EXPECT_TRUE(filnam);
  EXPECT_EQ(lines, "3@0/text 4@1/text 5@2/text 6@3/text ");
}

TEST(ObjWriter, ExternalsAndRedirects) {
  Assembly a =
      assemble(std::string(kText) + "\textrn ext\n\tglobal glob\nglob equ ext+2\n\tdw ext\n");
  ASSERT_TRUE(a.obj.ok);
  EXPECT_EQ(a.errors, 0u) << a.messages;
  std::vector<RelEnt> r = a.relocs();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].offset, 0u);
  EXPECT_EQ(r[0].kb, 0x22u);
  EXPECT_EQ(r[0].name, "ext");
  bool ext = false, glob = false;
  for (const SymEnt &e : a.syms()) {
    // An external has value 0 and no psect.
    if (e.name == "ext") ext = e.value == 0 && e.flags == 0x16 && e.psect.empty();
    // "glob equ ext+2" is kept as an offset of 2, with the name "ext" standing in the psect field.
    if (e.name == "glob") glob = e.value == 2 && e.flags == 0x18 && e.psect == "ext";
  }
  EXPECT_TRUE(ext);
  EXPECT_TRUE(glob);
}

TEST(ObjWriter, UndefinedJumpTargetBecomesExtern) {
  Assembly a = assemble(std::string(kText) + "\tgoto nowhere\n\tgoto nowhere\n");
  ASSERT_TRUE(a.obj.ok);
  // Two jumps to the same unknown name give one message and, below, one external symbol. The
  // object stays readable despite the error.
  EXPECT_EQ(a.count(800), 1) << a.messages;
  EXPECT_GE(a.errors, 1u);
  int externs = 0;
  for (const SymEnt &e : a.syms())
    if (e.name == "nowhere" && e.flags == 0x16) externs++;
  EXPECT_EQ(externs, 1);
}

TEST(ObjWriter, ComplexEntryForWideOffset) {
  Assembly a =
      assemble(std::string(kText) + "lab:\tnop\n\tpsect bytes,class=DATA\n\tdb lab+0x100\n");
  ASSERT_TRUE(a.obj.ok);
  std::vector<RelEnt> r = a.relocs();
  ASSERT_EQ(r.size(), 1u);
  // lab+0x100 does not fit the single data byte. The byte stays 00 and the entry carries the whole
  // expression, in which 00 01 00 00 is 0x100 with the low byte first.
  EXPECT_EQ(r[0].kb, 0x31u);
  EXPECT_EQ(hex(r[0].expr), "10 74 65 78 74 00 03 00 01 00 00 04 00");
  EXPECT_EQ(hex(a.data("bytes")), "00");
}

TEST(ObjWriter, FnalignGroupsMerge) {
  // The second directive shares "g" with the first, so all names fall into group 0 and "g" is
  // written once.
  Assembly a = assemble(std::string(kText) + "\tfnalign f,g\n\tfnalign g,h\n");
  std::vector<const ObjRec *> r = a.of(22);
  ASSERT_EQ(r.size(), 1u) << a.messages;
  Body c(r[0]->body);
  EXPECT_EQ(c.u16(), 0u);
  EXPECT_EQ(c.str(), "f");
  EXPECT_EQ(c.str(), "g");
  EXPECT_EQ(c.str(), "h");
  EXPECT_TRUE(c.done());

  // A name too long for a record is cut to what fits beside the group
  // number; the next name goes on in a record of the same group.
  std::string big(600, 'x');
  Assembly b = assemble(std::string(kText) + "\tfnalign " + big + ",g\n");
  ASSERT_TRUE(b.obj.ok) << b.obj.why;
  std::vector<const ObjRec *> rb = b.of(22);
  ASSERT_EQ(rb.size(), 2u);
  Body d(rb[0]->body), e(rb[1]->body);
  EXPECT_EQ(d.u16(), 0u);
  // Group number 2 bytes, name 506 and terminator 1 add up to 509, the record limit.
  EXPECT_EQ(d.str(), std::string(506, 'x'));
  EXPECT_EQ(e.u16(), 0u);
  EXPECT_EQ(e.str(), "g");
}

TEST(ObjWriter, PadExtendsPsectWithEmptyText) {
  std::string src = "\tpsect p,class=DATA,pad=16\n\tds 0x20\n\tdb 1\n";
  Assembly a = assemble(src);
  ASSERT_TRUE(a.obj.ok);
  const ObjRec *last = nullptr;
  // Later records replace earlier ones, so last ends as the final text record of p.
  for (const ObjRec *r : a.of(1))
    if (text_of(*r).psect == "p") last = r;
  ASSERT_NE(last, nullptr);
  // 0x20 reserved bytes and one data byte end at 0x21; padding to a multiple of 16 gives 0x30. The
  // empty record at that address is what extends the psect.
  EXPECT_EQ(text_of(*last).addr, 0x30u);
  EXPECT_TRUE(text_of(*last).data.empty());
}

TEST(ObjWriter, CyclicWithStillWritesBoth) {
  Assembly a = assemble("\tpsect p,class=CODE,with=q\n\tnop\n\tpsect q,class=CODE,with=p\n\tnop\n");
  // The loop of WITH links is reported once, and both psects still get their record.
  EXPECT_EQ(a.count(783), 1) << a.messages;
  int named = 0;
  for (const ObjRec *r : a.of(2)) {
    Body c(r->body);
    // The flags come before the name and must be read past.
    c.u16();
    std::string n = c.str();
    named += n == "p" || n == "q";
  }
  EXPECT_EQ(named, 2);
}

TEST(ObjWriter, ConditionalBlocks) {
  struct Case {
    const char *src;
    const char *data;
    unsigned msg;
  };
  // data is the text psect in hex, low byte first, so "02 30" is "movlw 2". ELSIF opens a level of
  // its own, which is why that row needs two ENDIFs. Ten nested IFs bring message 1003, yet the
  // innermost code is still assembled.
  const Case cases[] = {
      {"\tif 0\n\tmovlw 1\n\telse\n\tmovlw 2\n\tendif\n", "02 30", 0},
      {"\tif 0\n\tif 1\n\tmovlw 1\n\telse\n\tmovlw 2\n\tendif\n\tendif\n\tmovlw 3\n", "03 30", 0},
      {"\tif 0\n\tmovlw 1\n\telsif 1\n\tmovlw 2\n\tendif\n\tendif\n", "02 30", 0},
      {"\tif 1\n\tmovlw 1\n", "01 30", 1489},
      {"\tmovlw 1\n\tendif\n", "01 30", 1490},
      {"\telse\n\tmovlw 1\n", "01 30", 248},
      {"\tif 1\n\tif 1\n\tif 1\n\tif 1\n\tif 1\n\tif 1\n\tif 1\n\tif 1\n\tif 1\n\tif 1\n\tmovlw "
       "4\n",
       "04 30", 1003},
      // a link-time condition: its ENDIF closes it; inside a false block
      // it is dropped with its ops
      {"\textrn e\n\tif e\n\tmovlw 1\n\tendif\n\tif 0\n\tif e\n\tmovlw "
       "2\n\tendif\n\tendif\n\tmovlw 3\n",
       "01 30 03 30", 0},
  };
  for (const Case &c : cases) {
    Assembly a = assemble(std::string(kText) + c.src);
    ASSERT_TRUE(a.obj.ok) << c.src;
    EXPECT_EQ(hex(a.data("text")), c.data) << c.src << a.messages;
    if (c.msg) {
      EXPECT_TRUE(a.has(c.msg)) << c.src << a.messages;
    } else {
      EXPECT_EQ(a.errors, 0u) << c.src << a.messages;
    }
    // Kind 19 appears once for the live link-time condition. The second "if e" sits in a false
    // block and adds none, so the count is 1 and not 2.
    EXPECT_EQ(a.of(19).size(), strstr(c.src, "if e") ? 1u : 0u) << c.src;
  }
}

TEST(ObjWriter, RefusedAlignMakesNoOp) {
  Assembly a = assemble(std::string(kText) + "\talign 0\n\tnop\n");
  EXPECT_TRUE(a.has(856));
  EXPECT_TRUE(a.obj.ok);
  // Only the two bytes of "nop" are there: the refused ALIGN added nothing.
  EXPECT_EQ(hex(a.data("text")), "00 00");
}

TEST(ObjWriter, OverlongNamesAreRefusedNotOverflowed) {
  std::string name(600, 'a');
  Assembly a = assemble(std::string(kText) + "\tglobal " + name + "\n" + name + ":\tnop\n");
  EXPECT_TRUE(a.has(506)) << a.messages;
  EXPECT_TRUE(a.obj.ok) << a.obj.why; // every record within 509 bytes
}

TEST(ObjWriter, OverlongPsectNameWritesNoBrokenText) {
  std::string name(520, 'p');
  Assembly a =
      assemble("\textrn e\n\tpsect " + name + ",class=CODE,delta=2\n\tmovlw e\n\tds 2\n\tnop\n");
  // The name alone is longer than a 509-byte record, so nothing that has to carry it can be
  // written.
  EXPECT_EQ(a.count(506), 2) << a.messages; // its PSECT record and its data
  EXPECT_TRUE(a.obj.ok) << a.obj.why;
  EXPECT_TRUE(a.of(1).empty());
  EXPECT_TRUE(a.of(3).empty());
}

TEST(ObjWriter, ManyFieldsSplitAcrossRecords) {
  std::string src = std::string(kText) + "\textrn e\n";
  // 400 instructions of 2 bytes make 800 bytes, more than one record holds. Each has one
  // relocation, so the split must keep text and relocations together.
  for (int i = 0; i < 400; i++)
    src += "\tmovlw e+" + std::to_string(i % 7) + "\n";
  Assembly a = assemble(src);
  ASSERT_TRUE(a.obj.ok) << a.obj.why;
  EXPECT_EQ(a.data("text").size(), 800u);
  EXPECT_EQ(a.relocs().size(), 400u);
  // After a split, each relocation must still point into the text it belongs to.
  EXPECT_TRUE(relocs_inside_text(a));
}

TEST(ObjWriter, TemporaryLabels) {
  Assembly a =
      assemble(std::string(kText) + "1:\tdecfsz 0x20,f\n\tgoto 1b\n\tgoto 2f\n\tnop\n2:\treturn\n");
  EXPECT_FALSE(a.has(803)) << a.messages;
  // The words are decfsz 0, goto 1, goto 2, nop 3 and return 4, so "2f" becomes address 4 and "1b"
  // address 0. The relocation offsets below count bytes instead: 2 and 4.
  EXPECT_EQ(hex(a.data("text")), "A0 0B 00 28 04 28 00 00 08 00");
  std::vector<RelEnt> r = a.relocs();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].offset, 2u);
  EXPECT_EQ(r[0].name, "text");
  EXPECT_EQ(r[1].offset, 4u);

  Assembly b = assemble(std::string(kText) + "1:\tnop\n\tgoto 1b\n1:\tnop\n\tgoto 1b\n");
  // "1b" means the nearest earlier "1:". The second jump goes to word 2, not back to 0.
  EXPECT_EQ(hex(b.data("text")), "00 00 00 28 00 00 02 28");
  Assembly c = assemble(std::string(kText) + "\tgoto 3f\n");
  EXPECT_TRUE(c.has(803));
}

TEST(ObjWriter, ConfigWords) {
  // ctest runs every test in a process of its own; a whole-binary run may
  // have switched the database off already, for good.
  if (!cfg_is_enabled()) GTEST_SKIP() << "configuration database off in this process";
  Assembly a = assemble("\tconfig CLKSRC=EXT\n", "K14A", "k14a.cfgdata");
  EXPECT_EQ(a.errors, 0u) << a.messages;
  bool psect = false, xpsect = false;
  for (const ObjRec *r : a.of(2)) {
    Body c(r->body);
    uint32_t flags = c.u16();
    if (c.str() == "config") psect = flags == 0xD0;
  }
  for (const ObjRec *r : a.of(8)) {
    // The fields up to the class name are read in record order; space, delta, name and class are
    // the ones compared.
    Body c(r->body);
    c.u32();
    c.u16();
    c.u16();
    uint32_t space = c.u8(), delta = c.u8();
    c.u8();
    c.u8();
    std::string name = c.str(), cls = c.str();
    if (name == "config") xpsect = space == 4 && delta == 2 && cls == "CONFIG";
  }
  EXPECT_TRUE(psect);
  EXPECT_TRUE(xpsect);
  bool text = false;
  for (const ObjRec *r : a.of(1)) {
    TextRec t = text_of(*r);
    // Empty text records are passed over, since they carry no configuration word.
    if (t.psect == "config" && !t.data.empty()) text = t.addr == 0x400E && hex(t.data) == "FD 3F";
  }
  EXPECT_TRUE(text) << dump(a);

  struct Case {
    const char *src;
    unsigned msg;
    const char *data;
  };
  // An unknown setting writes nothing. CLKSRC=INT gives FF 3F, the same word that the forced
  // defaults give, and a quoted setting works like a bare one.
  const Case cases[] = {
      {"\tconfig BOGUS=1\n", 1363, ""},
      {"\tconfig default_configs=sometimes\n", 1361, ""},
      {"\tconfig CLKSRC=2\n", 0, "FE 3F"},
      {"\tconfig \"CLKSRC=INT\"\n", 0, "FF 3F"},
      // forced: written with its defaults, after the warning
      {"\tconfig default_configs=always\n", 1311, "FF 3F"},
      {"\tconfig default_configs=off\n", 0, ""},
  };
  for (const Case &c : cases) {
    Assembly r = assemble(c.src, "K14A", "k14a.cfgdata");
    if (c.msg) {
      EXPECT_TRUE(r.has(c.msg)) << c.src << r.messages;
    } else {
      EXPECT_EQ(r.errors, 0u) << c.src << r.messages;
    }
    EXPECT_EQ(hex(r.data("config")), c.data) << c.src << dump(r);
  }
}

// The database cannot be switched on again in one process: this test
// comes after every test that uses it.
TEST(ObjWriter, ConfigWithoutDatabase) {
  // The empty last argument leaves the database out. A setting that is valid in the test above
  // then brings 1363, the message for an unknown one, and no "config" psect is made.
  Assembly off = assemble("\tconfig CLKSRC=EXT\n", "K14A", "");
  EXPECT_TRUE(off.has(1363)) << off.messages;
  for (const ObjRec *r : off.of(2)) {
    Body c(r->body);
    c.u16();
    EXPECT_NE(c.str(), "config");
  }
}

TEST(ObjWriter, LinearDataBecomesBankedDabs) {
  // The fixture chip lists the general-purpose RAM of bank 0 only.
  Assembly a =
      assemble("\tdlabs 1,0x2000,0x40,buf\n\tdlabs 1,0x30,0x10,b2\n\tdabs 2,0x30,4\n", "K14E");
  EXPECT_EQ(a.errors, 0u) << a.messages;
  std::vector<const ObjRec *> r = a.of(20);
  ASSERT_EQ(r.size(), 1u);
  Body c(r[0]->body);
  std::string got;
  // One record holds all entries, so reading goes on until the body is used up.
  while (!c.done()) {
    uint32_t space = c.u8(), addr = c.u32(), size = c.u32();
    got += std::to_string(space) + ":" + std::to_string(addr) + "+" + std::to_string(size) + ":" +
           c.str() + " ";
  }
  // Each DLABS gives a banked range without a name, then a zero-size entry with the name at the
  // linear address. 0x2000 maps to 0x20 = 32. For b2 it runs the other way: 0x30 is 0x10 into the
  // bank, so the linear address is 0x2010 = 8208. The DABS line passes through unchanged.
  EXPECT_EQ(got, "1:32+64: 1:8192+0:buf 1:48+16: 1:8208+0:b2 2:48+4: ");
}

TEST(ObjWriter, WriteErrorIsReported) {
  // This leaves the program that backend_write_object writes out below.
  Assembly a = assemble(std::string(kText) + "\tnop\n");
  FILE *full = fopen("/dev/full", "w");
  if (!full) GTEST_SKIP() << "no /dev/full";
  MsgCapture cap;
  // /dev/full fails when data reaches the device, and such a small object fits in the stream
  // buffer. The writer therefore has to flush and check before it returns, not leave it to fclose.
  EXPECT_FALSE(backend_write_object(full));
  fclose(full);
  EXPECT_TRUE(cap.has(804));
}

TEST(ObjWriter, LineBuffer) {
  emtext_reset();
  emtext_puts("movlw\t");
  emtext_printf("%d", 42);
  emtext_putc('!');
  const char *s = emtext_string();
  EXPECT_STREQ(s, "movlw\t42!");
  // Five letters, a tab, two digits and "!" make 9.
  EXPECT_EQ(emtext_length(), 9u);
  emtext_reset();
  EXPECT_STREQ(emtext_string(), "");
  EXPECT_STREQ(s, "movlw\t42!"); // interned: still valid after the reset
}
