/* Bit-field packing: fields of widths 1 to 5 set from bytes and read back. */
struct flags { unsigned a : 1; unsigned b : 3; unsigned c : 4; unsigned d : 5; unsigned e : 2; };
struct flags f, *fp = &f;
unsigned char in[5] = {1, 5, 9, 17, 2}, out;
void kernel(void) {
  fp->a = in[0];
  fp->b = in[1];
  fp->c = in[2];
  f.d = in[3];
  f.e = in[4];
  out = f.a + f.b + fp->c + fp->d + f.e;
}
void main(void) { kernel(); }
