[v _t `Cuc 3 E ]
[i _t :U .. -> 5 `uc -> 6 `uc -> 7 `uc .. ]
[v _b `Yuc 4 E ]
[v _q `*uc 1 E ]
[v _w `*uc 1 E ]
[v _main `(v 1 E ]
{
[e :U _main ]
[e = _q + &U _b -> 1 `x ]
[e = _q -> 0 `*uc ]
[e = _w &U _t ]
[e = _w _q ]
[e :UE 1 ]
}
