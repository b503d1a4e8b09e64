/* Logical operators as values and conditions, with short circuits. */
int calls, t1, t2, t3, t4, t5;
int hit(int v) { calls++; return v; }
int main(void)
{
  t1 = hit(0) && hit(1);
  t2 = hit(2) || hit(3);
  t3 = !hit(0) + !!hit(9);
  t4 = (hit(4) > 3) + (hit(1) == 1) * 10;
  if (t1 || (t2 && !t1)) t5 = 1;
  return 0;
}
/* host */
/* expect: calls=6 t1=0 t2=1 t3=2 t4=11 t5=1 */
