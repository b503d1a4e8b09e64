/* Linear objects of the enhanced core: an initialised array larger than a
   bank, a cleared one and a banked byte. */
unsigned char ibig[90] = {
  3, 10, 17, 24, 31, 38, 45, 52, 59, 66, 73, 80, 87, 94, 101, 108, 115,
  122, 129, 136, 143, 150, 157, 164, 171, 178, 185, 192, 199, 206, 213,
  220, 227, 234, 241, 248, 255, 6, 13, 20, 27, 34, 41, 48, 55, 62, 69,
  76, 83, 90, 97, 104, 111, 118, 125, 132, 139, 146, 153, 160, 167, 174,
  181, 188, 195, 202, 209, 216, 223, 230, 237, 244, 251, 2, 9, 16, 23,
  30, 37, 44, 51, 58, 65, 72, 79, 86, 93, 100, 107, 114};
unsigned char big[120];
unsigned char small = 7;

void main(void)
{
}
