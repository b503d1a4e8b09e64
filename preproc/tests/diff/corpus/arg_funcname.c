/* A function-like macro's name passed as argument: g(f) rescans to s(f(1)), giving "f(1)". */
#define f(x) [x]
#define s(a) #a
#define g(y) s(y(1))
g(f)
