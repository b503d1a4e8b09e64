/* The dialect corpus's program with functions in sections of their own. */
#include "../../../../cstandin/tests/corpus/dialect/section.c"
/* EXPECT _a:1 = 9 */
/* EXPECT _r1:1 = 10 */
/* EXPECT _w:2 = 700 */
/* EXPECT _r2:2 = 1000 */
