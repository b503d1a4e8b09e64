[a 1 72 73 0 ]
[v _p `*Cuc 1 E ]
[v _c `uc 1 E ]
[v _i `uc 1 E ]
[v _main `(v 1 E ]
{
[e :U _main ]
[e = _p -> :s 1 `*Cuc ]
[e = _c *U _p ]
[e = _c *U + -> :s 1 `*Cuc -> 1 `x ]
[e = _c *U + -> :s 1 `*Cuc -> _i `x ]
[e :UE 1 ]
}
