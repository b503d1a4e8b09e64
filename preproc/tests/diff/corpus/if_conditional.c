/* ?: groups from the right */
#if (1 ? 0 : 1 ? 2 : 3) == 0
right
#else
left
#endif
#if (0 ? 1 : 1 ? 0 : 2) == 0
nested
#endif
