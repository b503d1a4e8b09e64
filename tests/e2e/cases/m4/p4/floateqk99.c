/* The branches of floateqk3 under the C99 library. */
/* OPTIONS qvgen: --stdlib=c99 --ll=3 */
#include "floateqk3.c"
/* EXPECT _r:6 = 0x010103030103 */
/* EXPECT _t:1 = 0x15 */
