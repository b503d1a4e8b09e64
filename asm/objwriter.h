// Object writer: turns the assembled program into the record stream of the
// object format, through five 512-byte record buffers.
#pragma once
#include <cstdint>
#include <cstdio>

struct asm_symbol;
struct asm_value;

struct dabs_entry {
  uint8_t space;
  uint64_t addr;
  uint64_t size;
  const char *name; // interned, "" when none
};

// The DABS list (DABS and DLABS directives append to it).
void add_dabs(int8_t space, uint64_t addr, uint64_t size, const char *name);

// The DABS list so far (dabs_entry records), or null.
struct Vector *obj_dabs_list(void);

// Empties the DABS list (a new run).
void objwriter_reset(void);

// Names of the listing and relocatable listing, when written (LISTRELOC).
extern const char *obj_listfile, *obj_rlffile;

// One record buffer.
struct objbuf {
  uint8_t b[512];
  uint32_t pos;       // write position; 3 = empty
  uint32_t datastart; // TEXT: position after the header
};
extern objbuf ob_text, ob_reloc, ob_sym, ob_dabs, ob_fninfo;
// The current psect of the object writer (TEXT addresses come from its
// p_curr).
extern asm_symbol *obj_curpsect;
extern FILE *obj_stream;

// The object is written in three steps, by the caller: obj_begin writes
// the header, psect, symbol and DABS records to out; the encoder then
// emits each psect's code into the record buffers; obj_finish writes the
// psect padding and the END record and flushes.  obj_finish returns false
// after a write error (804, raised once).
void obj_begin(FILE *out);
bool obj_finish(void);

void startobj(const char *machine);
void endobj(void);
void newtext(void);
void flushtext(void);
void starttext(bool listing);
// Makes p the current psect; a change starts a new TEXT record.
void obj_setpsect(asm_symbol *p);
void putpsects(void);
void putsyms(void);
void putsym(asm_symbol *s, uint16_t flags);
void putsignat(const char *name, uint16_t sig);
void putfnpair(int kind, const char *a, const char *b);
void putfnindir(const char *name, uint16_t sig);
void putfnsize(const char *name, uint32_t a, uint32_t b);
void putfnname(int kind, const char *name);
void flushfninfo(void);
void putfnconf(const char *psect, const char *lprefix, const char *aprefix, uint16_t n);
void putdabs(void);
void putpsectpad(asm_symbol *p);
// Appends one LINENO (kind 4) or FILNAM (5) entry to the symbol buffer.
void putlinesym(int kind, const char *name, uint32_t value, const char *psect);
// Appends an EXTERN entry for an undefined symbol met while fields are
// written.
void putextern(asm_symbol *s);

// Byte helpers on a buffer (all check the 509-byte body).
void ob_reset(objbuf *o, int kind);
bool ob_room(const objbuf *o, uint32_t n);
void ob_put8(objbuf *o, uint32_t v);
void ob_put16(objbuf *o, uint32_t v);
void ob_put32(objbuf *o, int64_t v);
void ob_putstr(objbuf *o, const char *s);
void ob_flush(objbuf *o);
bool ob_empty(const objbuf *o);

// The IDENT record of an object or relocatable listing for machine: header
// and body into rec (515 bytes), its whole length returned.
uint32_t obj_ident_record(uint8_t *rec, const char *machine);

// Line buffer for the assembly-text writers.
void emtext_reset(void);
void emtext_putc(int c);
void emtext_puts(const char *s);
void emtext_printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
const char *emtext_string(void);
uint32_t emtext_length(void);
