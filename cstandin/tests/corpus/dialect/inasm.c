/* In-line assembly between statements: asm() with one line and with two,
   and an #asm block; the statements around them keep their values. At
   file level, asm() lines define an assembler symbol. */
unsigned char a = 5, r1, r2, r3;
asm("global _asm_mark");
asm("_asm_mark equ 5");
void main(void)
{
  r1 = a + 1;
  asm("nop");
  r2 = r1 + 1;
  asm("nop\n clrwdt");
#asm
  nop
  clrwdt
#endasm
  r3 = r2 + a;
}
/* expect: a=5 r1=6 r2=7 r3=12 */
