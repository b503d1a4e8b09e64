/*
 * language_support.h: the driver includes this header ahead of every C
 * source it compiles (qvpre --include=, clang --include=), on both the C90
 * and the C99 road. The front end itself reads the dialect (qualifier
 * rows, placement, in-line assembly) and declares the built-ins, so
 * nothing more is needed here yet; the header is where a word both roads
 * must share would be defined.
 */
#ifndef __LANGUAGE_SUPPORT_H
#define __LANGUAGE_SUPPORT_H
#endif /* __LANGUAGE_SUPPORT_H */
