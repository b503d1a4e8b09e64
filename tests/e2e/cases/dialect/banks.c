/* The dialect corpus's bank1-bank3 program in the chain. */
#include "../../../../cstandin/tests/corpus/dialect/banks.c"
/* OPTIONS qvfront: -QX_s,0,bank1 -QY_s,0,bank2 -QZ_s,0,bank3 */
/* Asked for, not required: on the one-bank K14M1 they fall back to bank 0. */
/* OPTIONS qvgen: --addrqual=request */
/* EXPECT _c1:1 = 27 */
/* EXPECT _w1:2 = 258 */
/* EXPECT _c2:1 = 11 */
/* EXPECT _w2:2 = 2000 */
/* EXPECT _c3:1 = 240 */
/* EXPECT _w3:2 = 2258 */
/* EXPECT _r1:1 = 11 */
/* EXPECT _r2:1 = 235 */
/* EXPECT _r3:2 = 2516 */
/* EXPECT _r4:2 = 2002 */
