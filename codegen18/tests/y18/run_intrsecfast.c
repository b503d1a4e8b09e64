/* Both interrupt functions in sections of their own under the
   shadow-register erratum (ERRATA_FASTINTS): the high-priority vector
   reaches its function with the fast call, whose pop at the head of the
   section removes the dummy return address again. */
/* OPTIONS qvfront: -QI_,0,interrupt -QL_,0,low_priority */
/* OPTIONS qvbind: -Pintcode=08h -Pintcodelo=018h */
/* OPTIONS qvgen: -Perrata=0x2 */
/* OPTIONS qvpre: -DSECTIONS */
/* OPTIONS ksim: --irq-at 300:int0 --irq-at 617:tmr0 --irq-at 934:int0 --irq-at 1251:tmr0 --irq-at 1568:int0 --irq-at 1885:tmr0 --irq-at 2202:int0 --irq-at 2519:tmr0 --irq-at 2836:int0 --irq-at 3153:tmr0 */
/* OPTIONS ksim: --irq-at 3470:int0 --irq-at 3787:tmr0 --irq-at 4104:int0 --irq-at 4421:tmr0 --irq-at 4738:int0 --irq-at 5055:tmr0 --irq-at 5372:int0 --irq-at 5689:tmr0 --irq-at 6006:int0 --irq-at 6323:tmr0 */
/* OPTIONS ksim: --irq-at 6640:int0 --irq-at 6957:tmr0 --irq-at 7274:int0 --irq-at 7591:tmr0 --irq-at 7908:int0 --irq-at 8225:tmr0 --irq-at 8542:int0 --irq-at 8859:tmr0 --irq-at 9176:int0 --irq-at 9493:tmr0 */
/* OPTIONS ksim: --irq-at 9810:int0 --irq-at 10127:tmr0 --irq-at 10444:int0 --irq-at 10761:tmr0 --irq-at 11078:int0 --irq-at 11395:tmr0 --irq-at 11712:int0 --irq-at 12029:tmr0 --irq-at 12346:int0 --irq-at 12663:tmr0 */
/* OPTIONS ksim: --irq-at 12980:int0 --irq-at 13297:tmr0 --irq-at 13614:int0 --irq-at 13931:tmr0 --irq-at 14248:int0 --irq-at 14565:tmr0 --irq-at 14882:int0 --irq-at 15199:tmr0 --irq-at 15516:int0 --irq-at 15833:tmr0 */
/* OPTIONS ksim: --irq-at 16150:int0 --irq-at 16467:tmr0 --irq-at 16784:int0 --irq-at 17101:tmr0 --irq-at 17418:int0 --irq-at 17735:tmr0 --irq-at 18052:int0 --irq-at 18369:tmr0 --irq-at 18686:int0 --irq-at 19003:tmr0 */
/* OPTIONS ksim: --irq-at 19320:int0 --irq-at 19637:tmr0 --irq-at 19954:int0 --irq-at 20271:tmr0 --irq-at 20588:int0 --irq-at 20905:tmr0 --irq-at 21222:int0 --irq-at 21539:tmr0 --irq-at 21856:int0 --irq-at 22173:tmr0 */
/* OPTIONS ksim: --irq-at 22490:int0 --irq-at 22807:tmr0 --irq-at 23124:int0 --irq-at 23441:tmr0 --irq-at 23758:int0 --irq-at 24075:tmr0 --irq-at 24392:int0 --irq-at 24709:tmr0 --irq-at 25026:int0 --irq-at 25343:tmr0 */
/* OPTIONS ksim: --irq-at 25660:int0 --irq-at 25977:tmr0 --irq-at 26294:int0 --irq-at 26611:tmr0 --irq-at 26928:int0 --irq-at 27245:tmr0 --irq-at 27562:int0 --irq-at 27879:tmr0 --irq-at 28196:int0 --irq-at 28513:tmr0 */
/* OPTIONS ksim: --irq-at 28830:int0 --irq-at 29147:tmr0 --irq-at 29464:int0 --irq-at 29781:tmr0 --irq-at 30098:int0 --irq-at 30415:tmr0 --irq-at 30732:int0 --irq-at 31049:tmr0 --irq-at 31366:int0 --irq-at 31683:tmr0 */
/* OPTIONS ksim: --irq-at 32000:int0 --irq-at 32317:tmr0 --irq-at 32634:int0 --irq-at 32951:tmr0 */
#include "intr_prog.h"
/* EXPECT _hcount:1 = 52 */
/* EXPECT _hsum:2 = 15600 */
/* EXPECT _lcount:1 = 52 */
/* EXPECT _lsum:2 = 1378 */
/* EXPECT _lt:1 = 100 */
/* EXPECT _ge:1 = 0 */
/* EXPECT _sum:2 = 0xE208 */
/* EXPECT _s_w:1 = 0xA7 */
/* EXPECT _s_st:1 = 0x15 */
/* EXPECT _s_bsr:1 = 3 */
/* EXPECT _s_f0l:1 = 0x23 */
/* EXPECT _s_f0h:1 = 0x01 */
/* EXPECT _s_f1l:1 = 0xA4 */
/* EXPECT _s_f1h:1 = 0x02 */
/* EXPECT _s_f2l:1 = 0x5C */
/* EXPECT _s_f2h:1 = 0x03 */
/* EXPECT _s_pl:1 = 0x78 */
/* EXPECT _s_ph:1 = 0x56 */
/* EXPECT _s_tl:1 = 0xBC */
/* EXPECT _s_th:1 = 0 */
/* EXPECT _s_tu:1 = 0 */
/* EXPECT _s_ta:1 = 0x3C */
