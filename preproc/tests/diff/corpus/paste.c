/* the ## operator */
#define cat(a, b) a ## b
#define cat3(a, b, c) a ## b ## c
#define xcat(a, b) cat(a, b)
#define pre(x) prefix_ ## x
#define num(x) x ## 10
#define N 7
int cat(ab, cd) = cat(1, 2);
int cat3(x, y, z);
int pre(name) = num(3);
/* xcat expands N before cat pastes, giving 77; the direct call below gives NN. */
int xcat(N, N);
int cat(N, N);
