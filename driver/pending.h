// The build steps after compilation, each at its place in the build flow:
// the formatted-I/O selection before code generation, the object reader's
// pass over the link inputs, the summary classes, and the link with the
// start-up code, the hex and output steps and the map-file reports.
#pragma once

struct Vector;

// Formatted-I/O selection before code generation: true when the normal
// code generation may go on.
bool fio_select(void);
// Reads the objects and libraries among the link inputs (symbols, psect
// bounds, call pairs) and reorders library members.
void obj_order_files(Vector *linkInputs);
// The chip's summary classes.
void summary_classes(void);
// Start-up code, pre-link and final link, then the hex and output steps
// and the reports read back from the map file; true when the link ran.
bool link_and_report(void);
