/* blank lines and markers */
a



b





c
