// HTML report pages: one page (or a frameset of a table of contents and a
// main page) at a time per process, written as the calls come.
//
// Text that comes from outside the program - the arguments of HTML_printf
// and HTML_row, headings, command-line words, link targets and image
// names - is escaped (entities already in it are kept); the format
// strings and link texts are the caller's own markup and go out as given.
#pragma once
#include <cstdio>

FILE *HTML_open(const char *path, const char *title, const char *subtitle, const char *stylesheet);
FILE *HTML_append(const char *path);
void HTML_close(void);

void HTML_setClass(const char *cls);
void HTML_clearClass(void);

void HTML_br(void);
void HTML_putc(int c);
void HTML_printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

void HTML_useTOC(int depth);
void HTML_tocEntry(int level, const char *text);
void HTML_heading(int level, const char *text);
void HTML_anchor(const char *name);

void HTML_beginTable(unsigned columns);
void HTML_row(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void HTML_endTable(void);

void HTML_barBegin(const char *ignored, int widthPercent, unsigned height);
void HTML_barEnd(void);
void HTML_barCell(const char *colour, double widthPercent);

char *HTML_indentText(int n); // new allocation; the caller frees it
void HTML_indent(int n);

const char *HTML_linkText(const char *href, const char *attributes, const char *text);
void HTML_link(const char *href, const char *attributes, const char *text);
const char *HTML_linkNewWindow(const char *href, const char *text);
void HTML_writeLinkNewWindow(const char *href, const char *text);
void HTML_writeImage(const char *file);
void HTML_writeImageTitle(const char *file, const char *title);
const char *HTML_image(const char *file);
const char *HTML_imageTitle(const char *file, const char *title);

void HTML_commandLine(char **argv, int argc, const char *program);
