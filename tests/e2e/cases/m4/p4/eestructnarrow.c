/* OPTIONS qvgen: --narrowptrs */
/* OPTIONS qvfront: -QE_,0,eeprom -QY_s,0,bank2 -QZ_s,0,bank3 */
/* The program of eestructram with one-byte data pointers: the block
   helpers' pointer parameters are as wide as the RAM structures copied
   need, and the copies pass them at that width. */
#include "eestructram.c"
/* EXPECT _b3:6 = 0x9A783456EE5A */
/* EXPECT _back:15 = 0x04030102010E0D0B0C0A0E0D0B0C0A */
/* EXPECT _s = 0x70 */
/* EXPECT eeprom:0x30:5 = 0x9A78345612 */
/* EXPECT eeprom:0x38:5 = 0x9A783456EE */
/* EXPECT eeprom:0x40:15 = 0x090806070509080607050E0D0B0C0A */
