// The qvmerge front end: the options of the message system, version and
// help, the switch to the legacy utility, and the hand-over of every other
// argument to the hex engine.
#pragma once

struct Vector;

// One row of a help table: name, usage and example (printf formats whose
// one "%s" takes the name, or plain text) and the description.
struct FrontOption {
  const char *name;
  const char *usage;
  const char *help;
  const char *example;
};

// The front end's own row for an option name ("-W", "+", "--EDF", "--EMAX",
// "--MSGDISABLE", "--DISL", "--VER"; case ignored), or null.
const FrontOption *qvmerge_frontOption(const char *name);

// The legacy utility's entry point: the program name, then the arguments.
typedef int (*qvmerge_legacyFunc)(int count, char **vector);
// Called for "--legacy"; legacy_main unless a test puts a double here.
extern qvmerge_legacyFunc qvmerge_legacyHook;

// Runs the front end on the expanded arguments (program name not among
// them) and returns the exit status.
int qvmerge_frontEnd(Vector *args, const char *progName);
