/* One EEPROM byte read and written. Each runs its register sequence with
   interrupts disabled (GIE saved and restored) and first waits for a
   write in progress, so main line and interrupt code may both use them.
   The unlock is assembly: the 0xAA write must come two cycles after the
   0x55 write and WR must be set in the next cycle, so the assembler's
   optimiser is kept out of it. */
#include "eereg.h"

unsigned char __eetoc(unsigned char a) {
  unsigned char gie, busy;
  gie = INTCON & 0x80;
  INTCON &= 0x7F;
  do
    busy = EECON1 & 0x02;
  while (busy != 0);
  EEADR = a;
  EECON1 &= 0x7F;
  EECON1 |= 0x01;
  a = EEDATA;
  INTCON |= gie;
  return a;
}

unsigned char __ctoee(unsigned char a, unsigned char v) {
  unsigned char gie, busy;
  gie = INTCON & 0x80;
  INTCON &= 0x7F;
  do
    busy = EECON1 & 0x02;
  while (busy != 0);
  EEADR = a;
  EEDATA = v;
  EECON1 &= 0x7F;
  EECON1 |= 0x04;
#asm
 opt asmopt_push
 opt asmopt_off
 bsf 3,5
 bsf 3,6
 movlw 0x55
 movwf 0x0D
 movlw 0xAA
 movwf 0x0D
 bsf 0x0C,1
 opt asmopt_pop
#endasm
  EECON1 &= 0xFB;
  INTCON |= gie;
  return v;
}
