// The argument sources of the object-file utilities: with no arguments
// they are read from standard input (a prompt with the program's name when
// it is a terminal); a sole argument "@file" reads them from that file
// (fatal 141 "command" when it cannot be opened). Any other command line
// is used as given, "@" included.
#pragma once

// Replaces *argc and *argv (program name first) when the arguments come
// from standard input or a command file; the new vector is the caller's.
void objutils_args(int *argc, char ***argv, const char *prog);
