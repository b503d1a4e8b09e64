/* Far objects: placed in the far RAM, here the last 4 KB of the first
   64 KB of the program-memory space (the link fills it from its top),
   never cleared or copied at start-up (the image's zero bytes are what
   they hold, where erased memory reads 0xFF), and read through the whole
   table pointer. */
/* OPTIONS qvfront: -QF_,0,far */
/* OPTIONS qvgen: -PMS0:code:0@FARRAM=0F000h-0FFFFh */
/* OPTIONS qvbind: -AFARRAM=0F000h-0FFFFh */
far unsigned char fx;
far unsigned int fw;
unsigned char r;
unsigned int rw;
void main(void) {
  r = fx + 0x11;
  rw = fw + 0x1234;
}
/* EXPECT addr:_fx = 0xFFFE */
/* EXPECT addr:_fw = 0xFFFC */
/* EXPECT _r:1 = 0x11 */
/* EXPECT _rw:2 = 0x1234 */
