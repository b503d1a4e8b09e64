/* The dialect corpus's absolute-placement program in the chain. */
#include "../../../../cstandin/tests/corpus/dialect/place.c"
/* EXPECT _word:2 = 22069 */
/* EXPECT _lo:1 = 53 */
/* EXPECT _hi:1 = 86 */
/* EXPECT _cnt:1 = 90 */
/* EXPECT _fsr:1 = 44 */
/* EXPECT _r1:1 = 52 */
/* EXPECT _r2:1 = 18 */
/* EXPECT _r3:1 = 91 */
/* EXPECT _r5:1 = 45 */
/* EXPECT _r4:2 = 22069 */
