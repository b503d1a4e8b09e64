// The 18-series start-up code in psect cinit: the opening labels, one
// block per area to clear or to copy, then the closing labels, the
// one-time loading of the constant table-pointer bytes and the jump to
// main.  Copies read program memory through the table pointer (tblrd*+,
// tablat); FSR0 walks the destination and the counter FSR (FSR1, or FSR2
// when FSR1 is the software stack pointer) counts 16-bit byte counts.
// Each builder returns the lines to write after the cinit psect directive,
// which the psect writer issues; the loop labels are numbered across the
// whole program.
#pragma once
#include <cstdint>
#include <string>

// A new program: the loop counters start at 0; lfsrWorks false (the lfsr
// erratum: LFSROK clear) makes every FSR load two byte moves each.
void startup18_reset(bool lfsrWorks = true);
// One FSR load at the given indentation: "lfsr\tn,value", or without a
// working lfsr "movlw low(value)", "movwf fsrNl", "movlw high(value)",
// "movwf fsrNh".
std::string startup18_fsrLoad(const char *indent, uint32_t n, const char *value, bool lfsrWorks);

// The counter FSR of the stack model (bit 1 or 2 of the model: the
// software stack keeps FSR1).
uint32_t startup18_counterFsr(uint32_t stackModel);

// The opening labels; the NVMREG errata sequence when errata has it.
std::string emitInitStart(uint64_t errata);

// Clears size bytes of psect psect (label "__p" + psect); bank is the
// area's bank (0 and above, -1 access RAM, -2 BIGRAM, -3 unknown); a bit
// area's psect addresses are bit addresses (divided by 8).  Up to 6 bytes
// of a known bank are cleared one by one, more by a loop.
std::string emitClearBss(const char *area, const char *psect, int32_t bank, uint32_t size,
                         bool bitArea, uint32_t counterFsr);

// Copies size bytes from the idata psect romps to the data psect dataps.
std::string emitCopyData(const char *area, const char *romps, const char *dataps, uint32_t size,
                         uint32_t counterFsr);

// The closing labels and the jump to main.  activeTblptr is the number of
// table-pointer bytes the program's const reads load themselves (1 or 2:
// the upper bytes are loaded here once; 0 and 3 load nothing); another
// width is error 1283.  minqcg leaves the table pointer alone.  intFlags
// is the interrupt-level flag code that comes before the loading.
std::string emitInitEnd(uint32_t activeTblptr, bool minqcg, const char *intFlags);
