// The interrupt vector options (see interrupts.h).
#include "interrupts.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "arglist.h"
#include "chipinfo.h"
#include "debug.h"
#include "driver.h"
#include "html.h"
#include "keywords.h"
#include "link.h"
#include "strcache.h"
#include "symt.h"
#include "vector.h"

namespace {

// Settles how unassigned interrupt vectors are filled and where the vector table starts, then
// turns the result into arguments for the code generator and linker. check_interrupt_options must
// run first, once the options and chip are known: it rewrites cf.f_undefints, cf.f_runtime and
// g_ivtAddress, which undefints_arg and ivtinit_arg then read. ivt_base_placements works from the
// pre-link symbols instead, and interrupt_sources_html stands apart, writing a chip's source table
// as HTML.
enum : uint64_t { RT_IVT = 0x1000000 };
// The first three values must match the rows of kw_undefints. UI_SELFJMP has no keyword there;
// check_interrupt_options picks it as the fallback.
enum : uint64_t { UI_IGNORE = 1, UI_RESET = 2, UI_SWBP = 4, UI_SELFJMP = 8 };

// Zero means that no address was accepted, and ivtinit_arg then says default if the ivt bit is
// still set.
uint64_t g_ivtAddress;

const char *undefintsWord(uint64_t v) {
  switch (v) {
  case UI_IGNORE:
    return "ignore";
  case UI_RESET:
    return "reset";
  case UI_SWBP:
    return "swbp";
  case UI_SELFJMP:
    return "selfjmp";
  default:
    return nullptr;
  }
}

// Whether -G appeared among the driver's arguments: its rule needs the
// chip, which may be chosen after it.
bool symbolOptionGiven(void) {
  for (uint32_t i = 0; i < vec_size(driver_args); i++) {
    const char *a = static_cast<const char *>(vec_elementAt(driver_args, i));
    if (a[0] == '-' && a[1] == 'G') return true;
  }
  return false;
}

} // namespace

void check_interrupt_options(void) {
  if (!ci) return;
  // This choice comes before the chip checks below so that they apply to it too: with -G on a chip
  // that has a vector table but no trap, 0 becomes UI_SWBP here and UI_SELFJMP further down.
  if (cf.f_undefints == 0 && symbolOptionGiven())
    cf.f_undefints = chip_supportsIVT(ci) ? UI_SWBP : UI_IGNORE;
  if (!chip_hasInterrupts(ci)) {
    if (cf.f_undefints > UI_IGNORE) alert_num(1313, "undefints", undefintsWord(cf.f_undefints));
    cf.f_undefints = UI_IGNORE;
  } else {
    switch (cf.f_undefints) {
    case 0:
      cf.f_undefints = !chip_supportsIVT(ci)    ? UI_IGNORE
                       : chip_supportsRESET(ci) ? UI_RESET
                                                : UI_SELFJMP;
      break;
    case UI_RESET:
      // An unsupported choice is replaced without a message, unlike the case of a chip without
      // interrupts.
      if (!chip_supportsRESET(ci)) cf.f_undefints = UI_SELFJMP;
      break;
    case UI_SWBP:
      if (!chip_supportsTRAP(ci)) cf.f_undefints = UI_SELFJMP;
      break;
    case UI_IGNORE:
      break;
    default:
      DB_ASSERT(0);
    }
  }
  if (!(cf.f_runtime & RT_IVT)) return;
  const char *arg = kwbuf_ivt;
  if (!chip_supportsIVT(ci)) {
    if (*arg) alert_numNoLine(1309, "ivt", arg);
    // With the bit cleared, ivtinit_arg yields none.
    cf.f_runtime &= ~RT_IVT;
    return;
  }
  if (!*arg) return;
  char *end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so an old value would look
  // like a failure.
  errno = 0;
  unsigned long long v = strtoull(arg, &end, 0);
  // strtoull would accept a sign and turn -1 into the largest value, so signs are refused by hand.
  // Base 0 takes 0x1000 as hex and 4096 as decimal; trailing text such as the h in 10h is refused
  // through end.
  if (!end || *end || errno || arg[0] == '-' || arg[0] == '+' || arg[0] == ' ') {
    alert_numNoLine(2021, "ivt", arg);
    cf.f_runtime &= ~RT_IVT;
    return;
  }
  if (v < chip_getIVTBase(ci)) {
    alert_numNoLine(2022, static_cast<unsigned long>(v));
    // The ivt bit stays set here, so an address below the base ends up as default, not none.
    g_ivtAddress = 0;
    return;
  }
  g_ivtAddress = v;
}

const char *undefints_arg(void) {
  static const char *text;
  // The text is built on the first call and kept, so calling this before check_interrupt_options
  // would freeze the unresolved value.
  if (!text) {
    const char *w = cf.f_undefints ? undefintsWord(cf.f_undefints) : "";
    DB_ASSERT(w);
    text = cache_concat("--undefints=", w ? w : "");
  }
  return text;
}

const char *ivtinit_arg(void) {
  static const char *text;
  if (!text) {
    if (!(cf.f_runtime & RT_IVT))
      text = cache_string("--ivtinit=none");
    else if (g_ivtAddress)
      text = cache_sprintf("--ivtinit=%llX", static_cast<unsigned long long>(g_ivtAddress));
    else
      text = cache_string("--ivtinit=default");
  }
  return text;
}

void ivt_base_placements(arglist_t *l) {
  if (!link_prelink_read()) return;
  symt_iterate(0);
  while (const char *n = symt_iterate(1)) {
    size_t len = strlen(n);
    if (strncmp(n, "ivt0x", 5) || len < 10 || strcmp(n + len - 5, "_base")) continue;
    DB_ASSERT(chip_supportsIVT(ci));
    char *end = nullptr;
    unsigned long a = strtoul(n + 5, &end, 16);
    // The underscore of _base is no hex digit, so parsing must stop exactly there. For
    // ivt0x1008_base, 14 characters long, end has to be n + 9.
    if (end != n + len - 5) {
      DB_ASSERT(0);
      continue;
    }
    // ivt0x1008_base gives -pivt0x1008=01008h; the added 0 makes the number start with a digit
    // even for an address such as A00.
    arglist_addFlagged(l, ARG_CONFIGURABLE, cache_sprintf("-pivt0x%lX=0%lXh", a, a));
  }
}

namespace {

const intsrc_rec *sourceAt(const intsrc_tab *t, uint32_t n) {
  return n < vec_size(t->srcs) ? static_cast<const intsrc_rec *>(vec_elementAt(t->srcs, n))
                               : nullptr;
}

} // namespace

void interrupt_sources_html(const chipinfo_t *c) {
  const intsrc_tab *t = c ? c->intsrcs : nullptr;
  if (!t) return;
  HTML_heading(3, "Interrupt Sources");
  HTML_printf("<p>The following table enumerates the IRQ numbers for this device along with "
              "descriptions of the interrupt sources. Also shown are the corresponding symbols "
              "that can be used as an argument to <code>irq()</code> in the "
              "<code>__interrupt()</code> specifier and the macro names that can be used in C "
              "source.</p>");
  const intsrc_rec *first = nullptr;
  for (uint32_t n = 0; n <= t->highest && !first; n++)
    first = sourceAt(t, n);
  HTML_printf("For example: <code>__interrupt()</code> specifier usage.<pre>\tvoid "
              "__interrupt(irq(");
  if (first) HTML_printf("%s", first->name);
  HTML_printf(")) isr0(void) {\n\t\t// do stuff\n\t}</pre>");
  HTML_printf("For example: macro usage.<pre>\tvoid __interrupt(irq(default)) isr1(unsigned char "
              "irq) {\n\t\tswitch (irq) {\n");
  uint32_t shown = 0;
  for (uint32_t n = 0; n <= t->highest && shown < 3; n++) {
    const intsrc_rec *r = sourceAt(t, n);
    // The first source already served in the irq() example, so up to three others are shown.
    if (!r || r == first) continue;
    HTML_printf("\t\t\tcase IRQ_%s:\n\t\t\t\t// do %s stuff\n\t\t\t\tbreak;\n", r->name,
                r->description ? r->description : r->name);
    shown++;
  }
  HTML_printf("\t\t\tdefault:\n\t\t\t\t// do any other stuff\n\t\t\t\tbreak;\n\t\t}\n\t}</pre>");
  // Seven columns: the four of the table with an empty one between each two.
  // The markup stays in the formats; the chip's texts go in as arguments.
  HTML_beginTable(7);
  auto gap = [] { HTML_row("%s", ""); };
  HTML_row("<b>IRQ</b>");
  gap();
  HTML_row("<b><code>__irq()</code> Argument</b>");
  gap();
  HTML_row("<b>C Device-header Macro</b>");
  gap();
  HTML_row("<b>Description</b>");
  // Each pass must emit seven cells, four texts and three gaps, or the later rows would shift
  // against the headings.
  for (uint32_t n = 0; n <= t->highest; n++) {
    const intsrc_rec *r = sourceAt(t, n);
    HTML_row("%u", n);
    gap();
    HTML_row("%s", r ? r->name : "None");
    gap();
    if (r)
      HTML_row("IRQ_%s", r->name);
    else
      HTML_row("N/A");
    gap();
    HTML_row("%s", !r ? "N/A" : r->description ? r->description : "");
  }
  HTML_endTable();
}
