// The run both assemblers share, top to bottom: the argument file, the
// output names (each checked against every input), the parse of all source
// files, and the outputs, each written beside its target and put in place
// only when complete.  A fatal message or a signal ends the run through
// cleanup(), which abandons what is being written and removes the outputs
// already completed in this run (regular files only).
#pragma once
#include <cstddef>
#include <cstdio>

enum { OUT_OBJ, OUT_CRF, OUT_TEXT, OUT_LST, OUT_RLF, OUT_COUNT };

// Opens output k for writing (null when it cannot be created; the caller
// raises its message).
FILE *run_open(int k, const char *name, const char *mode);
// Puts output k in place; a write error is fatal 413 naming the file.
void run_commit(int k, const char *name);
// Drops output k, leaving its target as it was.
void run_abandon(int k);

// The words of an argument file (or of standard input when name is null),
// the program name first.  A file that cannot be opened is fatal 141 with
// missing 0, else message missing (an error) with the system's reason,
// and the words of standard input.
char **run_read_args(const char *name, int *argc, const char *prog, unsigned missing);

// The output names of a run whose first source file is input: the object
// (or "-A" text), the cross reference, the listing and the relocatable
// listing (the listing name plus ".rlf", or with its extension replaced
// when rlf_extension is set), and "--udf="; each checked against the
// inputs before any output is opened.
struct run_names {
  const char *obj, *crf, *lst, *rlf;
};
run_names run_outputs(const char *input, bool rlf_extension, const char *const *inputs,
                      size_t ninputs);

// Opens the cross-reference file (461 when it cannot be created).
void run_open_crf(const char *name);
// The start of every run's reports: the "--udf=" page's head, with the
// command line under the program's name, then the cross-reference file.
void run_open_reports(const run_names &out, char **argv, int argc, const char *prog);

// The parse: run_parse_begin resets the symbol table, lexer and parser
// (the caller may predefine symbols after it); run_parse_files reads every
// source file in one pass.
void run_parse_begin(void);
void run_parse_files(char **files, int n);

// Encodes every psect and writes the whole object to out (the caller opens
// and closes it); false after a write error (804).
bool run_encode_object(FILE *out);
// Encodes every psect into the object output opened as OUT_OBJ on f and
// puts it in place (804 after a write error).
void run_write_object(FILE *f, const char *name);

// Writes the program as assembly text to out ("-A"): the symbol
// directives, the program through the writer's current target hooks
// (emasm.h), and the summary comments.
void run_write_text(FILE *out);

// Writes the listing to lst and, when rlf is not null, the relocatable
// listing (IDENT machine text machine) to rlf, with the page and line
// settings of the options and the source, the layout of the target
// (min_digits, symbol_banner, addr_digits of layout) and the program text
// through the writer's current target hooks.
struct list_settings;
void run_write_listing(FILE *lst, FILE *rlf, const char *lst_name, const char *rlf_name,
                       const char *machine, const list_settings *layout);

// Ends the run: the cross reference put in place, the HTML file closed,
// exit status 1 when an error was counted (or a warning under "-W...!").
[[noreturn]] void run_finish(void);
