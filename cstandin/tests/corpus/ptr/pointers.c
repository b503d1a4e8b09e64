/* Pointers: indexing, arithmetic, difference, writes through pointers,
   calls through function pointers. */
int a[5] = {1, 2, 3, 4, 5};
int sum, diff, third, called;
int twice(int v) { return v * 2; }
int apply(int (*f)(int), int v) { return f(v); }
void add(int *p, int n) { *p += n; }
int main(void)
{
  int *p = a, *pe, i;
  for (i = 0; i < 5; i++)
    sum += p[i];
  pe = &a[4];
  diff = pe - p;
  p += 2;
  third = *p++;
  add(&third, *p);
  called = apply(twice, 21);
  return 0;
}
/* expect: sum=15 diff=4 third=7 called=42 */
