// The ksim command line: exit statuses, expectations by symbol, the
// loaders (hex, word list, object) and bad input.
#include "ksim_test.h"
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

// The directory is shared by every test here and is not emptied, so a file name used twice
// overwrites the earlier file.
static std::string tmpdir() {
  std::string d = std::string(QV_BUILD_DIR) + "/ksim-cli-test";
  (void)system(("mkdir -p '" + d + "'").c_str());
  return d;
}

// The temporary stream is destroyed at the end of its statement, so the file is flushed and closed
// before the path is handed to a command. Binary mode keeps the object file bytes unchanged.
static std::string put(const std::string &name, const std::string &text) {
  std::string p = tmpdir() + "/" + name;
  std::ofstream(p, std::ios::binary) << text;
  return p;
}

// The status is the exit status, or -1 if the command did not exit normally; out holds standard
// output and standard error together.
struct CliRun {
  int status;
  std::string out;
};

// Runs the program through the shell, which splits args at blanks, so one string can carry several
// options.
static CliRun ksim(const std::string &args) {
  std::string cmd = std::string(KSIM_EXE) + " " + args + " 2>&1";
  FILE *f = popen(cmd.c_str(), "r");
  CliRun r{-1, ""};
  char buf[4096];
  size_t n;
  // Reads up to end of file before pclose, so the output is complete and the child can't block on
  // a full pipe.
  while ((n = fread(buf, 1, sizeof buf, f)) > 0)
    r.out.append(buf, n);
  int st = pclose(f);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Intel HEX of 14-bit words at word address 0 (two bytes per word).
static std::string hex_of(const std::vector<uint32_t> &words, bool eof = true) {
  std::string s;
  char line[80];
  // Each record holds up to four words, so the last may be shorter. The address field counts
  // bytes, twice the word index.
  for (size_t i = 0; i < words.size(); i += 4) {
    size_t n = std::min<size_t>(4, words.size() - i);
    // The checksum covers count, address, type and data. The type is 00 and adds nothing, so it is
    // left out of the sum.
    unsigned addr = (unsigned)(2 * i), sum = (unsigned)(2 * n) + (addr >> 8) + (addr & 0xFF);
    int p = snprintf(line, sizeof line, ":%02X%04X00", (unsigned)(2 * n), addr);
    for (size_t j = 0; j < n; j++) {
      unsigned lo = words[i + j] & 0xFF, hi = (words[i + j] >> 8) & 0xFF;
      p += snprintf(line + p, sizeof line - p, "%02X%02X", lo, hi);
      sum += lo + hi;
    }
    // The checksum is the two's complement of the low byte of the sum: the first record of PROG
    // adds up to 0x1EF and ends in 11. The outer mask turns 0x100 into 00 when that low byte is
    // zero.
    snprintf(line + p, sizeof line - p, "%02X\n", (0x100 - (sum & 0xFF)) & 0xFF);
    s += line;
  }
  // Without the end record a caller can append records of its own, but must then supply the end
  // record too.
  if (eof) s += ":00000001FF\n";
  return s;
}

// Expands to a path and a --device option, so it has to follow --chip directly.
static const std::string CHIP = std::string(KSIM_CHIPS) + "m14.ini --device KM14B";

// movlw 0x34; movwf 0x20; movlw 0x12; movwf 0x21; sleep
static const std::vector<uint32_t> PROG = {0x3034, 0x00A0, 0x3012, 0x00A1, 0x0063};

// Statuses seen here: 0 for a finished run with its expectations met, 1 for a failed expectation,
// 2 for the step limit, 3 for an illegal or unsupported instruction, 4 for a stack error, 5 for
// bad input or an unknown name.
TEST(KsimCli, ExitStatusesAndExpectations) {
  std::string hex = put("p.hex", hex_of(PROG));
  std::string sym = put("p.sym", "_r 20 0 BANK0 1\n%segments\ntext 0 4 CODE 0 0\n"
                                 "%locals\np.obj\nmain 0\n");
  std::string base = "--core m14 --chip " + CHIP + " --hex " + hex + " --sym " + sym;
  // The :2 reads two bytes, low byte first: 0x34 at 0x20 and 0x12 at 0x21 make 0x1234.
  CliRun ok = ksim(base + " --expect _r:2=0x1234 --expect 0x20=0x34");
  EXPECT_EQ(ok.status, 0) << ok.out;
  CliRun bad = ksim(base + " --expect _r:2=0x1235");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("_r:2 = 0x1234, expected 0x1235"), std::string::npos) << bad.out;
  // The program needs five steps to reach and run its sleep, so three end at the limit.
  EXPECT_EQ(ksim(base + " --max-steps 3").status, 2);
  EXPECT_EQ(ksim(base + " --expect nosuch=1").status, 5);
  EXPECT_EQ(ksim(base + " --expect text=0").status, 5); // a segment, not a symbol
  CliRun json = ksim(base + " --dump json");
  // Five one-cycle instructions, sleep included. The dump prints values in decimal, so 0x12
  // appears as 18.
  EXPECT_NE(json.out.find("\"cycles\": 5"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"0x21\": 18"), std::string::npos);

  // A jump to itself counts as a normal end, so no step limit is needed.
  std::string loop = put("loop.hex", hex_of({0x2800})); // goto $
  EXPECT_EQ(ksim("--core m14 --chip " + CHIP + " --hex " + loop).status, 0);
  std::string ill = put("ill.hex", hex_of({0x3100}));
  CliRun r3 = ksim("--core m14 --chip " + CHIP + " --hex " + ill);
  EXPECT_EQ(r3.status, 3);
  EXPECT_NE(r3.out.find("illegal instruction"), std::string::npos);
  // Shares status 3 with the illegal word above; the message tells the two apart.
  std::string trap = put("trap.hex", hex_of({0x0003}));
  CliRun rt = ksim("--core m14 --chip " + CHIP + " --hex " + trap);
  EXPECT_EQ(rt.status, 3);
  EXPECT_NE(rt.out.find("unsupported instruction"), std::string::npos);
  // A return with nothing on the stack.
  std::string ret = put("ret.hex", hex_of({0x0008}));
  EXPECT_EQ(ksim("--core m14 --chip " + CHIP + " --hex " + ret).status, 4);
  // --stop-at a symbol: stops before word 2 with only 0x20 written
  CliRun st = ksim(base + " --stop-at stop --expect 0x21=0");
  EXPECT_EQ(st.status, 5); // no such symbol yet
  // A second symbol file layout, address first and then name. The address of stop is a word
  // address in the program, the other two are data addresses.
  std::string sym2 = put("p2.sym", "0020 _r\n0002 stop\n0021 abc\n");
  // Two words have run at the stop, so 0x20 holds 0x34 while 0x21 still has its initial 0.
  st = ksim("--core m14 --chip " + CHIP + " --hex " + hex + " --sym " + sym2 +
            " --stop-at stop --expect _r=0x34 --expect abc=0 --expect 0x21=0");
  EXPECT_EQ(st.status, 0) << st.out;
}

TEST(KsimCli, StrictReportsUnwrittenReads) {
  // movf 0x22,w; sleep: 0x22 never written
  std::string hex = put("s.hex", hex_of({0x0822, 0x0063}));
  CliRun r = ksim("--core m14 --chip " + CHIP + " --hex " + hex + " --strict");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("unwritten RAM 0x22"), std::string::npos) << r.out;
  // The same read passes without --strict, so the failure above comes from the option alone.
  EXPECT_EQ(ksim("--core m14 --chip " + CHIP + " --hex " + hex).status, 0);
  // 0x5A is 90 in decimal; finding it in W shows that the unwritten byte returns the fill value.
  CliRun f = ksim("--core m14 --chip " + CHIP + " --hex " + hex + " --ram-fill 0x5A --dump json");
  EXPECT_NE(f.out.find("\"w\": 90"), std::string::npos) << f.out;
}

TEST(KsimCli, IrqAtRaisesTheTimerFlag) {
  // 0: goto 0x10; 4: incf 0x70,f; bcf INTCON,2; retfie
  // 0x10: bsf INTCON,5; bsf INTCON,7; loop: btfss 0x70,0; goto loop; sleep
  std::vector<uint32_t> w(0x15, 0);
  w[0] = 0x2810;
  w[4] = 0x0AF0;
  w[5] = 0x110B;
  // The handler must clear the flag before retfie, or the interrupt would be taken again and 0x70
  // would go past 1.
  w[6] = 0x0009;
  w[0x10] = 0x168B;
  w[0x11] = 0x178B;
  w[0x12] = 0x1C70;
  // Jumps back to the btfss, not to itself, so the loop is not taken for a finished program.
  w[0x13] = 0x2812;
  w[0x14] = 0x0063;
  std::string hex = put("irq.hex", hex_of(w));
  std::string a = "--core m14 --chip " + CHIP + " --hex " + hex + " --expect 0x70=1";
  // The step limit keeps the test from hanging if the interrupt never arrives. The next run shows
  // this: without --irq-at the loop uses up all 1000 steps.
  EXPECT_EQ(ksim(a + " --irq-at 40 --max-steps 1000").status, 0);
  EXPECT_EQ(ksim(a + " --max-steps 1000").status, 2);
  // The part after the colon names the interrupt source, and an unknown name is refused.
  EXPECT_EQ(ksim(a + " --irq-at 40:nosuch").status, 5);
}

TEST(KsimCli, LoadersAgree) {
  // a word list and an object file with the same program
  std::string words = put("p.words", "; program\n3034 00A0\n3012 00A1 @4 0063\n");
  // In the word list @4 sets the load address in words; here it is the address the sleep would
  // have had anyway.
  std::string wl =
      "--core m14 --chip " + CHIP + " --words " + words + " --expect 0x20=0x34 --expect 0x21=0x12";
  EXPECT_EQ(ksim(wl).status, 0);
  // An object record is a two-byte length, low byte first, a kind byte and the body. The length
  // counts the body alone, without the three header bytes.
  auto rec = [](int kind, const std::string &body) {
    std::string r;
    r += (char)(body.size() & 0xFF);
    r += (char)(body.size() >> 8);
    r += (char)kind;
    return r + body;
  };
  // The length is given explicitly because the literal contains NUL bytes, at which the plain
  // constructor would stop. The same goes for the literals further down.
  std::string text("\0\0\0\0text\0", 9);
  for (uint32_t x : {0x3034u, 0x00A0u, 0x3012u, 0x00A1u, 0x0063u}) {
    // Program words are stored low byte first, so 0x3034 becomes 34 30.
    text += (char)(x & 0xFF);
    text += (char)(x >> 8);
  }
  std::string obj = rec(2, std::string("\x80\x00text\0", 7)) + rec(1, text) +
                    rec(1, std::string("\0\0\0\0rel\0\x01\x02", 10)) + rec(6, std::string(2, '\0'));
  std::string o = put("p.obj", obj);
  EXPECT_EQ(
      ksim("--core m14 --chip " + CHIP + " --obj " + o + " --expect 0x20=0x34 --expect 0x21=0x12")
          .status,
      0);
  // The last record is three header bytes and two of body; cutting three leaves it without even a
  // full header.
  std::string trunc = put("t.obj", obj.substr(0, obj.size() - 3));
  EXPECT_EQ(ksim("--core m14 --chip " + CHIP + " --obj " + trunc).status, 5);
  CliRun d = ksim("--core m14 --chip " + CHIP + " --words " + words + " --disasm");
  EXPECT_EQ(d.status, 0);
  EXPECT_NE(d.out.find("movlw 0x34"), std::string::npos) << d.out;
  EXPECT_NE(d.out.find("movwf 0x21"), std::string::npos);
  // The listing shows word addresses: the sleep is at 4, not at byte 8.
  EXPECT_NE(d.out.find("000004  0063  sleep"), std::string::npos);
}

TEST(KsimCli, BadInputIsALoadError) {
  std::string good = hex_of(PROG);
  std::string bad_sum = good;
  // Flips the low bit of the last checksum digit of the first record, 11 to 10. It is still a hex
  // digit, so the record stays well formed and fails on the sum.
  bad_sum[bad_sum.find('\n') - 1] ^= 1;
  // Also serves as the program in cases where the core or chip is at fault, so the expected
  // message, not the status, tells which check stopped the run.
  std::string wide = put("wide.hex", hex_of({0xFFFF}));
  std::string base = "--core m14 --chip " + CHIP;
  struct B {
    const char *what;
    std::string args;
    const char *msg;
  };
  // Building the table runs each put call before the first command starts, so file names must
  // differ between cases. The first case drops 12 characters, exactly the end record with its
  // newline.
  const B cases[] = {
      {"truncated hex", base + " --hex " + put("tr.hex", good.substr(0, good.size() - 12)),
       "truncated"},
      {"cut record", base + " --hex " + put("cut.hex", good.substr(0, 20) + "\n:00000001FF\n"),
       "malformed"},
      {"bad checksum", base + " --hex " + put("cs.hex", bad_sum), "checksum"},
      {"not hex", base + " --hex " + put("nh.hex", "hello\n"), "malformed"},
      {"record type 6", base + " --hex " + put("t6.hex", ":0400000600000000F6\n:00000001FF\n"),
       "unsupported record"},
      {"start record of 2 bytes",
       base + " --hex " + put("t5.hex", ":020000050000F9\n:00000001FF\n"), "bad start address"},
      {"word wider than 14 bits", base + " --hex " + wide, "wider than 14 bits"},
      {"missing file", base + " --hex /nonexistent.hex", "can't open"},
      {"unknown core", "--core x16 --chip " + CHIP + " --hex " + wide, "unknown core"},
      {"unknown chip",
       "--core m14 --chip " + std::string(KSIM_CHIPS) + "m14.ini --device NOSUCH --hex " + wide,
       "not present"},
      {"core and chip disagree", "--core k18 --chip " + CHIP + " --hex " + wide, "not a k18"},
      {"bad chip value",
       "--core m14 --chip " + put("bad.ini", "ARCH=KOR14\n[X]\nROMSIZE=G1\n") + " --hex " + wide,
       "ROMSIZE"},
      {"program memory too large",
       "--core m14 --chip " + put("big.ini", "[X]\nARCH=KOR14\nROMSIZE=FFFFFFFF\n") + " --hex " +
           wide,
       "out of range"},
      {"unknown architecture",
       "--core m14 --chip " + put("arch.ini", "[X]\nARCH=KOR16\n") + " --hex " + wide,
       "unknown architecture"},
      {"bank count too large",
       "--core m14 --chip " + put("banks.ini", "[X]\nARCH=KOR14\nROMSIZE=100\nBANKS=FFFFFFFF\n") +
           " --hex " + wide,
       "out of range"},
      {"bank-select bits too many",
       "--core b12 --chip " + put("bsel.ini", "[X]\nARCH=KOR12E\nROMSIZE=100\nBANKSELBITS=40\n") +
           " --hex " + wide,
       "bit count out of range"},
      {"BSR bits too many",
       "--core k18 --chip " + put("bsr.ini", "[X]\nARCH=KOR18\nROMSIZE=100\nBSRBITS=28\n") +
           " --hex " + wide,
       "bit count out of range"},
      {"bad option", base + " --frobnicate", "bad option"},
      {"negative step limit", base + " --hex " + wide + " --max-steps -1", "bad option"},
      {"step limit beyond 64 bits",
       base + " --hex " + wide + " --max-steps 99999999999999999999999", "bad option"},
      {"bad word list", base + " --words " + put("bad.words", "3034 zz\n"), "bad word"},
  };
  for (const B &b : cases) {
    CliRun r = ksim(b.args);
    EXPECT_EQ(r.status, 5) << b.what << ": " << r.out;
    EXPECT_NE(r.out.find(b.msg), std::string::npos) << b.what << ": " << r.out;
  }
  // start-address records (types 03 and 05) load and change nothing
  std::string starts = good.substr(0, good.rfind(":00000001FF")) +
                       ":0400000300000000F9\n:0400000500000000F7\n:00000001FF\n";
  // Expecting 0x12 at 0x21 shows that the program still ran from its usual start with both start
  // records present.
  CliRun sr = ksim(base + " --hex " + put("start.hex", starts) + " --expect 0x21=0x12");
  EXPECT_EQ(sr.status, 0) << sr.out;
  // the baseline core rejects a 13-bit word, the 18-series accepts 16 bits
  std::string w13 = put("w13.hex", hex_of({0x1FFF}));
  EXPECT_EQ(
      ksim("--core b12 --chip " + std::string(KSIM_CHIPS) + "b12.ini --device KB12A --hex " + w13)
          .status,
      5);
}

// Extended address records reach the 18-series memory above 64 KB, and
// configuration words are kept aside; the API reads data by symbol.
TEST(KsimCli, AddressRecordsConfigAndSymbols) {
  KsimMachine k = ksim_make(KSIM_K18, "k18.ini", "K18BIG");
  std::string err;
  // 0x000000: goto 0x10000; 0x10000: movlw 0x5A, movwf 0x20, sleep;
  // 0x300000: one configuration byte
  const char *hex = ":0400000000EF80F09D\n"
                    ":020000040001F9\n"
                    ":060000005A0E206E030001\n"
                    ":020000040030CA\n"
                    ":0100000012ED\n"
                    ":00000001FF\n";
  // A type 04 record gives the upper 16 address bits for the records after it: 0001 places the
  // code at 0x10000, 0030 the configuration byte at 0x300000.
  ASSERT_TRUE(ksim_load_hex_text(k, hex, err)) << err;
  EXPECT_EQ(k.config[0x300000], 0x12);
  ksim_power_on(k);
  EXPECT_EQ(ksim_run(k), KSIM_SLEEP) << k.stop_reason;
  EXPECT_EQ(ksim_peek(k, 0x20), 0x5A);
  // The PC counts bytes on this core: two instructions of two bytes precede the sleep, and it
  // stays there.
  EXPECT_EQ(k.pc, 0x10004u);

  // a segment record (type 02) and a mid-range configuration word
  KsimMachine m = ksim_make(KSIM_M14, "m14.ini", "KM14B");
  const char *hex14 = ":020000020000FC\n"
                      ":040000003430123452\n" // word 0x3034, then 0x3412: retlw 0x12
                      ":02400E00F23F7F\n"     // configuration word 0x3FF2 at word 0x2007
                      ":00000001FF\n";
  ASSERT_TRUE(ksim_load_hex_text(m, hex14, err)) << err;
  EXPECT_EQ(m.prog[0], 0x3034);
  EXPECT_EQ(m.prog[1], 0x3412);
  // Configuration is kept by byte address even on a core with word addresses: word 0x2007 is bytes
  // 0x400E and 0x400F, low byte first.
  EXPECT_EQ(m.config[0x400E], 0xF2);
  EXPECT_EQ(m.config[0x400F], 0x3F);
  std::string sym = put("api.sym", "_count 20 0 BANK0 1\n_word A0 0 BANK1 1\n%locals\n");
  ASSERT_TRUE(ksim_load_symbols(m, sym, err));
  // Poked low byte first, as a two-byte ksim_read_sym puts them together. No program has to run
  // for this.
  ksim_poke(m, 0xA0, 0x34);
  ksim_poke(m, 0xA1, 0x12);
  EXPECT_EQ(ksim_read_sym(m, "_word", 2), 0x1234u);
  uint32_t a;
  EXPECT_TRUE(ksim_symbol(m, "_count", a));
  EXPECT_EQ(a, 0x20u);
}

TEST(KsimCli, EepromExpectDumpAndStrict) {
  // bank 2: EEADR = 5, EEDATA = 0x3C; bank 3: WREN, unlock, WR; wait; sleep
  std::vector<uint32_t> w = {0x1703, 0x3005, 0x008D, 0x303C, 0x008C, 0x1683, 0x150C, 0x3055,
                             0x008D, 0x30AA, 0x008D, 0x148C, 0x188C, 0x280C, 0x0063};
  // The hex file gives each EEPROM byte a whole word, so byte 0 is word 0x2100, or byte address
  // 0x4200, with a zero high byte.
  const std::string ee0 = ":02420000AB0011\n:00000001FF\n"; // EEPROM byte 0 = 0xAB
  std::string chip = std::string(KSIM_CHIPS) + "m14.ini --device KM14EE";
  std::string hex = put("ee.hex", hex_of(w, false) + ee0);
  std::string base = "--core m14 --chip " + chip + " --hex " + hex;
  // An EEPROM byte can be named by its index or by its word address from 0x2100. The two-byte read
  // gives 0xFFAB because byte 1 was never written and reads 0xFF.
  CliRun ok = ksim(base + " --strict --expect eeprom:5=0x3C --expect eeprom:0x2100=0xAB"
                          " --expect eeprom:0:2=0xFFAB --dump json");
  EXPECT_EQ(ok.status, 0) << ok.out;
  EXPECT_NE(ok.out.find("\"eeprom_writes\": 1"), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("\"0x5\": 60"), std::string::npos) << ok.out;
  // 0x7F is the last of 128 bytes, so the expectation on 0x80 below is refused with status 5.
  EXPECT_NE(ok.out.find("\"0x7F\": 255"), std::string::npos) << ok.out;
  CliRun mis = ksim(base + " --expect eeprom:5=0x3D");
  EXPECT_EQ(mis.status, 1);
  // The message prints the length even where the option left it out, so eeprom:5 appears as
  // eeprom:5:1.
  EXPECT_NE(mis.out.find("eeprom:5:1 = 0x3C, expected 0x3D"), std::string::npos) << mis.out;
  EXPECT_EQ(ksim(base + " --expect eeprom:0x80=0").status, 5);
  EXPECT_EQ(ksim("--core m14 --chip " + CHIP + " --hex " + hex + " --expect eeprom:0=0").status, 5);
  // without WREN: the write is refused and counted, a failure under --strict
  w[6] = 0;
  std::string nowren = put("ee2.hex", hex_of(w, false) + ee0);
  base = "--core m14 --chip " + chip + " --hex " + nowren;
  // The refused write leaves byte 5 at 0xFF and is reported, yet the run ends with status 0. With
  // --strict the same refusal gives status 1.
  CliRun lax = ksim(base + " --expect eeprom:5=0xFF");
  EXPECT_EQ(lax.status, 0) << lax.out;
  EXPECT_NE(lax.out.find("1 EEPROM accesses refused"), std::string::npos) << lax.out;
  CliRun strict = ksim(base + " --strict");
  EXPECT_EQ(strict.status, 1);
  EXPECT_NE(strict.out.find("write without WREN"), std::string::npos) << strict.out;
}
