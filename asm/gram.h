// The actions of the statement grammar: directives (directives.cpp) and
// instruction statements (insn.cpp).  Each gr_ function does the work of
// one production, so grammar.y stays a plain grammar.
#pragma once
#include <cstdint>

struct asm_symbol;
struct asm_value;
struct Vector;
struct asm_op;

// ---- expressions ----
asm_value *gr_number(int64_t n);
asm_value *gr_float(double d);
asm_value *gr_charconst(const char *s);
asm_value *gr_defined(const char *name);
asm_value *gr_dollar(void);
asm_value *gr_ident(asm_symbol *sym);
asm_value *gr_tlabref(int64_t number, bool forward);
asm_value *gr_unary(int64_t code, asm_value *v);
asm_value *gr_binary(int64_t code, asm_value *l, asm_value *r);

// Makes an op of kind K in the current psect: position, statement flags,
// call-stack depth, macro and debug-source mode filled in.
asm_op *gr_make_op(int kind);

// ---- lines ----
void gr_label(asm_symbol *sym);
void gr_tlabel(int64_t number);
void gr_remark(const char *comment);
void gr_comment(const char *comment);
void gr_end(asm_value *start);

// ---- directives ----
void gr_simple_op(int kind);
void gr_if(int kind, asm_value *cond);
Vector *gr_namelist(Vector *list, asm_symbol *sym);
// The symbol of a destination word (w, f) used as a name.
asm_symbol *gr_keyword_name(const char *text);
void gr_names(int kind, Vector *names);
void gr_fnflag(asm_symbol *sym, int kind);
void gr_fnindir(asm_symbol *sym, int64_t signature);
void gr_fnpair(int kind, asm_symbol *a, asm_symbol *b);
void gr_fnalign(Vector *names);
void gr_fnconf(const char *psect, const char *local, const char *arg);
void gr_fnconf_num(int64_t n, bool given);
void gr_signat(asm_symbol *sym, int64_t signature);
void gr_fnsize(asm_symbol *sym, asm_value *a, asm_value *b);
void gr_db_start(int64_t unit);
void gr_db_string(const char *s);
void gr_db_value(asm_value *v);
void gr_ds(asm_value *v);
void gr_org(asm_value *v);
void gr_align(asm_value *v);
void gr_dabs(bool linear, int64_t space, int64_t addr, int64_t size, asm_symbol *sym);
void gr_line(int64_t n);
void gr_file(const char *name);
void gr_hash(int form, int64_t n, const char *name);
void gr_line_hash(void);
void gr_processor(void);
int gr_psect_kind(void);
int gr_class_kind(void);
void gr_psect_begin(asm_symbol *psect);
// The psect of the PSECT directive whose flags are being read.
asm_symbol *gr_psect_being_read(void);
void gr_psect_end(void);
void gr_pflag(int kind, asm_value *v);
void gr_pword(int kind, int64_t value);
void gr_pclass(asm_symbol *cls);
void gr_pwith(asm_symbol *psect);
void gr_optim_begin(void);
void gr_optim_item(unsigned bit);
void gr_optim_end(void);
void gr_equ(asm_symbol *sym, asm_value *v, int kind);
void gr_macro(asm_symbol *sym);
void gr_irp(bool chars);
void gr_rept(asm_value *count);
void gr_messg(int64_t kind, const char *text);
void gr_include(const char *name);
void gr_control_include(const char *name);
void gr_title(const char *text, bool sub);
void gr_cond(int64_t on, bool control);
void gr_expand(int64_t on, bool control);
void gr_list(int64_t on, bool control);
void gr_callstack(int64_t n, bool control);
void gr_pagelength(int64_t n, bool control);
void gr_pagewidth(int64_t n, bool control);
void gr_asmopt(int word);
void gr_dbgsrc(int word);
void gr_control(int kind, int64_t value);
void gr_listopt_c(asm_value *v);
void gr_listopt_n(asm_value *v);
void gr_listopt_t(bool on);
void gr_listopt_r(int64_t radix);
// CONFIG items
const char *gr_cfg_setting_name(const void *setting);
const char *gr_cfg_reg_name(const void *reg);
const char *gr_cfg_value_name(const void *value);
void gr_cfg_string(const char *s);
void gr_cfg_value(const char *name, int64_t n);
void gr_cfg_named(const char *name, const char *value);
void gr_cfg_unknown(const char *name, const char *value);
void gr_cfg_unknown_num(const char *name, int64_t n);

// ---- instruction statements (insn.cpp) ----
void gr_insn0(int kind, int64_t code);
void gr_insn1(int kind, int64_t code, int mode, asm_value *v);
void gr_fileop(int kind, int64_t code, asm_value *reg, int64_t dest, bool pclRule);
void gr_bitop(int kind, int64_t code, asm_value *reg, asm_value *bit);
void gr_addfsr(int64_t code, int64_t fsr, asm_value *v);
void gr_movi(int kind, int64_t code, int form, int fsr, asm_value *index);
void gr_movi_op(int kind, int64_t code, asm_value *sel, asm_value *a, asm_value *b);
int64_t gr_dest_number(int64_t n);
int64_t gr_fsr_number(int64_t n);
