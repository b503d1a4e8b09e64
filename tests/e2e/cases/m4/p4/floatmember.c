/* Floating members: a float member and an element of a float array
   member of a named structure stored, read and added, one stored through
   a pointer to the structure, and a member compared with a constant. */
struct fs { unsigned char a; float f; float g[2]; } s, *ps;
float r1, r2;
unsigned char k = 1, ok;
void main(void) {
  ps = &s;
  s.f = 1.5;
  s.g[k] = 2.0;
  r1 = s.f * 2.0;
  r2 = s.f + s.g[1];
  ps->f = r2;
  s.g[0] = s.f;
  ok = s.g[0] == 3.5;
}
/* EXPECT _ok = 1 */
