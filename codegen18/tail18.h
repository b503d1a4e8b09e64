// The 18-series assembler macros at the head of the output and the pieces
// of the program tail that closes it: the table-pointer width symbol, the
// structure-return area, the parameter psect, the debugger resource, the
// compiler temporaries and the flp bytes; the errata NOP hooks and the
// storage lines of strings and spaces.  Each returns the text to write.
#pragma once
#include <cstdint>
#include <string>

// The macros and global names the generated code uses (after the shared
// byte and word selection macros).
std::string tail18_macros(void);

// "__activetblptr": 3 under the minqcg setting, else width.
std::string tail18_activeTblptr(uint32_t width, bool minqcg);

// The structure-return area when the code used structret (size bytes).
std::string tail18_structret(uint32_t size);

// The parameter psect and its symbols for the parameter bank (0 and above
// a bank; -1, -2, -3 access RAM), steps that come before and after the
// range symbols of the tail.
std::string tail18_paramPsect(int32_t paramBank);
std::string tail18_paramRange(int32_t paramBank);

// The range symbols of the tail (__Labsbss<n>, __Habsbss<n>, __Ldata<n>,
// __Hdata<n>: first address and one past the last of each range): the
// ranges of data memory that absolute objects without initial values take
// (the start-up code clears none of them), then those of absolute objects
// with initial values.
struct discrete_range;
std::string tail18_rangeSymbols(const discrete_range *absbss, const discrete_range *data);

// "___IT", the debugger resource, when one was given.
std::string tail18_debugger(int32_t value);

// The compiler temporaries: btemp of reserve bytes (at least 1 when the
// interrupt-level flags are needed, which then name the flag byte), and
// the names of the word, 3-, 4- and 8-byte temporaries within it (llPart
// bytes of it belong to the 8-byte ones only).  A name whose bytes would
// pass the end of the reserve is not written, so every btemp+n named lies
// inside btemp.
std::string tail18_temps(uint32_t reserve, uint32_t llPart, bool flagsNeeded,
                         const char *flagsSymbol);

// The two bytes the "flp" runtime option reserves in access RAM.
std::string tail18_flp(uint32_t address);

// The errata NOP after a table read: when the errata mask has the 4000 or
// the fetch erratum.
bool hasErrataNops(uint64_t errata);
std::string tail18_errataNop(uint64_t errata);

// A string's bytes, one db line each (printable '0'..'z' with a comment).
std::string emitStringData(const unsigned char *text, uint32_t len);
// n bytes of space: db 0 lines in the program-memory data psects (kinds
// 10, 11, 15-18, 28, 29, 37), otherwise one ds line.
std::string emitSpace(uint32_t n, uint32_t psectKind);
