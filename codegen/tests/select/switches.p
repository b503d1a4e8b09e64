[v _c `uc 1 E ]
[v _i `i 1 E ]
[v _l `ul 1 E ]
[v _r `uc 1 E ]
[v _main `(v 1 E ]
{
[e :U _main ]
[e [\ -> _c `i , $ 1 3 , $ 300 4 5 ]
{
[e :U 3 ]
[e = _r -> 1 `uc ]
[e :U 4 ]
[e = _r -> 2 `uc ]
[e :U 5 ]
}
[e [\ + _i -> 1 `i , $ 0 6 7 ]
{
[e :U 6 ]
[e = _r -> 3 `uc ]
[e :U 7 ]
}
[e [\ _l , $ 65536 8 9 ]
{
[e :U 8 ]
[e = _r -> 4 `uc ]
[e :U 9 ]
}
[e :UE 1 ]
}
