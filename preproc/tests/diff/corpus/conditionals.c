/* conditionals: nesting, skipped regions, #elif chains */
#define A 1
#define B 0
#if A
a1
# if B
b1
# elif A + 1 == 2
b2
# else
b3
# endif
#else
a2
#if garbage ( here
#else
#endif
#endif
#ifdef A
da
#endif
#ifndef C
nc
#endif
#if defined(A) && !defined C
def
#endif
#if 0
#else
taken
#endif
