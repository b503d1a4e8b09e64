Version 4.0
[e