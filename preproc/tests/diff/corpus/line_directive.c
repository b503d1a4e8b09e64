/* #line and the markers that follow it */
a
#line 100
b __LINE__
#line 200 "renamed.c"
c __LINE__ __FILE__
d
