/* The dialect corpus's storage-row program (near, bank0, persistent) in the chain. */
#include "../../../../cstandin/tests/corpus/dialect/rows.c"
/* OPTIONS qvfront: -QN_,0,near -QP_s,0,bank0 -QS_,0,persistent */
/* EXPECT _nc:1 = 6 */
/* EXPECT _nw:2 = 4660 */
/* EXPECT _b0:1 = 64 */
/* EXPECT _b0w:2 = 1000 */
/* EXPECT _pc:1 = 7 */
/* EXPECT _pw:2 = 5660 */
/* EXPECT _r1:1 = 67 */
/* EXPECT _r2:1 = 10 */
/* EXPECT _r3:1 = 2 */
/* EXPECT _r4:2 = 1000 */
/* EXPECT _r5:2 = 4572 */
