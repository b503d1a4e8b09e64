// The small target hooks of the 18-series build that the shared modules
// call by name: which memory spaces take a variable (the addrqual and
// minqcg settings, the access bank, BIGRAM, far spaces), far functions,
// return values in memory, library inputs of the legacy dialect, the
// optimiser's candidates for removal, and the at-label forgetting.
// Qualifier bits tested here: far 0x4, near 0x8, __minqcg 0x1000 (the same
// in both builds' qualifier tables).
#pragma once
#include <cstdint>

struct cg_symbol;
struct cg_type;
struct varspace;

// False when a's name starts "BIGRAM"; otherwise true unless b's does (six
// characters compared).
bool isClassBIGRAM(const char *a, const char *b);
// The addrqual, near and __minqcg rules of a space (false without either).
bool misc18_varFitsSpace(const varspace *space, const cg_symbol *sym);
// The whole test of whether a space takes a variable: the access bank's
// refusals, absolute addresses, the legacy sections, BIGRAM's least size
// and the far spaces (a far object there sets the far-objects mark).
// Plain data never goes to an EEPROM space (memory space 3): this build
// places no eeprom objects.
bool misc18_spaceAcceptsVar(const varspace *space, cg_symbol *sym);
// A function declared far: warning 1324 "far" once, and the qualifier goes.
void misc18_farFunction(cg_symbol *fn);
// A reentrant function returns more than 4 bytes in memory, any other one
// more than 1.
bool misc18_retvNeedsMemory(const cg_type *type, const cg_symbol *fn);
// ".lib" names a library only in the legacy dialect.
bool isLegacyLibExt(const char *ext);
// The optimiser may drop an unreferenced symbol at -G2 and above with
// SPEEDOPT or SPACEOPT, under the software stack, or when its function is
// reentrant.
bool optim18_removalCandidate(const cg_symbol *sym);
