// The two argument grammars of qvcfe: the C90 parser pass (persona
// "qvfront": input, output, temp name and the driver's parser words) and
// the C99 pass (persona "clang": one source, -E or -S and the usual
// preprocessor options). Both read "@file" command files through the
// common read_args and check the driver's qualifier rows.
//
// opts_parse reports every bad word with its catalogue message (168
// unknown option, 233 bad row, fatal 1321 bad -T kind) and returns false
// when one was found; nothing is opened here.
#pragma once
#include <string>
#include <vector>

enum CfePersona { CFE_NONE, CFE_QVFRONT, CFE_CLANG };

// One preprocessor option in command-line order: 'D' define, 'U' undefine,
// 'I' include directory, 'S' system include directory, 'N' forced include.
struct CfePp {
  char kind;
  std::string arg;
};

// A qualifier row "-Q<letter><flags>,<message>,<keyword>".
struct CfeRow {
  char letter;
  std::string flags;
  unsigned message;
  std::string keyword;
};

struct CfeOptions {
  CfePersona persona = CFE_NONE;
  std::vector<std::string> files; // clang: sources; qvfront: input, output, temp
  std::string output;             // -o (clang)
  bool doS = false, doE = false, dM = false, listHeaders = false, noWarn = false;
  int depMode = 0; // 1 -MD (system headers too), 2 -MMD
  std::string depFile;
  std::string std;        // "c89" or "c99" ("c90" is read as "c89")
  bool assembler = false; // --language=assembler-with-cpp
  std::vector<CfePp> pp;
  bool pedantic = false, pedanticErrors = false;
  std::vector<std::string> clangWarnings; // -W options handed to the parser
  long emax = -1;
  bool longlong64 = true;
  bool annotate = false; // qvfront -S: source-line comment records
  bool shroud = false, minqcg = false;
  bool formatMode = false; // -E1: messages in the toolchain's layouts
  std::string protoFile, xrefFile, smartio, cmode;
  std::vector<CfeRow> rows;
  std::vector<std::string> attrRows; // -T names
  std::string cmdFile;               // the "@file" read, an input too
  bool version = false;
};

// The persona named by a program name ("qvfront", "clang"), else CFE_NONE.
CfePersona opts_personaOf(const std::string &progName);
// Parses argv[1..argc-1] (after any "@file" expansion) into o.
bool opts_parse(int argc, char **argv, CfeOptions &o);
// Reads the words of argv, replacing a lone "@file" argument by the file's
// words (read_args); the result holds the program name first.
std::vector<std::string> opts_expand(int argc, char **argv, std::string &cmdFile);
// Checks one row word (without "-Q"); false when malformed.
bool opts_parseRow(const std::string &text, CfeRow &row);
