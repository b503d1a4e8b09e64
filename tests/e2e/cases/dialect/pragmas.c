/* The dialect corpus's pragma program in the chain. */
#include "../../../../cstandin/tests/corpus/dialect/pragmas.c"
/* EXPECT _a:1 = 4 */
/* EXPECT _r1:1 = 8 */
/* EXPECT _w:2 = 1000 */
/* EXPECT _r2:2 = 996 */
