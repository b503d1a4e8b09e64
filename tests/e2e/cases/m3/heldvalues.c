/* A value computed first and held in a temporary while its sibling is
   computed: the sibling's code (a call, or a read through the string
   table that computes its pointer in the same temporaries) must not
   take the held value's registers. */
unsigned int hw(const unsigned char *p) { return p[0] | (p[1] << 8); }
const unsigned char rom[2] = {0x78, 0x56};
unsigned char buf[2] = {0x34, 0x12};
const unsigned char *mp;
unsigned char q = 4;
unsigned int r1, r3;
void main(void) {
  r1 = hw(buf) - q;
  mp = rom;
  r3 = mp[0] | (mp[1] << 8);
  mp = buf;
  r3 += mp[1];
}
/* EXPECT _r1:2 = 0x1230 */
/* EXPECT _r3:2 = 0x568A */
