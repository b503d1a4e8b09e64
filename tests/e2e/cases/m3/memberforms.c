/* Members in the forms the tree rewrite reads through their addresses:
   an array member at a computed index, of a named structure and through a
   pointer; a member of an element at a computed index; a member of a
   member through a pointer; a structure member copied whole; addresses
   of members as initial values and as pointers; bit-fields of an element
   at a constant index. */
struct in { unsigned char lo; unsigned int w; unsigned char arr[3]; };
struct out { unsigned char tag; struct in n; unsigned char f : 3, g : 4; };
struct out o, oa[3], ob;
struct out *po = &oa[1];
unsigned char *pc = &o.n.arr[2];
unsigned int *pw = &oa[2].n.w;
unsigned char i = 1, k = 2, r1, r2, r3, r4, r5, r6;
unsigned int w1, w2;
void main(void) {
  o.n.arr[k] = 9;
  o.n.arr[i] = 4;
  oa[k].n.w = 0x3456;
  oa[i].tag = 0x77;
  oa[1].n.arr[k] = 0x21;
  oa[1].g = 11;
  oa[1].f = 5;
  r4 = po->n.arr[2] + oa[1].f;
  w2 = po->n.lo + 0x100;
  po->n.lo = 0x12;
  r1 = *pc + o.n.arr[1];
  r2 = oa[1].n.arr[2];
  w1 = *pw;
  r3 = po->tag;
  ob.n = oa[1].n;
  r5 = ob.n.lo + ob.n.arr[2];
  r6 = oa[1].g + oa[1].f;
  oa[i].n.w = 0x100;
  *pw = 0x3450;
}
/* EXPECT _r1 = 13 */
/* EXPECT _r2 = 0x21 */
/* EXPECT _w1:2 = 0x3456 */
/* EXPECT _r3 = 0x77 */
/* EXPECT _r4 = 0x26 */
/* EXPECT _w2:2 = 0x100 */
/* EXPECT _r5 = 0x33 */
/* EXPECT _r6 = 16 */
/* EXPECT _oa:24 = 0x345000005d210000010012770000000000000000 */
