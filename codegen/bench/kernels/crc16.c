/* CRC-16 (polynomial 0xA001) of one byte by shifts. */
unsigned int crc = 0xFFFF;
unsigned char data = 0x31;
void kernel(void) {
  unsigned char i;
  crc ^= data;
  i = 8;
  do {
    if (crc & 1) {
      crc >>= 1;
      crc ^= 0xA001;
    } else {
      crc >>= 1;
    }
    i--;
  } while (i);
}
void main(void) { kernel(); }
