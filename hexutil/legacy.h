// The legacy hex utility, selected by "--legacy".
#pragma once

// The program name followed by the arguments; returns the exit status.
int legacy_main(int count, char **vector);
