// Argument expansion ("@" argument files, unescaping, --qvdebug picked out
// wherever it stands), the one writer of command files, starting a tool
// through a command file when its command line is too long, and the common
// main of the driver-like programs.
#pragma once
#include <cstdio>

struct Vector;

// Called with every argument, as given, before it is examined.
typedef void (*CmdlineHook)(const char *arg);
// Turns the expanded arguments into the argument vector of the program to
// start (its first element the program's path).
typedef Vector *(*CmdlineOptionsProcess)(Vector *args);

// Command-file modes of cmdline_spawn.
enum { CMDLINE_CMDFILE_AUTO = 0, CMDLINE_CMDFILE_ALWAYS = 1, CMDLINE_CMDFILE_NEVER = 2 };

Vector *cmdline_expandArgs(int argc, char **argv, CmdlineHook hook);
Vector *cmdline_args(int argc, char **argv);
Vector *cmdline_argsWithHook(int argc, char **argv, CmdlineHook hook);
const char *cmdline_progName(void);
int cmdline_debugSeen(void);

// Writes one argument as a line of a command file, in the form read_args
// reads back as exactly that argument.  Returns 0 on a write error.
int cmdline_writeArg(FILE *f, const char *arg);
// Creates a temp ".cmd" file holding args[first..] one a line; its name (the
// caller's), or null when it could not be created or written.
char *cmdline_writeCmdFile(Vector *args, unsigned first);
// The same; on failure *failedStep tells a file that could not be named and
// created (0) from one that could not be opened or written (1).
char *cmdline_writeCmdFileStep(Vector *args, unsigned first, int *failedStep);

int cmdline_spawn(Vector *args, int cmdFileMode, int echo);
int cmdline_driver(int argc, char **argv, CmdlineOptionsProcess options_process, int cmdFileMode,
                   int *echo);
