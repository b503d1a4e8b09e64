// Inside the front end: what the clang host and the AST walker share.
// Includes clang headers; only fe/ uses it.
#pragma once
#include <clang/AST/ASTConsumer.h>
#include <clang/Basic/DiagnosticOptions.h>
#include <clang/Frontend/CompilerInstance.h>

#include <memory>
#include <string>
#include <vector>

#include "opts.h"

// A pragma item the preprocessor read, for the walker to place: item
// 'w' (switch strategy) goes right before the next switch, every other
// item at file level at its place.
struct FePragma {
  clang::SourceLocation loc;
  char item;
  std::string args;
};

// What the translation of one file produced: the p-code text and the
// prototype lines (-p); ok is false when a construct was refused.
struct FeResult {
  bool ok = true;
  std::string pcode;
  std::string protos;
  std::vector<FePragma> pragmas; // in source order
};

// The consumer that translates the parsed file into res.
std::unique_ptr<clang::ASTConsumer> walk_makeConsumer(clang::CompilerInstance &ci,
                                                      const CfeOptions &o, FeResult &res);
// Qualifier rows in clang's terms: a function row (interrupt, inline, ...)
// is the annotation fe_rowTag(i) of the declaration, any other row the
// address space fe_rowSpace(i) of its type level; i is the row's index.
bool fe_isFunctionRow(const std::string &keyword);
std::string fe_rowTag(size_t i);
unsigned fe_rowSpace(size_t i);
// The row index of an address space or annotation, or -1.
int fe_rowOfSpace(unsigned space);
int fe_rowOfTag(const std::string &tag);

// #asm ... #endasm blocks, rewritten keeping every line in its place:
// the directives become empty lines and each line between them an asm
// statement of its text, macros expanded (through the macros of
// fe_asmPredefines); a line clang cannot tokenise is taken literally
// with a warning. False when the text has no block; an unclosed block is
// fatal 298.
bool fe_rewriteAsm(const std::string &text, const std::string &file, std::string &out);
std::vector<std::string> fe_asmPredefines();
// "@ address" after a declarator rewritten as "__at(address)" (outside
// comments and literals); false when there is none.
bool fe_rewriteAt(const std::string &text, std::string &out);
// The built-in functions' declarations put before the source, and a
// "#line 1" that keeps the source's line numbers.
std::string fe_builtinDecls();
// The text of an asm string: a rewritten #asm line without its marks.
std::string fe_asmLine(const std::string &text);

// The stand-in's predefined macros ("NAME=value").
std::vector<std::string> fe_predefines(const CfeOptions &o);
// Diagnostics as clang prints them, or in the toolchain's message layouts
// (qvfront -E1, or a QRX_*_FORMAT variable for clang).
void diag_setup(clang::CompilerInstance &ci, const CfeOptions &o);
void diag_finish(clang::CompilerInstance &ci);
// The catalogue message num at loc (placed by the input's line markers);
// true when it counted as an error.
bool diag_alertAt(const clang::SourceManager &sm, clang::SourceLocation loc, unsigned num, ...);
