/* a function-like macro name ends a directive line */
#define f(x) [x]
#define g f
#if f
(1)
#endif
#if g
(2)
#endif
#ifdef f
(3)
#endif
f
(4)
