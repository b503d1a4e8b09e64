/* The byte switch dispatch of m3switch under #pragma switch locatedrange (followed
   in the optimised cell; the plain one asks for simple). */
unsigned char cmd[6] = {0, 3, 7, 12, 3, 40}, acc;
void kernel(void) {
  unsigned char i;
  for (i = 0; i < 6; i++) {
#pragma switch locatedrange
    switch (cmd[i]) {
    case 0: acc += 1; break;
    case 3: acc ^= 0x55; break;
    case 7: acc <<= 1; break;
    case 12: acc -= 9; break;
    case 13: acc = 0; break;
    default: acc++; break;
    }
  }
}
void main(void) { kernel(); }
