/* Floating point, float 3 bytes and double 3 bytes: a table of
   + - * / of seeded random operands on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by genfloat.py beside it: edit the script, not this file. */
/* OPTIONS qvgen: --ll=3 */
volatile float a, b;
float r0;
float r1;
float r2;
float r3;
float r4;
float r5;
float r6;
float r7;
float r8;
float r9;
float r10;
float r11;
float r12;
float r13;
float r14;
float r15;
float r16;
float r17;
float r18;
float r19;
float r20;
float r21;
float r22;
float r23;
float r24;
float r25;
float r26;
float r27;
float r28;
float r29;
float r30;
float r31;

void main(void) {
  a = 1433829376.0;
  b = 14.920166015625;
  r0 = a + b;
  r1 = a - b;
  r2 = a * b;
  r3 = a / b;
  a = -0.08948135375976562;
  b = -4560388096.0;
  r4 = a + b;
  r5 = a - b;
  r6 = a * b;
  r7 = a / b;
  a = 115.544921875;
  b = 64.55078125;
  r8 = a + b;
  r9 = a - b;
  r10 = a * b;
  r11 = a / b;
  a = -6.41375663690269e-09;
  b = 221.5703125;
  r12 = a + b;
  r13 = a - b;
  r14 = a * b;
  r15 = a / b;
  a = -13.400634765625;
  b = 5.95665738956086e-11;
  r16 = a + b;
  r17 = a - b;
  r18 = a * b;
  r19 = a / b;
  a = 2.15728759765625;
  b = 9.31298828125;
  r20 = a + b;
  r21 = a - b;
  r22 = a * b;
  r23 = a / b;
  a = -3871488.0;
  b = 1.20508047984913e-09;
  r24 = a + b;
  r25 = a - b;
  r26 = a * b;
  r27 = a / b;
  a = 9251323904.0;
  b = -929398784.0;
  r28 = a + b;
  r29 = a - b;
  r30 = a * b;
  r31 = a / b;
}
/* EXPECT _r0:3 = 0x4EAAED */
/* EXPECT _r1:3 = 0x4EAAED */
/* EXPECT _r2:3 = 0x509F64 */
/* EXPECT _r3:3 = 0x4CB74C */
/* EXPECT _r4:3 = 0xCF87E9 */
/* EXPECT _r5:3 = 0x4F87E9 */
/* EXPECT _r6:3 = 0x4DC295 */
/* EXPECT _r7:3 = 0x2DAC98 */
/* EXPECT _r8:3 = 0x433419 */
/* EXPECT _r9:3 = 0x424BFA */
/* EXPECT _r10:3 = 0x45E914 */
/* EXPECT _r11:3 = 0x3FE51E */
/* EXPECT _r12:3 = 0x435D92 */
/* EXPECT _r13:3 = 0xC35D92 */
/* EXPECT _r14:3 = 0xB5BEBD */
/* EXPECT _r15:3 = 0xADFE9E */
/* EXPECT _r16:3 = 0xC15669 */
/* EXPECT _r17:3 = 0xC15669 */
/* EXPECT _r18:3 = 0xB05B6A */
/* EXPECT _r19:3 = 0xD25185 */
/* EXPECT _r20:3 = 0x413786 */
/* EXPECT _r21:3 = 0xC0E4FC */
/* EXPECT _r22:3 = 0x41A0BA */
/* EXPECT _r23:3 = 0x3E6D34 */
/* EXPECT _r24:3 = 0xCA6C4C */
/* EXPECT _r25:3 = 0xCA6C4C */
/* EXPECT _r26:3 = 0xBB98E1 */
/* EXPECT _r27:3 = 0xD9369E */
/* EXPECT _r28:3 = 0x4FF803 */
/* EXPECT _r29:3 = 0x5017B4 */
/* EXPECT _r30:3 = 0xDEEEA6 */
/* EXPECT _r31:3 = 0xC11F44 */
