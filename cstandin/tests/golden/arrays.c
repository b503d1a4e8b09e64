/* Nested loops fill a table with i + j, 0 to 5. */
int m[3][4];

void fill(void) {
  int i, j;
  for (i = 0; i < 3; i++)
    for (j = 0; j < 4; j++)
      m[i][j] = i + j;
}
