[v _c `uc 1 E@16 ]
[v _i `i 1 E@258 ]
[v _r `uc 1 E@256 ]
[v _main `(v 1 E ]
{
[e :U _main ]
[e [\ _c , $ 1 3 , $ 7 4 5 ]
{
[e :U 3 ]
[e = _r -> 1 `uc ]
[e :U 4 ]
[e = _r -> 2 `uc ]
[e :U 5 ]
}
[e [\ _i , $ 0 6 , $ 300 7 8 ]
{
[e :U 6 ]
[e = _r -> 3 `uc ]
[e :U 7 ]
[e = _r -> 4 `uc ]
[e :U 8 ]
}
[e :UE 1 ]
}
