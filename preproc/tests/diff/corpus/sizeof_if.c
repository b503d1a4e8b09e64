/* sizeof in #if */
#if sizeof(int) == 4
four
#endif
