// The qvmerge front end: the options of the message system, version and
// help, the switch to the legacy utility, and the hand-over of every other
// argument to the hex engine.
#pragma once

struct Vector;

// The legacy utility's entry point: the program name, then the arguments.
typedef int (*qvmerge_legacyFunc)(int count, char **vector);
// Called for "--legacy"; legacy_main unless a test puts a double here.
extern qvmerge_legacyFunc qvmerge_legacyHook;

// Runs the front end on the expanded arguments (program name not among
// them) and returns the exit status.
int qvmerge_frontEnd(Vector *args, const char *progName);
