/*
 * Builds the exception for failed libelf calls and turns exceptions into a single line of text
 * with source, line, function and message, followed by libelf's own text for its errors.
 */
#include "pa/PAException.h"

#include <libelf.h>

namespace pa {

// elf_errno returns the pending code and clears it, so the exception must be built before another
// libelf call can change the code.
ElfErrorExn::ElfErrorExn(const std::string &message, uint32_t line, const char *function)
    : PAException(message, "src/pa/PAElf", line, function), code(uint32_t(elf_errno()) & 0xFF) {}

std::string FormatException(const PAException &e) {
  return std::string(e.file) + "@" + std::to_string(e.line) + ": " + e.function + ": " + e.what();
}

std::string FormatException(const ElfErrorExn &e) {
  // With no error code libelf has no text to give.
  const char *msg = e.code ? elf_errmsg(int(e.code)) : nullptr;
  return FormatException(static_cast<const PAException &>(e)) + " (" +
         (msg ? msg : "no libelf error") + ")";
}

} // namespace pa
