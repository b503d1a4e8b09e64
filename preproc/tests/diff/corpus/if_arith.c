/* #if arithmetic, including the grouping of | ^ & and ?: */
#if 1 + 2 * 3 == 7 && (1 + 2) * 3 == 9 && 10 - 2 - 3 == 5
r1
#endif
#if 1 | 2 ^ 3
r2
#endif
#if -1 < 0 && !(-1 < 0u) && 0x8000000000000000 > 0
r4
#endif
#if (1 << 4) == 16 && (-16 >> 2) == -4 && 7 % 3 == 1 && -7 / 2 == -3
r5
#endif
#if ~0 && !0 && - -3 == 3 && 010 == 8 && 0x1F == 31
r6
#endif
#if 'a' == 97 && '\n' == 10
r7
#endif
#if UNDEFINED_NAME == 0 && (2 || 1 / 0) && !(0 && 1 / 0)
r8
#endif
#if 3 > 2 > 1
wrong
#else
r9
#endif
