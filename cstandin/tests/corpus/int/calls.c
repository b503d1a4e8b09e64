/* Arguments converted to parameter types; results converted back. */
unsigned char r1;
long r2;
int r3;
unsigned char low(unsigned char v) { return v + 1; }
long mix(signed char a, unsigned b, long c) { return a + b + c; }
int none(void) { return 42; }
void nothing(int v) { r3 = v; return; }
int main(void)
{
  r1 = low(511);
  r2 = mix(200, 65535u, 70000L);
  nothing(none());
  return 0;
}
/* expect: r1=0 r2=135479 r3=42 */
