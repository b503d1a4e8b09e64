/* Const objects at fixed odd program-memory addresses, placed there as
   korc18 places them (-p<name>_text=<address>h from the <name>_absaddr
   symbols): a byte, a word whose bytes straddle a 256-byte boundary, and
   an even neighbour in the byte just below the first. */
const volatile unsigned char ka @ 0x1001 = 0x5A;
const volatile unsigned char kb @ 0x1000 = 0x3C;
const volatile unsigned int kw @ 0x11FF = 0xBEEF;
unsigned char ra, rb;
unsigned int rw;
void main(void) {
  ra = ka;
  rb = kb;
  rw = kw;
}
/* OPTIONS qvbind: -p_ka_text=1001h -p_kb_text=1000h -p_kw_text=11FFh */
/* EXPECT addr:_ka = 0x1001 */
/* EXPECT addr:_kb = 0x1000 */
/* EXPECT addr:_kw = 0x11FF */
/* EXPECT _ra:1 = 0x5A */
/* EXPECT _rb:1 = 0x3C */
/* EXPECT _rw:2 = 0xBEEF */
