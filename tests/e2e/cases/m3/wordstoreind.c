/* A word stored through a pointer at a computed index from a value read
   through a pointer as well: the destination's fsr must survive the
   right side's reads (it was stored one byte too high). */
unsigned int UA[3];
unsigned int *pu;
unsigned char i = 1;
unsigned int v = 0x8187;
void main(void) {
  pu = UA;
  pu[i] = 0x0102;
  pu[i] = pu[i] + v;
  UA[2] = UA[i] - 1;
}
/* EXPECT _UA:6 = 0x828882890000 */
