// USB descriptor files compiled as C: the generated file against a golden
// and a host compiler, sizes, power, strings and serials, and bad input.
#include <gtest/gtest.h>

#include "tree.h"

namespace {

const char *const kDevice = "# A bulk device\n"
                            "DEVICE = demo\n"
                            "USB = 2.0\n"
                            "CLASS = 0xFF\n"
                            "VID = 0x1234\n"
                            "PID = 0x5678\n"
                            "RELEASE = 0x0100\n"
                            "MANUFACTURER = Acme\n"
                            "PRODUCT = Acme\n"
                            "CONFIG = Main\n"
                            "POWER = self 100\n"
                            "WAKEUP = yes\n"
                            "INTERFACE = Data\n"
                            "CLASS = 0xFF,1,2\n"
                            "ENDPOINT = 1\n"
                            "DIR = in\n"
                            "TYPE = bulk\n"
                            "PACKETSIZE = 64\n"
                            "ENDENDPOINT\n"
                            "ENDINTERFACE\n"
                            "ENDCONFIG\n"
                            "ENDDEVICE\n";

struct Generated {
  DriverResult r;
  std::string c; // the kept C file, "" when none
};

// Compiles the .usb files with -C and reads back the C file the
// preprocessor was given, as the stand-in preprocessor saved it.
Generated generate(Tree &t, const std::vector<std::pair<std::string, std::string>> &files,
                   int nth = 1) {
  std::vector<std::string> args = {"--chip=18t4520", "-C"};
  for (const auto &[name, text] : files) {
    t.write(name, text);
    args.push_back(name);
  }
  std::string saved = t.root + "/saved";
  tree_mkdirs(saved);
  t.reply("qvpre * save=" + saved + "\n");
  Generated g{t.run(args), ""};
  std::vector<std::string> kept;
  // The generated sources are the .c arguments under /tmp/; the prefix test leaves out files named
  // relative to the work directory.
  for (const PassRun &run : g.r.runs)
    if (run.tool == "qvpre")
      for (const std::string &a : run.args)
        if (a.size() > 2 && a.substr(a.size() - 2) == ".c" && a.rfind("/tmp/", 0) == 0)
          kept.push_back(a);
  // The copies keep their base names. With fewer than nth files, c stays empty.
  if ((int)kept.size() >= nth)
    g.c = qvtest_readFile(saved + "/" + kept[nth - 1].substr(kept[nth - 1].rfind('/') + 1));
  return g;
}

TEST(Usb, GeneratedFileMatchesAndCompiles) {
  Tree t;
  Generated g = generate(t, {{"dev.usb", kDevice}});
  EXPECT_EQ(g.r.status, 0) << g.r.all();
  ASSERT_NE(g.c, "") << g.r.all();
  EXPECT_EQ(g.c, qvtest_readFile(std::string(QV_GOLDEN_DIR) + "/usb_demo.c"));
  // The host compiler accepts it with a stub of the stack's header.
  std::string dir = qvtest_tempDir();
  // The stub uses USB_CONST without defining it, so the compile passes only if the generated file
  // defines it ahead of including this header.
  qvtest_writeFile(dir + "/ozusb.h",
                   "typedef struct {\n USB_CONST unsigned char *device, * USB_CONST "
                   "*configurations, * USB_CONST *strings;\n USB_CONST unsigned short "
                   "*conf_sizes;\n unsigned char conf_cnt, string_cnt;\n} USB_descriptor_table;\n");
  qvtest_writeFile(dir + "/dev.c", g.c);
  RunResult cc = qvtest_run({"/usr/bin/cc", "-fsyntax-only", "-Wall", "-Werror",
                             "-Wno-unused-variable", "-I" + dir, dir + "/dev.c"});
  EXPECT_EQ(cc.status, 0) << cc.out << cc.err;
  qvtest_removeTree(dir);
}

TEST(Usb, SizesPowerStringsAndSerials) {
  Tree t;
  Generated g = generate(t, {{"dev.usb", kDevice}});
  // 9 + 9 + 7 = 25; strings: "Acme" 10, "Main" 10, "Data" 10.
  EXPECT_NE(g.c.find("= 25\n"), std::string::npos) << g.c;
  // 18 bytes of device descriptor, 25 of configuration, 4 for the language list and 30 of strings
  // make 77.
  EXPECT_NE(g.c.find("// sizeof table above should be 77\n"), std::string::npos);
  // 0xE0 is the mandatory 0x80 with 0x40 for self power and 0x20 for wakeup. Current is counted in
  // units of 2 mA, so 100 gives 0x32.
  EXPECT_NE(g.c.find("\t\t0xE0,\t\t// attributes: Wakeup=yes; self powered\n"
                     "\t\t0x32,\t\t// power=100mA\n"),
            std::string::npos);
  // Acme is stored once and shared as string 1. With Main and Data that makes three, so the
  // serial's index is 4.
  EXPECT_NE(g.c.find("\t1,\t\t\t// manufacturer: \"Acme\"\n\t1,\t\t\t// product: \"Acme\"\n"
                     "\t4,\t\t\t// Custom serial\n"),
            std::string::npos);
  EXPECT_NE(g.c.find("\t0,\n};\nUSB_CONST"), std::string::npos);

  std::string odd = std::regex_replace(std::string(kDevice), std::regex("self 100"), "bus 101");
  odd = std::regex_replace(odd, std::regex("ENDPOINT = 1"), "ENDPOINT = 0");
  odd = std::regex_replace(odd, std::regex("PRODUCT = Acme"), "PRODUCT = caf\xC3\xA9");
  Generated o = generate(t, {{"odd.usb", odd}});
  // An odd current rounds up: 101 mA becomes 51 units, shown as 102 mA.
  EXPECT_NE(o.c.find("\t\t0x33,\t\t// power=102mA\n"), std::string::npos) << o.c;
  EXPECT_NE(o.r.all().find("odd.usb: 15: (1237) endpoint 0 is pre-defined"), std::string::npos)
      << o.r.all();
  // Endpoint 0 is reported, yet the file is still written: number 0 with the direction bit 0x80
  // for in.
  EXPECT_NE(o.c.find("\t\t\t\t0x80,\t\t// Endpoint number (in)\n"), std::string::npos);
  // Length 10 is two header bytes plus four 16-bit units, low byte first. The two UTF-8 bytes of
  // the last letter become the single unit 233.
  EXPECT_NE(o.c.find("\t10, 3, 99, 0, 97, 0, 102, 0, 233, 0, \n"), std::string::npos) << o.c;

  // A top-level SERIAL reaches the devices of a later file of the run.
  std::string two = std::regex_replace(std::string(kDevice), std::regex("demo"), "second");
  // The 2 picks the C file of b.usb, which has no SERIAL of its own.
  Generated s =
      generate(t, {{"a.usb", std::string("SERIAL = 0042\n") + kDevice}, {"b.usb", two}}, 2);
  EXPECT_NE(s.c.find("\t4,\t\t\t// serial: \"0042\"\n"), std::string::npos) << s.c;
}

TEST(Usb, BadInput) {
  Tree t;
  struct Case {
    const char *line, *message;
  } cases[] = {
      {"DEVICE = my-dev\n", "(1236) invalid argument to DEVICE: expected a C identifier"},
      {"DEVICE = d\nPRODUCT = \xC3\n", "(1236) invalid argument to PRODUCT:"},
      {"DEVICE = d\nPRODUCT = \xF0\x9F\x98\x80\n", "(1236) invalid argument to PRODUCT:"},
      {"DEVICE = d\nCONFIG = c\nPOWER = bus 600\n", "invalid argument to POWER: out of range"},
      {"DEVICE = d\nVID = 0x10000\n", "invalid argument to VID: out of range"},
      {"DEVICE = d\nCONFIG = c\nPOWER = bus 0\n",
       "invalid argument to POWER: expected current draw in mA > 0"},
      {"DEVICE = d\nCONFIG = c\nPOWER = mains 10\n",
       "invalid argument to POWER: expected \"bus\" or \"self\""},
      {"DEVICE = d\nUSB = x\n", "invalid argument to USB: expected version number"},
  };
  // Each input must both give its message and end with status 1. The PRODUCT cases are a UTF-8
  // lead byte with no continuation byte and a four-byte character too large for one 16-bit unit;
  // 0x10000 for VID is one past 16 bits.
  for (const Case &c : cases) {
    Generated g = generate(t, {{"bad.usb", c.line}});
    EXPECT_NE(g.r.all().find(c.message), std::string::npos) << c.line << g.r.all();
    EXPECT_EQ(g.r.status, 1) << c.line;
  }
  Generated dropped = generate(t, {{"bad.usb", "DEVICE = my-dev\nENDDEVICE\n"}});
  // The rejected name must not reach the C file even in part; an empty c satisfies this too.
  EXPECT_EQ(dropped.c.find("my"), std::string::npos);

  std::string many;
  for (int i = 0; i < 25; i++)
    many += "BOGUS" + std::to_string(i) + "\n";
  Generated m = generate(t, {{"many.usb", many}});
  size_t n = 0;
  for (size_t p = 0; (p = m.r.all().find("(1235) unknown keyword", p)) != std::string::npos; p++)
    n++;
  // Of the 25 bad lines the first 20 are reported one by one; the 21st error gives the closing
  // message instead.
  EXPECT_EQ(n, 20u) << m.r.all();
  EXPECT_NE(m.r.all().find("too many errors (21)"), std::string::npos);
  EXPECT_EQ(m.r.status, 1);

  // Run directly, since generate would create the file it names.
  DriverResult missing = t.run({"--chip=18t4520", "-C", "nothere.usb"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.all().find("(140) can't open USB file \"nothere.usb\""), std::string::npos)
      << missing.all();
}

} // namespace
