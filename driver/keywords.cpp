// The keyword tables: value, names, help description, argument buffer and
// flags (KW_DEFAULT marks the shipped default set).
#include "keywords.h"

// Holds the keyword tables that give each option argument its value, its accepted names, its help
// text and its default mark. Each table ends with an END row, which readers such as print_keywords
// in driver/help.cpp recognise by its null names. Rows print in table order, and a row without a
// description is left out of the help. The kwbuf arrays start out empty and hold the text given
// with a keyword that takes an argument; check_interrupt_options reads kwbuf_ivt this way.
char kwbuf_elf[OZOPT_ARGBUF], kwbuf_oscval[OZOPT_ARGBUF], kwbuf_ivt[OZOPT_ARGBUF],
    kwbuf_stack[OZOPT_ARGBUF];

// Rows marked D get a star in the help. Several rows of one table may carry it, and the default is
// then the whole set.
#define D KW_DEFAULT
// The end is marked by the null names and not by the value 0, because real rows such as none in
// kw_codecov and level 0 in kw_warn also have the value 0.
#define END                                                                                        \
  { 0, nullptr, nullptr, nullptr, 0 }

// A semicolon separates two names for one row, so c89 and c90 give the same value. The help prints
// the names column as it stands, semicolon included.
ozopt_kw_t kw_std[] = {{0x1, "c89;c90", "Support ISO C90 programs", nullptr, D},
                       {0x2, "c99", "Support ISO C99 programs", nullptr, 0},
                       END};

// Each row has its own bit, so requests can be combined: builtins with headers makes 0x11.
ozopt_kw_t kw_info[] = {{0x1, "builtins", "List built in functions", nullptr, 0},
                        {0x2, "defines", "List defined macros", nullptr, 0},
                        {0x4, "defvals", "List defined macros with values", nullptr, 0},
                        {0x8, "devices;chips", "List supported devices", nullptr, 0},
                        {0x10, "headers", "List included header files", nullptr, 0},
                        {0x20, "conf",
                         "List built in functions and defined macros in predefined.conf style",
                         nullptr, 0},
                        END};

// The order of the rows is the order in the help, not that of the values: class, 0x10, prints
// second. Just mem is marked as default. A new row needs a bit that no other row uses; 0x400 is
// the highest one taken.
ozopt_kw_t kw_summary[] = {
    {0x1, "psect", "Displays memory psect usage", nullptr, 0},
    {0x10, "class", "Displays memory class usage", nullptr, 0},
    {0x2, "mem", "Displays overall memory usage", nullptr, D},
    {0x4, "hex", "Displays HEX file usage", nullptr, 0},
    {0x8, "file", "Summary information is put into a text file as well as on screen", nullptr, 0},
    {0x20, "xml", "A summary of program and data memory spaces is put into an XML file", nullptr,
     0},
    {0x40, "xmlfull", "A summary of all memory spaces is put into an XML file", nullptr, 0},
    {0x80, "sha1", "A SHA1 hash of the generated HEX file", nullptr, 0},
    {0x100, "sha256", "A SHA256 hash of the generated HEX file", nullptr, 0},
    {0x200, "stack", "Display stack usage guidance", nullptr, 0},
    {0x400, "stackfull", "Include a detailed stack usage report in the map file", nullptr, 0},
    END};

// The default is the third row, so neither the position of a row nor the size of its value tells
// which one is the default.
ozopt_kw_t kw_ccmode[] = {{0x2, "y18", "Obrin Y18 Traditional", nullptr, 0},
                          {0x4, "y18e", "Obrin Y18 Exteneded", nullptr, 0},
                          {0x1, "qrx", "TAL-ZEN C", nullptr, D},
                          {0x40, "jxi", "JXI C Interface", nullptr, 0},
                          {0x80, "iar", "IAR ARM Compiler", nullptr, 0},
                          END};

// none is 0, so it cannot be found with a bit test, and its value looks the same as a setting that
// was never filled in. No row is marked as default.
ozopt_kw_t kw_codecov[] = {{0x0, "none", "No code coverage", nullptr, 0},
                           {0x1, "ram", "Record coverage data in RAM", nullptr, 0},
                           END};

// As in kw_codecov, the first row is 0 and no row is marked as default; a test of bit 0x1 tells
// the two apart.
ozopt_kw_t kw_isa[] = {{0x0, "std", "Standard instruction set", nullptr, 0},
                       {0x1, "xinst", "Extended instruction set", nullptr, 0},
                       END};

// Here the value is the level itself, a signed number from -9 to 9, not a bit. Levels have to be
// compared as numbers: a bit test on -9 would match nearly every mask. The value must also stay in
// a signed type, or the negative levels would turn into very large ones.
ozopt_kw_t kw_warn[] = {{-9, "-9", "Level -9", nullptr, 0}, {-8, "-8", "Level -8", nullptr, 0},
                        {-7, "-7", "Level -7", nullptr, 0}, {-6, "-6", "Level -6", nullptr, 0},
                        {-5, "-5", "Level -5", nullptr, 0}, {-4, "-4", "Level -4", nullptr, 0},
                        {-3, "-3", "Level -3", nullptr, 0}, {-2, "-2", "Level -2", nullptr, 0},
                        {-1, "-1", "Level -1", nullptr, 0}, {0, "0", "Level 0", nullptr, D},
                        {1, "1", "Level 1", nullptr, 0},    {2, "2", "Level 2", nullptr, 0},
                        {3, "3", "Level 3", nullptr, 0},    {4, "4", "Level 4", nullptr, 0},
                        {5, "5", "Level 5", nullptr, 0},    {6, "6", "Level 6", nullptr, 0},
                        {7, "7", "Level 7", nullptr, 0},    {8, "8", "Level 8", nullptr, 0},
                        {9, "9", "Level 9", nullptr, 0},    END};

// Unlike in kw_codecov, none has the value 1, so a value other than 0 does not by itself mean that
// a debugger was chosen. No row uses 0x2.
ozopt_kw_t kw_debugger[] = {{0x1, "none", "No debugger", nullptr, 0},
                            {0x4, "tulo2", "Obrin TULO2", nullptr, 0},
                            {0x8, "tulo3", "Obrin TULO3", nullptr, 0},
                            {0x10, "tulo4", "Obrin TULO4", nullptr, 0},
                            {0x20, "vanta2", "Obrin Vanta 2", nullptr, 0},
                            {0x40, "vanta3", "Obrin Vanta 3", nullptr, 0},
                            {0x80, "vanta4", "Obrin Vanta 4", nullptr, 0},
                            {0x100, "brel", "Obrin BREL", nullptr, 0},
                            {0x200, "kelvo", "Obrin KELVO", nullptr, 0},
                            {0x400, "sorn4", "Obrin SORN4", nullptr, 0},
                            END};

// The values must stay equal to UI_IGNORE, UI_RESET and UI_SWBP in driver/interrupts.cpp. No row
// is a default, because check_interrupt_options treats 0 as not given and then chooses by the
// chip.
ozopt_kw_t kw_undefints[] = {
    {0x1, "ignore", "Leave the unassigned interrupt vectors unprogrammed", nullptr, 0},
    {0x2, "reset", "Program unassigned interrupt vectors to reset", nullptr, 0},
    {0x4, "swbp", "Program unassigned interrupts vectors with a software breakpoint", nullptr, 0},
    END};

// The descriptions exclude one another, so one row applies at a time, even though the values are
// separate bits.
ozopt_kw_t kw_addrqual[] = {
    {0x1, "ignore", "address space qualifiers are ignored", nullptr, D},
    {0x2, "request", "address space qualifiers treated as hints", nullptr, 0},
    {0x4, "require", "address space qualifiers treated as requirement", nullptr, 0},
    {0x8, "reject", "address space qualifiers are not permitted", nullptr, 0},
    END};

// lean and rich are opposites with a bit each, so neither is expressed by the value 0.
ozopt_kw_t kw_parser[] = {
    {0x1, "lean", "Do not include unused symbols in intermediate files", nullptr, D},
    {0x2, "rich", "Include unused symbols in intermediate files", nullptr, 0},
    END};

// Both rows are marked as default, which makes the default set 0x1 | 0x2 = 0x3.
ozopt_kw_t kw_pragmaconfig[] = {
    {0x1, "driver", "The driver writes assembly code to program conifg & idloc registers", nullptr,
     D},
    {0x2, "as", "The cgen uses the config assembler directive to program conifg & idloc registers",
     nullptr, D},
    END};

// The default is the middle row, driver, with the value 0x2.
ozopt_kw_t kw_qvmerge[] = {{0x1, "legacy", "Use the legacy QVMERGE utility", nullptr, 0},
                           {0x2, "driver", "Driver performs all QVMERGE opertions", nullptr, D},
                           {0x4, "utility", "QVMERGE utility performs all operations", nullptr, 0},
                           END};

// The three rows share kwbuf_stack, so there is room for one argument whichever model is chosen,
// and a reader of the buffer need not know which keyword filled it. The help adds :argument to
// each of the three names.
ozopt_kw_t kw_stack[] = {
    {0x1, "compiled;nonreentrant",
     "All functions will use a statically allocated compiled stack unless otherwise specified",
     kwbuf_stack, 0},
    {0x2, "hybrid",
     "Functions requiring reentrancy will use a conventional software stack; all other functions "
     "will use a compiled stack, unless otherwise specified",
     kwbuf_stack, 0},
    {0x4, "software;reentrant",
     "All functions will use a conventional software stack unless otherwise specified", kwbuf_stack,
     0},
    END};

// The values are sets of bits that overlap. Level 3 is 0x30001, the 0x10001 of levels 4 to 9 plus
// 0x20000, while s adds 0x40000 instead. Bit 0x1, which asm has alone, is part of each numbered
// level and of s, but not of g. So a level cannot be recognised by testing one shared bit. local,
// 0x200000, overlaps no level and can be added to any of them. The newline at the end of the g
// text puts a blank line after the levels in the help.
ozopt_kw_t kw_opt[] = {{0x101, "1", "Optimize level 1", nullptr, 0},
                       {0x10201, "2", "Optimize level 2", nullptr, D},
                       {0x10001, "4", nullptr, nullptr, 0},
                       {0x10001, "5", nullptr, nullptr, 0},
                       {0x10001, "6", nullptr, nullptr, 0},
                       {0x10001, "7", nullptr, nullptr, 0},
                       {0x10001, "8", nullptr, nullptr, 0},
                       {0x10001, "9", nullptr, nullptr, 0},
                       {0x30001, "3;speed", "Optimize favoring speed over space", nullptr, 0},
                       {0x50001, "s;space", "Optimize favoring space over speed", nullptr, 0},
                       {0x80000, "g;debug", "Optimize favoring accurate debug\n", nullptr, 0},
                       {0x200000, "local", "Localized optimizations", nullptr, 0},
                       {0x100000, "stable;invariant", nullptr, nullptr, 0},
                       {0x1, "asm", nullptr, nullptr, 0},
                       {0x2, "asmfile", "Optimize assembler files", nullptr, 0},
                       END};

// Each format has its own bit, so several can be asked for at once: intel with elf makes 0x4001.
// lib and a share a description but not a value, and so do not stand for one another. elf takes an
// argument, kept in kwbuf_elf.
ozopt_kw_t kw_output[] = {{0x1, "intel;inhx32", "Intel Hex", nullptr, 0},
                          {0x8, "mot;motorola;s19", "Motorola Hex", nullptr, 0},
                          {0x20, "bin;binary", "Binary", nullptr, 0},
                          {0x4000, "elf", "ELF/DWARF", kwbuf_elf, 0},
                          {0x1000, "tcof;tcoff;obcoff", "Torvane KOR COFF", nullptr, 0},
                          {0x200000, "lib", "library file", nullptr, 0},
                          {0x400000, "lpp", "p-code library file", nullptr, 0},
                          {0x2000000, "a", "library file", nullptr, 0},
                          {0x800000, "inhx032", "Intel Hex, extend address zero", nullptr, 0},
                          END};

// No default is marked here, so the help shows neither row with a star.
ozopt_kw_t kw_char[] = {{0x1, "unsigned", "char type is unsigned", nullptr, 0},
                        {0x2, "signed", "char type is signed", nullptr, 0},
                        END};

// These values are not independent bits: full, 0x3, contains both none, 0x1, and crit, 0x2. They
// must be compared whole, since a test of bit 0x1 would take full for none.
ozopt_kw_t kw_callgraph[] = {{0x0, "std", "Short form", nullptr, 0},
                             {0x2, "crit", "Critical paths only", nullptr, 0},
                             {0x3, "full", "Fully expanded", nullptr, 0},
                             {0x1, "none", "None", nullptr, D},
                             END};

// The values are codes and not widths: 24 bits is 0x1 and 32 bits is 0x2.
ozopt_kw_t kw_double[] = {{0x1, "24", "Double type is 24-bits", nullptr, 0},
                          {0x2, "32", "Double type is 32-bits", nullptr, 0},
                          END};

// 24 and 32 have the same values as in kw_double. The extra row double, 0x400, makes the type
// follow the double setting instead of naming a width.
ozopt_kw_t kw_float[] = {{0x400, "double", "Float type the same as double", nullptr, 0},
                         {0x1, "24", "Float type is 24-bits", nullptr, 0},
                         {0x2, "32", "Float type is 32-bits", nullptr, 0},
                         END};

// One bit for each row, running without a gap from 0x1 to 0x80000, so any mix can be held in one
// value: lfsr with bsr15 makes 0x24. The next free bit is 0x100000. No row is marked as default.
ozopt_kw_t kw_errata[] = {
    {0x1, "4000", "Address 4000h boundary", nullptr, 0},
    {0x2, "fastints", "Corrupted fast interrupt shadow registers", nullptr, 0},
    {0x4, "lfsr", "LFSR instruction memory corruption", nullptr, 0},
    {0x8, "minus40", "Faulty table reads at -40 degrees C", nullptr, 0},
    {0x10, "reset", "GOTO instruction at reset vector must be preceded by NOP", nullptr, 0},
    {0x20, "bsr15", "Peripherals can misbehave if BSR = 15", nullptr, 0},
    {0x40, "daw", "DAW instruction may improperly clear CARRY bit", nullptr, 0},
    {0x80, "eedat", "Read EEDAT immediately after setting RD bit", nullptr, 0},
    {0x100, "eeadr", "Don't set RD immediately after loading EEADR", nullptr, 0},
    {0x200, "eelvd", "Internal VRef must be enabled to write EEPROM", nullptr, 0},
    {0x400, "fllvd", "Internal VRef must be enabled to write flash", nullptr, 0},
    {0x800, "tblwtint", "Specifically disable interrupt sources during tblwt instruction", nullptr,
     0},
    {0x1000, "FW4000", "Writes to flash must target opposite side of 4000h boundary", nullptr, 0},
    {0x2000, "resetram",
     "Data in RAM location can be corrupted if async. reset occurs during write", nullptr, 0},
    {0x4000, "fetch", "Corruptable instruction fetch. Applying FFFFh at specific locations",
     nullptr, 0},
    {0x8000, "clocksw", "Clock switching can cause a single corrupted instruction", nullptr, 0},
    {0x10000, "branch",
     "PC becomes invalid when restoring from an interrupt during a BRA or BRW instruction", nullptr,
     0},
    {0x20000, "brknop2", "No stopping on H/W breakpoints after NOP2", nullptr, 0},
    {0x40000, "nvmreg", "Setup NVMREG to enable PFM table reads", nullptr, 0},
    {0x80000, "bsr63", "MOVFF corruption when BSR = 63", nullptr, 0},
    END};

// The marked rows add up to a default set of 0x1A97: init, clear, clib, cinc, clink, cmacros,
// config and keep. The rows are not in the order of their bits, so check the whole table before
// taking a new one. The value of ivt must stay equal to RT_IVT in driver/interrupts.cpp. oscval
// and ivt each have their own argument buffer, so both can be given together. stackwarn and
// ramtest have no description and do not appear in the help.
ozopt_kw_t kw_runtime[] = {
    {0x1, "init", "Initialization of data psects", nullptr, D},
    {0x2, "clear", "Clearing of bss psects", nullptr, D},
    {0x4, "clib", "Link in Standard C Libraries", nullptr, D},
    {0x400, "c90lib", "Link in Standard C90 Libraries", nullptr, 0},
    {0x200, "cinc", "Search the standard C library include directories for headers", nullptr, D},
    {0x800, "clink", "Generate and use linker options needed for C programs", nullptr, D},
    {0x1000, "cmacros", "Predefine macros for C programs", nullptr, D},
    {0x80, "config", "Program the device with default config bytes", nullptr, D},
    {0x100, "flp", "Enable function-level profiling", nullptr, 0},
    {0x10, "keep", "Keep generated assembly runtime startup and program code", nullptr, D},
    {0x20, "no_startup", "Do not link in default startup module", nullptr, 0},
    {0x10000, "osccal", "Initialize the oscillator with the oscillator constant", nullptr, 0},
    {0x20000, "resetbits", "Preserve Power-down & Time-out status bits at start up", nullptr, 0},
    {0x40000, "download", "Compile a program that will be installed via a bootloader", nullptr, 0},
    {0x100000, "stackcall", "Use non-stack calls where call depth exceeds hardware limitation",
     nullptr, 0},
    {0x200000, "oscval", "Set the internal clock oscillator calibration value.", kwbuf_oscval, 0},
    {0x400000, "plib", "Link in Peripheral Libraries (18xxxx devices only)", nullptr, 0},
    {0x80000, "stackwarn", nullptr, nullptr, 0},
    {0x1000000, "ivt", "Select the initial IVT.", kwbuf_ivt, 0},
    {0x800000, "ramtest", nullptr, nullptr, 0},
    END};

// All four rows are marked, so the default set is 0xF and taking the defaults also takes stop.
ozopt_kw_t kw_dep[] = {
    {0x1, "stop", "Stop the compilation process after dependency files are generated", nullptr, D},
    {0x2, "list", "Create a dependency file as a list (*.dep)", nullptr, D},
    {0x4, "gcc", "Create a GCC style dependency file (*.d)", nullptr, D},
    {0x8, "sys", "Include system headers in dependency files", nullptr, D},
    END};

// Each mode has its own value and none is marked as default.
ozopt_kw_t kw_emi[] = {{0x1, "bytewrite", "byte write mode", nullptr, 0},
                       {0x2, "byteselect", "byte select mode", nullptr, 0},
                       {0x4, "wordwrite", "word write mode", nullptr, 0},
                       END};

// auto is both the default and 0, so a setting left at zero means the same as the default. off is
// 0x1, so a value other than 0 does not mean that caching is on.
ozopt_kw_t kw_cacheconst[] = {
    {0x0, "auto", "cache constants if RAM is available and code size will be smaller", nullptr, D},
    {0x1, "off", "do not cache constants", nullptr, 0},
    {0x2, "on", "cache constants if RAM is available", nullptr, 0},
    END};

// Each model has a short and a long name for the same value.
ozopt_kw_t kw_B[] = {{0x1, "s;small", "Small memory model", nullptr, 0},
                     {0x2, "l;large", "Large memory model", nullptr, 0},
                     END};

// auto has a value of its own, 0x4, which keeps a choice left to the target device apart from a
// setting that is still 0.
ozopt_kw_t kw_cp[] = {{0x1, "16", "16 bit", nullptr, 0},
                      {0x2, "24", "24 bit", nullptr, 0},
                      {0x4, "auto", "Choose based on the target device", nullptr, D},
                      END};
