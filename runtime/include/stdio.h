/*
 * stdio.h: formatted output and character input/output. The program
 * supplies putch() (and getch() for input); printf() writes through
 * putch(). The driver rebuilds the formatted-output module with only the
 * conversions the program uses.
 */
#ifndef _STDIO_H_
#define _STDIO_H_

#ifndef NULL
#define NULL ((void *)0)
#endif
#define EOF (-1)

extern void putch(char c);
extern char getch(void);
extern int printf(const char *fmt, ...);
extern int sprintf(char *buf, const char *fmt, ...);

#endif /* _STDIO_H_ */
