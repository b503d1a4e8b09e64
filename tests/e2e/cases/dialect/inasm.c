/* The dialect corpus's in-line assembly program in the chain. */
#include "../../../../cstandin/tests/corpus/dialect/inasm.c"
/* EXPECT _a:1 = 5 */
/* EXPECT _r1:1 = 6 */
/* EXPECT _r2:1 = 7 */
/* EXPECT _r3:1 = 12 */
