/* The dialect corpus's function-row program in the chain. */
#include "../../../../cstandin/tests/corpus/dialect/funcrows.c"
/* OPTIONS qvfront: -QR_,0,reentrant -QJ_,0,nonreentrant -QJ_,0,compiled -QT_,0,inline -QN_,0,near */
/* EXPECT _r1:1 = 5 */
/* EXPECT _r2:1 = 6 */
/* EXPECT _r3:1 = 15 */
/* EXPECT _w:2 = 1000 */
/* EXPECT _r4:2 = 1024 */
