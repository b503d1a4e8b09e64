// The keyword tables of the driver's keyword and keyword-set options.
#pragma once
#include "ozopt.h"

extern ozopt_kw_t kw_std[], kw_info[], kw_summary[], kw_ccmode[], kw_codecov[], kw_isa[], kw_warn[],
    kw_debugger[], kw_undefints[], kw_addrqual[], kw_parser[], kw_pragmaconfig[], kw_qvmerge[],
    kw_stack[], kw_opt[], kw_output[], kw_char[], kw_callgraph[], kw_double[], kw_float[],
    kw_errata[], kw_runtime[], kw_dep[], kw_emi[], kw_cacheconst[], kw_B[], kw_cp[];

// Argument buffers of the keywords that take "keyword:text".
extern char kwbuf_elf[OZOPT_ARGBUF], kwbuf_oscval[OZOPT_ARGBUF], kwbuf_ivt[OZOPT_ARGBUF],
    kwbuf_stack[OZOPT_ARGBUF];
