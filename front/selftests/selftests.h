// The self-tests of qv8-cc: --selftest[=<list>] checks the installation's
// documents, its integrity against its hash list, its device list and a
// build for every listed device, and writes text and JUnit reports;
// --selfinit[=<path>] writes the installation's hash list.
#pragma once

// Runs the selected self-tests; 0 when every selected test passed, 1 when
// one failed or the suite could not run. "help" in the list prints the
// selectable items and ends the program with status 0.
int selftest(const char *list);

// Writes "<version directory>/manifest" for the installation (the given
// version directory, or this program's own); 0 on success, else 1.
int selfinit(const char *path);

// The handler of both options: the argument as given ("--selftest",
// "--selftest=<list>", "--selfinit", "--selfinit=<path>") -> exit status.
int selftests_option(const char *arg);
