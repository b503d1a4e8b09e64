/* Functions whose addresses are stored in pointers that are never called
   through (one only reaches a parameter that is compared, one only a
   constant table): they are never compiled, yet each keeps its own
   non-null entry in the function-pointer table, so the pointers compare
   as their functions do. */
unsigned char hits, seen, differ, same, intab;
void (*keep)(void);
void (*probe)(void);

void never(void) { hits = hits + 100; }
void other(void) { hits = hits + 50; }

void third(void) { hits = hits + 7; }
void (*const tab[2])(void) = {third, never};

unsigned char isset(void (*f)(void)) { return f != 0; }

void main(void) {
  keep = never;
  probe = other;
  seen = isset(other);
  if (keep != 0)
    hits = hits + 1;
  if (keep != probe)
    differ = 1;
  probe = never;
  if (keep == probe)
    same = 1;
  probe = tab[1];
  if (probe == keep)
    intab = 1;
  probe = tab[0];
  if (probe != keep && probe != 0)
    intab = intab + 1;
}
/* EXPECT _hits:1 = 1 */
/* EXPECT _seen:1 = 1 */
/* EXPECT _differ:1 = 1 */
/* EXPECT _same:1 = 1 */
/* EXPECT _intab:1 = 2 */
