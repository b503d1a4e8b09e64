/* The compares of floatzero3 under the C99 library. */
/* OPTIONS qvgen: --stdlib=c99 --ll=3 */
#include "floatzero3.c"
/* EXPECT _r:10 = 0x01000101010101000001 */
