/* The compound assignments of floatcompound3.c with floats of 4 bytes. */
/* OPTIONS qvgen: -MIEEE_FLT -MIEEE_DBL */
#include "floatcompound3.c"
/* EXPECT _ok = 1 */
/* EXPECT _calls = 3 */
