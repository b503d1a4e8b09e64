/* The program of the interrupt runs (run_intr*.c): INT0 (always high
   priority) and timer 0 (low priority: IPEN set, TMR0IP clear) interrupt
   main.  The interrupt functions' counters lie in banks 1 and 2, so both
   change BSR, and the high-priority one reads a word of program memory
   through the table pointer (whose upper bytes, as the start-up code
   set them, main keeps); the low-priority one (left out under
   HIGH_ONLY) also changes W and STATUS.  Main computes with words and compares while
   they run, then holds known values in W, STATUS, BSR, FSR0-2, PROD,
   TBLPTR and TABLAT through a wait loop the interrupts land in, and stores them. */
volatile unsigned char INTCON @ 0xFF2;
volatile unsigned char INTCON2 @ 0xFF1;
volatile unsigned char RCON @ 0xFD0;
unsigned char hcount @ 0x250;
unsigned int hsum @ 0x252;
unsigned char lcount @ 0x150;
unsigned int lsum @ 0x152;
unsigned char lt, ge;
unsigned char n1 @ 0x40;
unsigned char n2 @ 0x41;
unsigned char s_w, s_st, s_bsr, s_f0l, s_f0h, s_f1l, s_f1h, s_f2l, s_f2h;
unsigned char s_pl, s_ph, s_tl, s_th, s_tu, s_ta, s_th0, s_tu0;
signed char a = -5, b = 7;
unsigned int p = 1000, q = 234, sum;
/* Read from program memory through the table pointer and TABLAT. */
const volatile unsigned int step = 300;

/* SECTIONS puts each interrupt function in a section of its own. */
#ifdef SECTIONS
#define HI_SECTION __section("hisec")
#define LO_SECTION __section("losec")
#else
#define HI_SECTION
#define LO_SECTION
#endif

void interrupt hi(void) HI_SECTION
{
  INTCON = INTCON & 0xFD;
  hcount = hcount + 1;
  if (hcount < 200)
    hsum = hsum + step;
}

#ifndef HIGH_ONLY
void interrupt low_priority lo(void) LO_SECTION
{
  INTCON = INTCON & 0xFB;
  lcount = lcount + 1;
  lsum = lsum + lcount;
}
#endif

void main(void)
{
  unsigned char i;
  hcount = 0;
  lcount = 0;
  hsum = 0;
  lsum = 0;
  RCON = 0x80;
  INTCON2 = 0;
  INTCON = 0xF0;
  for (i = 0; i < 100; i++) {
    if (a < b)
      lt = lt + 1;
    if (b < a)
      ge = ge + 1;
    sum = (p + q) + sum;
  }
  asm("movlw 40");
  asm("movwf _n2, c");
  asm("lfsr 0, 0x123");
  asm("lfsr 1, 0x2A4");
  asm("lfsr 2, 0x35C");
  asm("movlw 0x56");
  asm("movwf prodh, c");
  asm("movlw 0x78");
  asm("movwf prodl, c");
  asm("movff tblptrh, _s_th0");
  asm("movff tblptru, _s_tu0");
  asm("movlw 0xBC");
  asm("movwf tblptrl, c");
  asm("movlw 0x3C");
  asm("movwf tablat, c");
  asm("movlb 3");
  asm("movlw 0x15");
  asm("movwf status, c");
  asm("movlw 0xA7");
  asm("wait: decfsz _n1, f, c");
  asm("bra wait");
  asm("decfsz _n2, f, c");
  asm("bra wait");
  asm("movff wreg, _s_w");
  asm("movff status, _s_st");
  asm("movff bsr, _s_bsr");
  asm("movff fsr0l, _s_f0l");
  asm("movff fsr0h, _s_f0h");
  asm("movff fsr1l, _s_f1l");
  asm("movff fsr1h, _s_f1h");
  asm("movff fsr2l, _s_f2l");
  asm("movff fsr2h, _s_f2h");
  asm("movff prodl, _s_pl");
  asm("movff prodh, _s_ph");
  asm("movff tblptrl, _s_tl");
  asm("movff tblptrh, _s_th");
  asm("movff tblptru, _s_tu");
  asm("movff tablat, _s_ta");
  INTCON = 0;
  s_th = s_th ^ s_th0;
  s_tu = s_tu ^ s_tu0;
}
