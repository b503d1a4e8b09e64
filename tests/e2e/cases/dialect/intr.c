/* The dialect corpus's interrupt-function program in the chain (the interrupt is not raised). */
#include "../../../../cstandin/tests/corpus/dialect/intr.c"
/* OPTIONS qvfront: -QI_,0,interrupt */
/* EXPECT _ticks:1 = 0 */
/* EXPECT _r1:1 = 6 */
/* EXPECT _r2:1 = 0 */
/* EXPECT _w:2 = 40 */
/* EXPECT _r3:2 = 42 */
