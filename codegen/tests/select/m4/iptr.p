[v _rb `uc 1 E ]
[v _acc `uc 1 E ]
[v _rw `ui 1 E ]
[v _fb `*(uc 1 E ]
[v _fw `*(ui 1 E ]
[v _fs `*(v 1 E ]
[v _setb `(v 1 E`uc ]
{
[v _v `uc 1 P0 ]
[e :U _setb ]
[e = _acc -> + -> _acc `i -> _v `i `uc ]
[e :UE 1 ]
}
[v _addb `(uc 1 E`uc`uc ]
{
[v _a `uc 1 P0 ]
[v _b `uc 1 P1 ]
[e :U _addb ]
[e ) -> + -> _a `i -> _b `i `uc ]
[e $UE 2 ]
[e :UE 2 ]
}
[v _dbl `(ui 1 E`ui ]
{
[v _x `ui 1 P0 ]
[e :U _dbl ]
[e ) + _x _x ]
[e $UE 3 ]
[e :UE 3 ]
}
[v _main `(v 1 E ]
{
[e :U _main ]
[e = _fb &U _addb ]
[e = _fw &U _dbl ]
[e = _fs &U _setb ]
[e ( _setb (. -> 2 `uc ]
[e :UE 4 ]
}
