// The HTML page of qvpre's macro table (--udf=<file>): the command line,
// then one table row for every macro known when the first line is read,
// for every definition and for every expansion, in the order they happen.
// Every call is a no-op unless a page was asked for.
#pragma once

struct QvpreMacro;

// The page's name, at option time.
void qvpre_udfName(const char *file);
// Opens the page (its files checked against the run's inputs) and writes
// the command line.
void qvpre_udfOpen(char **argv, int argc, const char *const *inputs, unsigned ninputs);
// Starts the table with a row for each macro of the table.
void qvpre_udfStartTable(void);
// A row for the macro (after a definition, at an expansion).
void qvpre_udfRow(const QvpreMacro *m);
// Ends the table and closes the page, whatever the run's status.
void qvpre_udfClose(void);
