// The converter's table of file formats, and the formats that are only
// identified here.
#include <cstring>

#include "alert.h"
#include "cmfin.h"
#include "coff.h"
#include "conv.h"
#include "elf.h"
#include "image.h"
#include "talzen.h"
#include "ubrof.h"

namespace {

// The no... functions fill table slots for operations a format does not offer; returning false
// makes such a call fail without touching the file.
bool noRead(FILE *, const char *) {
  return false;
}
bool noWrite(FILE *, const char *) {
  return false;
}
bool noDump(FILE *) {
  return false;
}
// These report success without reading or writing anything, so a caller cannot take true as proof
// that data moved.
bool yesRead(FILE *, const char *) {
  return true;
}
bool yesWrite(FILE *, const char *) {
  return true;
}

} // namespace

// The row count must agree with QVCV_FORMAT_COUNT. Intel HEX and S-records share the extension
// "hex", so an extension alone does not tell a row; the identify functions look at the contents
// instead.
const qvcv_format qvcv_formats[QVCV_FORMAT_COUNT] = {
    {qvcv_cmf_identify, process_cmf_segments, noWrite, noDump, "Obrin QV8 Qvconv Map File",
     "qvcvsym", "cmf", false},
    {talzen_identify, talzen_read, talzen_write, noDump, "TAL-ZEN Software", "talzen", "sym",
     false},
    {qvcv_ihex_identify, qvcv_ihex_read, qvcv_ihex_write, noDump, "Intel HEX", "ihex", "hex",
     false},
    {qvcv_s19_identify, qvcv_s19_read, qvcv_s19_write, noDump, "Motorola HEX", "s19", "hex", false},
    {tcoff_identify, tcoff_read, tcoff_write, tcoff_dump, "Torvane COFF", "tcoff", "cof", true},
    {elf_identify, noRead, elf_write, elf_dump, "ELF/DWARF", "elf", "elf", true},
    {qvcv_ubrof_identify, yesRead, yesWrite, qvcv_ubrof_dump, "UBROF", "ubrof", "d43", true},
};
