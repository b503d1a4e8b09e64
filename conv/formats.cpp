// The converter's table of file formats, and the formats that are only
// identified here.
#include <cstring>

#include "alert.h"
#include "cmfin.h"
#include "coff.h"
#include "conv.h"
#include "image.h"
#include "talzen.h"
#include "ubrof.h"

namespace {

bool magic(FILE *in, const char *bytes, size_t n) {
  char buf[8] = {};
  return fread(buf, 1, n, in) == n && memcmp(buf, bytes, n) == 0;
}

bool noRead(FILE *, const char *) {
  return false;
}
bool noWrite(FILE *, const char *) {
  return false;
}
bool noDump(FILE *) {
  return false;
}
bool yesRead(FILE *, const char *) {
  return true;
}
bool yesWrite(FILE *, const char *) {
  return true;
}

bool elfIdentify(FILE *in) {
  return magic(in,
               "\x7f"
               "ELF",
               4);
}
// ELF/DWARF output and its dump come with the ELF writer.
bool elfWrite(FILE *, const char *) {
  alert_num(1302);
  cleanup(1);
}
bool elfDump(FILE *) {
  alert_num(1302);
  cleanup(1);
}
} // namespace

const qvcv_format qvcv_formats[QVCV_FORMAT_COUNT] = {
    {qvcv_cmf_identify, process_cmf_segments, noWrite, noDump, "Obrin QV8 Qvconv Map File",
     "qvcvsym", "cmf", false},
    {talzen_identify, talzen_read, talzen_write, noDump, "TAL-ZEN Software", "talzen", "sym",
     false},
    {qvcv_ihex_identify, qvcv_ihex_read, qvcv_ihex_write, noDump, "Intel HEX", "ihex", "hex",
     false},
    {qvcv_s19_identify, qvcv_s19_read, qvcv_s19_write, noDump, "Motorola HEX", "s19", "hex", false},
    {tcoff_identify, tcoff_read, tcoff_write, tcoff_dump, "Torvane COFF", "tcoff", "cof", true},
    {elfIdentify, noRead, elfWrite, elfDump, "ELF/DWARF", "elf", "elf", true},
    {qvcv_ubrof_identify, yesRead, yesWrite, qvcv_ubrof_dump, "UBROF", "ubrof", "d43", true},
};
