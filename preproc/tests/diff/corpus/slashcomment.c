/* // starts a comment */
int a; // a line comment
int b = 4 //**/ 2
;
