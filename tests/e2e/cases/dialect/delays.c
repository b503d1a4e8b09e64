/* The dialect corpus's short-delay program in the chain. */
#include "../../../../cstandin/tests/corpus/dialect/delays.c"
/* EXPECT _a:1 = 3 */
/* EXPECT _r1:1 = 4 */
/* EXPECT _r2:1 = 7 */
/* EXPECT _w:2 = 500 */
/* EXPECT _r3:2 = 507 */
