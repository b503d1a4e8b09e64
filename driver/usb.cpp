// The USB descriptor generator: the descriptor file read block by block
// into device records, then each device written as C.
#include "usb.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "alert.h"
#include "arglist.h"
#include "outfile.h"
#include "strcache.h"

namespace {

// dir is 0x80 for "in" and 0 for "out", so write_device can OR it with number: endpoint 1 in is
// written as 0x81.
struct Endpoint {
  unsigned number = 0, dir = 0, type = 0, packet = 0, interval = 0;
};

// Written as 9 bytes: length, type, attributes, then timeout, transfer and version as two bytes
// each, low byte first.
struct Function {
  unsigned attributes = 0, timeout = 0, transfer = 0, version = 0;
};

// write_device puts the endpoints before the functions, whatever their order in the input.
struct Interface {
  unsigned number = 0, cls = 0, subclass = 0, protocol = 0, name = 0;
  std::vector<Endpoint> endpoints;
  std::vector<Function> functions;
};

// total is the size in bytes of the configuration with all that is nested in it. It starts at 9
// for its own descriptor, and the parsers add 9 per interface, 7 per endpoint and 9 at
// ENDFUNCTION. One interface with two endpoints gives 9 + 9 + 14 = 32. offset stays 0 until
// write_device sets it.
struct Config {
  unsigned attributes = 0x80, power = 0, id = 0, name = 0, total = 9, offset = 0;
  std::vector<Interface> interfaces;
};

// A text as UTF-16 code units.
typedef std::vector<unsigned> Units;

// strings and units run in parallel: string_index adds to both or to neither, and write_device
// reads them with the same index.
struct Device {
  const char *name = "";
  bool keep = true;
  unsigned cls = 0, subclass = 0, protocol = 0, packet = 64, usb = 0, vid = 0, pid = 0, release = 0,
           manufacturer = 0, product = 0, serial = 0;
  std::vector<Config> configs;
  std::vector<std::string> strings; // texts, index i + 1
  std::vector<Units> units;
  unsigned nextInterface = 0;
};

std::string default_serial; // top-level SERIAL; stays for the run
// Kept apart from the text so that an empty top-level SERIAL still counts as set.
bool have_default_serial;

FILE *in;
unsigned lineNo, lineBase;
KwLine kw;

// Overwrites kw, which the helpers below read, so whatever is needed from a line must be taken
// before the next call.
bool next() {
  if (!kwfile_nextLine(in, &kw)) return false;
  lineNo = kwfile_lineCount() - lineBase;
  return true;
}

bool is(const char *word) {
  return !strcasecmp(kw.keyword, word);
}

// Trims blanks and tabs at both ends; a missing value and one of blanks only both come back empty.
std::string value() {
  std::string v = kw.value ? kw.value : "";
  size_t a = v.find_first_not_of(" \t"), b = v.find_last_not_of(" \t");
  return a == std::string::npos ? "" : v.substr(a, b - a + 1);
}

void bad(const char *why) {
  alert_num(1236, kw.keyword, why);
}

// A number in C notation; false (1236 "out of range") above limit.
unsigned number(const std::string &text, unsigned limit, bool *ok = nullptr) {
  char *end;
  // strtoul reports overflow through errno, so a stale error must be cleared or it would reject a
  // good number.
  errno = 0;
  // Base 0 lets the prefix choose: "0x10" is 16, "010" is 8 and "10" is 10.
  unsigned long v = strtoul(text.c_str(), &end, 0);
  bool good = errno == 0 && v <= limit;
  if (!good) bad("out of range");
  if (ok) *ok = good;
  return good ? (unsigned)v : 0;
}

// Empty items are kept: "1,,3" gives three items, and an empty text gives one empty item.
std::vector<std::string> list(const std::string &text) {
  std::vector<std::string> out;
  size_t p = 0;
  for (;;) {
    size_t c = text.find(',', p);
    std::string item = text.substr(p, c == std::string::npos ? std::string::npos : c - p);
    size_t a = item.find_first_not_of(" \t"), b = item.find_last_not_of(" \t");
    out.push_back(a == std::string::npos ? "" : item.substr(a, b - a + 1));
    if (c == std::string::npos) return out;
    p = c + 1;
  }
}

// UTF-8 to UTF-16 code units; false for invalid text or a code point
// outside the basic multilingual plane.
bool utf16(const std::string &s, Units &out) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = (unsigned char)s[i];
    unsigned cp, n;
    // The lead byte gives the number n of bytes to follow and the first bits of the code point.
    // For C3 A9, n is 1 and cp goes from 3 to (3 << 6) | 0x29 = 0xE9.
    if (c < 0x80) {
      cp = c;
      n = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      n = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      n = 2;
    } else {
      return false;
    }
    // Rejects a sequence cut off by the end of the text, before the loop below would read past it.
    // For n = 0 the test cannot be true.
    if (i + n >= s.size() + (n ? 0 : 1)) return false;
    for (unsigned k = 1; k <= n; k++) {
      unsigned char d = (unsigned char)s[i + k];
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses overlong forms, such as C0 80 for 0, and encoded surrogates, which are not
    // characters of their own.
    if ((n == 1 && cp < 0x80) || (n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))))
      return false;
    out.push_back(cp);
    i += n + 1;
  }
  return true;
}

// The string index of a text in the device's table (shared by equal texts).
unsigned string_index(Device &d, const std::string &text) {
  for (size_t i = 0; i < d.strings.size(); i++)
    if (d.strings[i] == text) return (unsigned)i + 1;
  Units u;
  if (!utf16(text, u)) {
    bad("expected UTF-8 text without characters above U+FFFF");
    // 0 means "no string" to text_of and write_device, and a refused text leaves both tables
    // unchanged.
    return 0;
  }
  // A descriptor is 2 header bytes plus 2 per unit, and its length must fit in one byte: 126 units
  // make 254, while 127 make 256 and are refused.
  if (2 * u.size() + 2 > 255) {
    bad("out of range");
    return 0;
  }
  d.strings.push_back(text);
  d.units.push_back(u);
  return (unsigned)d.strings.size();
}

// With fewer than three items the remaining targets keep their old values; items after the third
// are ignored.
void triple(unsigned &a, unsigned &b, unsigned &c) {
  std::string v = value();
  if (v.empty()) {
    bad("");
    return;
  }
  std::vector<std::string> items = list(v);
  unsigned *to[3] = {&a, &b, &c};
  for (size_t i = 0; i < items.size() && i < 3; i++)
    *to[i] = number(items[i], 255);
}

// Packs major and minor into two bytes: "2.0" becomes 0x0200. A bare "2" gives the same, as one
// converted number is enough and minor stays 0.
unsigned version(const char *) {
  unsigned major = 0, minor = 0;
  int n = sscanf(value().c_str(), "%u.%u", &major, &minor);
  if (n < 1) {
    bad("expected version number");
    return 0;
  }
  if (major > 255 || minor > 255) {
    bad("out of range");
    return 0;
  }
  return major * 256 + minor;
}

// On a bad value *yes is not set, so callers must test the result before they look at it.
bool yes_no(bool *yes) {
  std::string v = value();
  if (!strcasecmp(v.c_str(), "yes"))
    *yes = true;
  else if (!strcasecmp(v.c_str(), "no"))
    *yes = false;
  else {
    bad("expected \"yes\" or \"no\"");
    return false;
  }
  return true;
}

void unknown() {
  alert_num(1235, kw.keyword);
}

// ---- the blocks; each returns false at the end of the file ----

bool parse_function(Device &d, Interface &i, Config &c) {
  Function f;
  // DOWNLOAD and UPLOAD both set to yes give attributes 3. A "no" does not clear a bit set by an
  // earlier line.
  static const struct {
    const char *word;
    unsigned bit;
  } flags[] = {{"DETACH", 8}, {"TOLERANT", 4}, {"UPLOAD", 2}, {"DOWNLOAD", 1}};
  while (next()) {
    bool handled = false;
    for (const auto &fl : flags)
      if (is(fl.word)) {
        bool y;
        if (yes_no(&y) && y) f.attributes |= fl.bit;
        handled = true;
      }
    if (handled) continue;
    if (is("TIMEOUT")) {
      f.timeout = number(value(), 0xFFFF);
    } else if (is("TRANSFER")) {
      f.transfer = number(value(), 0xFFFF);
      // The limit is the device packet size known at this moment, 64 by default, so a PACKETSIZE
      // line further down is not taken into account.
      if (f.transfer > d.packet) bad("");
    } else if (is("VERSION")) {
      f.version = version("VERSION");
    } else if (is("ENDFUNCTION")) {
      i.functions.push_back(f);
      c.total += 9;
      return true;
    } else {
      unknown();
    }
  }
  i.functions.push_back(f);
  return false;
}

bool parse_endpoint(Interface &i, unsigned n) {
  // The entry is added first and filled through e, which stays valid because nothing else joins
  // i.endpoints before this returns.
  i.endpoints.push_back(Endpoint{});
  Endpoint &e = i.endpoints.back();
  e.number = n;
  while (next()) {
    std::string v = value();
    if (is("DIR")) {
      if (!strcasecmp(v.c_str(), "in"))
        e.dir = 0x80;
      else if (!strcasecmp(v.c_str(), "out"))
        e.dir = 0;
      else
        bad("expected \"in\" or \"out\"");
    } else if (is("TYPE")) {
      // types and codes are parallel, so a new word needs a new code and a higher loop limit.
      static const char *const types[] = {"control", "iso", "isosynchronous", "bulk", "interrupt"};
      static const unsigned codes[] = {0, 1, 1, 2, 3};
      bool found = false;
      for (int k = 0; k < 5; k++)
        if (!strcasecmp(v.c_str(), types[k])) {
          e.type = codes[k];
          found = true;
        }
      if (!found) bad("");
    } else if (is("PACKETSIZE")) {
      e.packet = number(v, 0xFFFF);
      if (e.packet > 1024) bad("must be <= 1024");
    } else if (is("INTERVAL")) {
      e.interval = number(v, 0xFFFFFFFFu);
      if (e.interval >= 256) bad("must be <= 255");
    } else if (is("ENDENDPOINT")) {
      return true;
    } else {
      unknown();
    }
  }
  return false;
}

// Adds the interface and counts its 9 bytes before reading the block, so both are in place if the
// input ends inside it. A false from a nested block goes up through the callers to usb_generate,
// which stops reading.
bool parse_interface(Device &d, Config &c, const std::string &name) {
  c.interfaces.push_back(Interface{});
  Interface &i = c.interfaces.back();
  i.number = d.nextInterface++;
  i.name = string_index(d, name);
  c.total += 9;
  while (next()) {
    if (is("CLASS")) {
      triple(i.cls, i.subclass, i.protocol);
    } else if (is("ENDPOINT")) {
      bool ok;
      unsigned n = number(value(), 15, &ok);
      // number also returns 0 on failure, so ok keeps an out-of-range value from being reported
      // again as endpoint 0.
      if (ok && n == 0) alert_num(1237);
      c.total += 7;
      if (!parse_endpoint(i, n)) return false;
    } else if (is("DFU_FUNCTION")) {
      if (!parse_function(d, i, c)) return false;
    } else if (is("ENDINTERFACE")) {
      return true;
    } else {
      unknown();
    }
  }
  return false;
}

bool parse_config(Device &d, const std::string &name) {
  d.configs.push_back(Config{});
  Config &c = d.configs.back();
  // Taken after the push, so identifiers start at 1; in USB, 0 stands for the unconfigured state.
  c.id = (unsigned)d.configs.size();
  c.name = string_index(d, name);
  while (next()) {
    if (is("POWER")) {
      std::vector<std::string> w;
      std::string v = value();
      // The source comes first, then the current, parted by blanks, tabs or commas: "bus, 100"
      // gives how = "bus" and rest = "100".
      size_t sp = v.find_first_of(" \t,");
      std::string how = v.substr(0, sp), rest = sp == std::string::npos ? "" : v.substr(sp);
      size_t a = rest.find_first_not_of(" \t,");
      rest = a == std::string::npos ? "" : rest.substr(a);
      bool self = !strcasecmp(how.c_str(), "self");
      if (!self && strcasecmp(how.c_str(), "bus")) {
        bad("expected \"bus\" or \"self\"");
        continue;
      }
      unsigned ma = rest.empty() ? 0 : (unsigned)strtoul(rest.c_str(), nullptr, 0);
      if (ma == 0) {
        bad("expected current draw in mA > 0");
        continue;
      }
      // The descriptor byte counts units of 2 mA, so 510 mA, or 255 units, is the most it can
      // hold.
      if (ma > 510) {
        bad("out of range");
        continue;
      }
      // Set after all the checks, so a rejected line changes neither attributes nor power.
      if (self) c.attributes |= 0x40;
      // Rounds up so that an odd figure is not understated: 101 mA becomes 51 units, shown as 102
      // mA.
      c.power = (ma + 1) / 2;
    } else if (is("WAKEUP")) {
      bool y;
      if (yes_no(&y) && y) c.attributes |= 0x20;
    } else if (is("INTERFACE")) {
      if (!parse_interface(d, c, value())) return false;
    } else if (is("ENDCONFIG")) {
      return true;
    } else {
      unknown();
    }
  }
  return false;
}

// The device name becomes the start of C names such as N_data, hence the strict character set. The
// casts matter because the ctype calls are undefined for negative char values.
bool is_identifier(const std::string &s) {
  if (s.empty() || !(isalpha((unsigned char)s[0]) || s[0] == '_')) return false;
  for (char c : s)
    if (!(isalnum((unsigned char)c) || c == '_')) return false;
  return true;
}

bool usb_parse_device(Device &d) {
  while (next()) {
    std::string v = value();
    if (is("USB")) {
      d.usb = version("USB");
    } else if (is("CLASS")) {
      triple(d.cls, d.subclass, d.protocol);
    } else if (is("PACKETSIZE")) {
      d.packet = number(v, 0xFFFF);
      if (d.packet > 1024) bad("must be <= 1024");
    } else if (is("VID")) {
      d.vid = number(v, 0xFFFF);
    } else if (is("PID")) {
      d.pid = number(v, 0xFFFF);
    } else if (is("RELEASE")) {
      d.release = number(v, 0xFFFF);
    } else if (is("MANUFACTURER")) {
      d.manufacturer = string_index(d, v);
    } else if (is("PRODUCT")) {
      d.product = string_index(d, v);
    } else if (is("SERIAL")) {
      d.serial = string_index(d, v);
    } else if (is("CONFIG")) {
      if (!parse_config(d, v)) return false;
    } else if (is("ENDDEVICE")) {
      // Waiting for ENDDEVICE lets a SERIAL anywhere in the block win over the default. With
      // neither, serial stays 0 and write_device leaves a slot for one.
      if (!d.serial && have_default_serial) d.serial = string_index(d, default_serial);
      return true;
    } else {
      unknown();
    }
  }
  return false;
}

// ---- writing ----

const char *text_of(const Device &d, unsigned index) {
  return index ? d.strings[index - 1].c_str() : "";
}

// Writes the byte array while o tracks the position in it, then the access tables from the
// recorded offsets. o must grow by exactly the bytes each part prints, or the tables point to the
// wrong places. d is not const because c.offset is stored on the way.
void write_device(FILE *f, Device &d) {
  const char *N = d.name;
  fprintf(f, "// USB Device \"%s\"\n\n", N);
  fprintf(f, "static USB_CONST unsigned char %s_data[] = {\n", N);
  fprintf(f, "\t%d, 1,\t\t\t// %d byte device descriptor \n", 18, 18);
  fprintf(f, "\t0x%2.2X, 0x%2.2X,\t\t// USB version\n", d.usb & 0xFF, d.usb >> 8);
  fprintf(f, "\t0x%2.2X,0x%2.2X,0x%2.2X,\t\t// class,subclass,protocol\n", d.cls, d.subclass,
          d.protocol);
  fprintf(f, "\t%d,\t\t\t// max packet size\n", d.packet);
  const struct {
    const char *what;
    unsigned v;
  } ids[] = {{"Vendor ID", d.vid}, {"Product ID", d.pid}, {"Product release", d.release}};
  // Two-byte values go low byte first, as USB requires: 0x1234 is written as 0x34, 0x12.
  for (const auto &id : ids)
    fprintf(f, "\t0x%2.2X, 0x%2.2X,\t\t// %s: 0x%X/%d\n", id.v & 0xFF, id.v >> 8, id.what, id.v,
            id.v);
  fprintf(f, "\t%d,\t\t\t// manufacturer: \"%s\"\n", d.manufacturer, text_of(d, d.manufacturer));
  fprintf(f, "\t%d,\t\t\t// product: \"%s\"\n", d.product, text_of(d, d.product));
  // Without a serial, the byte written is the index just after the last string, which is 4 when
  // there are 3 strings.
  if (d.serial)
    fprintf(f, "\t%d,\t\t\t// serial: \"%s\"\n", d.serial, text_of(d, d.serial));
  else
    fprintf(f, "\t%d,\t\t\t// Custom serial\n", (int)d.strings.size() + 1);
  fprintf(f, "\t%d,\t\t\t// number of configurations\n\n", (int)d.configs.size());
  // The device descriptor fills the first 18 bytes. With a single configuration of 32 bytes, the
  // string descriptors begin at 50.
  unsigned long o = 18;
  for (Config &c : d.configs) {
    c.offset = (unsigned)o;
    if (c.total > 0xFFFF) alert_numNoLine(1236, "CONFIG", "out of range");
    fprintf(f, "\t// Configuration %d\n\n", c.id);
    fprintf(f, "\t\t%d, 2,\t\t// %d byte configuration descriptor \n", 9, 9);
    fprintf(f, "\t\t0x%2.2X, 0x%2.2X,\t// total size of conf/interface/endpoint descriptors = %d\n",
            c.total & 0xFF, (c.total >> 8) & 0xFF, c.total);
    fprintf(f, "\t\t%d,\t\t// number of interfaces in this configuration\n",
            (int)c.interfaces.size());
    fprintf(f, "\t\t%d,\t\t// configuration identifier\n", c.id);
    fprintf(f, "\t\t%d,\t\t// configuration name: \"%s\"\n", c.name, text_of(d, c.name));
    fprintf(f, "\t\t0x%2.2X,\t\t// attributes: %s%s", c.attributes,
            (c.attributes & 0x20) ? "Wakeup=yes; " : "Wakeup=no; ",
            (c.attributes & 0x40) ? "self powered\n" : "bus powered\n");
    fprintf(f, "\t\t0x%2.2X,\t\t// power=%dmA\n\n", c.power, c.power * 2);
    o += 9;
    for (Interface &i : c.interfaces) {
      fprintf(f, "\t\t// Interface %d\n", i.number);
      fprintf(f, "\t\t\t%d, 4,\t\t// %d byte interface descriptor \n", 9, 9);
      fprintf(f, "\t\t\t%d,\t\t// interface identifier\n", i.number);
      fprintf(f, "\t\t\t0,\t\t// alternate identifier\n");
      fprintf(f, "\t\t\t%d,\t\t// number of endpoints\n", (int)i.endpoints.size());
      fprintf(f, "\t\t\t0x%2.2X,0x%2.2X,0x%2.2X,\t// class,subclass,protocol\n", i.cls, i.subclass,
              i.protocol);
      fprintf(f, "\t\t\t%d,\t\t// interface name: \"%s\"\n", i.name, text_of(d, i.name));
      o += 9;
      for (const Endpoint &e : i.endpoints) {
        static const char *const types[] = {" control", " isosynchronous", " bulk", " interrupt"};
        fprintf(f, "\t\t\t// Endpoint %d\n", e.number);
        fprintf(f, "\t\t\t\t%d, 5,\t\t// %d byte endpoint descriptor \n", 7, 7);
        fprintf(f, "\t\t\t\t0x%2.2X,\t\t// Endpoint number (%s)\n", e.dir | e.number,
                e.dir ? "in" : "out");
        fprintf(f, "\t\t\t\t0x%2.2X,\t\t//%s\n", e.type, types[e.type & 3]);
        fprintf(f, "\t\t\t\t0x%2.2X, 0x%2.2X,\t// Max packet size %d\n", e.packet & 0xFF,
                (e.packet >> 8) & 0xFF, e.packet);
        fprintf(f, "\t\t\t\t%d,\t\t// Latency/polling interval\n", e.interval);
        o += 7;
      }
      for (const Function &fn : i.functions) {
        fprintf(f, "\n\t\t\t// Function descriptor\n");
        fprintf(f, "\t\t\t\t%d, 0x%X,\t// length and type\n\t\t\t", 9, 0x21);
        unsigned bytes[7] = {fn.attributes,      fn.timeout & 0xFF, fn.timeout >> 8,
                             fn.transfer & 0xFF, fn.transfer >> 8,  fn.version & 0xFF,
                             fn.version >> 8};
        for (unsigned b : bytes)
          fprintf(f, "0x%2.2X, ", b);
        fprintf(f, "\n\n");
        o += 9;
      }
    }
  }
  fprintf(f, "\t// string descriptor 0: language ids\n");
  fprintf(f, "\t4, 3, 9, 4,\n");
  // Slot 0 is for the language ids, which makes string index n match offsets[n]. They take 4
  // bytes, so if they start at 50 the first text starts at 54.
  std::vector<long> offsets{(long)o};
  o += 4;
  for (size_t s = 0; s < d.strings.size(); s++) {
    const Units &u = d.units[s];
    fprintf(f, "\t// string descriptor %d: \"%s\"\n", (int)s + 1, d.strings[s].c_str());
    fprintf(f, "\t%d, 3, ", (int)(2 * u.size() + 2));
    for (unsigned cu : u)
      fprintf(f, "%d, %d, ", cu & 0xFF, cu >> 8);
    fprintf(f, "\n");
    offsets.push_back((long)o);
    o += 2 * u.size() + 2;
  }
  // -1 becomes a null entry in the strings table, at the very index written above for the custom
  // serial.
  if (!d.serial) offsets.push_back(-1);
  if (o > 0xFFFF) alert_numNoLine(1236, "DEVICE", "out of range");
  fprintf(f, "\n};\n");
  fprintf(f, "// sizeof table above should be %lu\n\n", o);
  fprintf(f, "// Access tables for this device\n");
  fprintf(f, "\nstatic USB_CONST unsigned char * USB_CONST\t%s_configurations[] =\n{\n", N);
  for (const Config &c : d.configs)
    fprintf(f, "\t%s_data+%u,\n", N, c.offset);
  fprintf(f, "};\n");
  fprintf(f, "\nstatic USB_CONST unsigned short %s_conf_sizes[] =\n{\n", N);
  for (const Config &c : d.configs)
    fprintf(f, "\t%u,\n", c.total);
  fprintf(f, "};\n");
  fprintf(f, "\nstatic USB_CONST unsigned char * USB_CONST\t%s_strings[] =\n{\n", N);
  for (long off : offsets)
    if (off < 0)
      fprintf(f, "\t0,\n");
    else
      fprintf(f, "\t%s_data+%lu,\n", N, (unsigned long)off);
  fprintf(f, "};\n");
  fprintf(f, "USB_CONST USB_descriptor_table\t%s_table =\n{\n", N);
  fprintf(f, "\t%s_data,\n\t%s_configurations,\n\t%s_strings,\n\t%s_conf_sizes,", N, N, N, N);
  // The string count is the table size, so it includes the language slot and an empty serial slot:
  // 3 strings without a serial give 5.
  fprintf(f, "\t%u, %u,\n};\n", (unsigned)d.configs.size(), (unsigned)offsets.size());
}

// USB_CONST falls back to const when it has not been defined before this point.
const char *const prologue =
    "#ifndef USB_CONST\n#define\tUSB_CONST\tconst\n#endif\n\n\n"
    "#include\t<ozusb.h>\n\n"
    "/* This structure is defined in ozusb.h, here for reference only\n\n"
    "typedef struct\n{\n\tUSB_CONST unsigned char *\t\t\t\tdevice,\n\t\t\t\t\t\t\t* USB_CONST "
    "*\tconfigurations,\n\t\t\t\t\t\t\t* USB_CONST *\tstrings;\n\tUSB_CONST unsigned "
    "short*\t\t\t\tconf_sizes;\n\tunsigned char\t\t\t\t\t\t\tconf_cnt, "
    "string_cnt;\n}\tUSB_descriptor_table;\n"
    "*/\n\n";

} // namespace

// All devices are read before the output is opened, so an input that cannot be opened leaves cFile
// untouched. The reader state is file-wide, so two calls must not overlap.
int usb_generate(const char *usbFile, const char *cFile) {
  in = fopen(usbFile, "r");
  if (!in) {
    alert_numNoLine(140, "USB", usbFile);
    return 0;
  }
  std::vector<Device> devices;
  lineBase = kwfile_lineCount();
  lineNo = 0;
  alert_setLocation(usbFile, &lineNo, nullptr, nullptr);
  while (next()) {
    if (is("DEVICE")) {
      devices.push_back(Device{});
      // d is valid until the next push_back, so its block is read to the end first.
      Device &d = devices.back();
      std::string name = value();
      if (!is_identifier(name)) {
        bad("expected a C identifier");
        // The block is still parsed, so its errors are reported, but nothing is written for it.
        d.keep = false;
      }
      // write_device uses the name after the local string is gone, so d.name points at the text
      // from cache_string instead.
      d.name = cache_string(name.c_str());
      if (!usb_parse_device(d)) break;
    } else if (is("SERIAL")) {
      default_serial = value();
      have_default_serial = true;
    } else {
      unknown();
    }
  }
  fclose(in);
  alert_setLocation("", nullptr, nullptr, nullptr);
  OutFile *of = outfile_open(cFile, "w");
  if (!of) {
    alert_numNoLine(140, "USB output", cFile);
    return 0;
  }
  fputs(prologue, of->fp);
  for (Device &d : devices)
    if (d.keep) write_device(of->fp, d);
  if (!outfile_commit(of)) alert_numNoLine(413, cFile);
  return 1;
}
