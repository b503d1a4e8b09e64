// The start-up code of the legacy dialect's sections: a space that is the
// class of sections (compat_isSectionClass) is cleared and copied section
// by section, in the order the sections were mapped to the class, never
// as a whole space.  Each udata section of the class is cleared under the
// area name "Y18 Section: <name>" in its own psect (the section's name),
// in its bank, for its size; each idata section is copied from its idata
// psect "<name>_i" to its psect.  Sections of size 0 give no block.  The
// start-up writer wraps each block as it wraps a space's own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct y18start_block {
  std::string psect; // the psect cleared or copied to
  std::string idata; // a copy: the psect copied from (empty for a clear)
  std::string text;  // the start-up builder's lines
};

// The clear (copy) blocks of the space called space; false when the space
// is no class of sections (the writer then writes the space's own block).
bool y18start_clearBlocks(const char *space, uint32_t counterFsr, std::vector<y18start_block> &out);
bool y18start_copyBlocks(const char *space, uint32_t counterFsr, std::vector<y18start_block> &out);
