// The interrupt vector options: --undefints and the ivt member of
// --runtime resolved against the chip, their code-generator arguments and
// the linker placements of the vector tables.
#pragma once

struct arglist_t;
struct chipinfo_t;

// Once the options and the chip are known (nothing without a chip).
void check_interrupt_options(void);
// "--undefints=<word>" for the code generator.
const char *undefints_arg(void);
// "--ivtinit=<address>", "--ivtinit=default" or "--ivtinit=none".
const char *ivtinit_arg(void);
// "-pivt0x<a>=0<a>h" for every "ivt0x<a>_base" symbol of the pre-link
// symbol file (final link).
void ivt_base_placements(arglist_t *l);
// The "Interrupt Sources" section of a chip's support page: the sources by
// number, with a "None" row for each gap; nothing for a chip without an
// interrupt-source table.
void interrupt_sources_html(const chipinfo_t *c);
