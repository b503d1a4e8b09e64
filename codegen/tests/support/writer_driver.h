// The assembly writer's test driver: qvgen's options, chip, tables and
// p-code reader in-process, then a stand-in for the whole-program
// optimiser that makes the writer's calls in the optimiser's order
// (placement, call-stack planning, prologue, statements and exit per
// function, program data, start-up code, tail) with no optimisation.
//
// Statements: a statement hook (code selection, once it is plugged in)
// writes each tree; without one, in-line assembly is written as it stands,
// the function label as "global"/label lines, and other trees are left out.
// The program-data stand-in writes scalar initial values (CONST) as retlw
// entries of each space's idata psect, in the order of the data labels.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct cg_node;
struct cg_symbol;

struct wd_options {
  std::vector<std::string> args; // qvgen words: -C, -P, -PMS..., --runtime=...
  std::string pcode;             // the program
};

// The options of a fixture chip of codegen/tests/chips (its memory-class
// words, start-up clearing and copying), then extra words.
wd_options wd_chip(const std::string &chip, const std::vector<std::string> &extra = {});
std::string wd_chipsDir(void);

// Runs options, chip, tables, header and macros, reads the p-code, then the
// stand-in whole-program pass; the assembly goes to out. False when an
// error was counted (the messages went to the alert hook).
bool wd_compile(const wd_options &o, FILE *out);
// The steps of wd_compile, for tests that call the writers themselves:
// options, chip, tables and the writer's start (the header only when out
// is given); reading p-code; placing the objects.
struct chipinfo_t;
chipinfo_t *wd_setup(const wd_options &o, FILE *out);
bool wd_read(const std::string &pcode);
void wd_place(void);
// What the writes put into the assembly stream.
std::string wd_capture(const std::function<void()> &write);
// The messages the alert output hook collects once wd_listen installed it
// (warnings shown from level -9; the hook stays across wd_setup; clear
// wd_messages() to forget), and whether one of catalogue number num is
// among them.
void wd_listen(void);
std::vector<std::string> &wd_messages(void);
bool wd_saw(int num);
// The statement hook (null: the in-line assembly writer).
extern void (*wd_statement)(cg_node *tree, cg_symbol *fn);
