/* The compares of floatzero3 with 4-byte floats and doubles. */
/* OPTIONS qvgen: -MIEEE_FLT -MIEEE_DBL --ll=3 */
#include "floatzero3.c"
/* EXPECT _r:10 = 0x01000101010101000001 */
