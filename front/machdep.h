// Facts of the OLM target that qv8-cc prints itself.
#pragma once

// Prints the OLM compiler's built-in functions, one a line, sorted by name
// with leading underscores ignored.
void machdep_printBuiltins(void);
