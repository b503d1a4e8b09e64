// The interrupt vector options: --undefints and the ivt member of
// --runtime resolved against the chip, their code-generator arguments and
// the linker placements of the vector tables.
#pragma once

struct arglist_t;

// Once the options and the chip are known (nothing without a chip).
void check_interrupt_options(void);
// "--undefints=<word>" for the code generator.
const char *undefints_arg(void);
// "--ivtinit=<address>", "--ivtinit=default" or "--ivtinit=none".
const char *ivtinit_arg(void);
// "-pivt0x<a>=0<a>h" for every "ivt0x<a>_base" symbol of the pre-link
// symbol file (final link).
void ivt_base_placements(arglist_t *l);
