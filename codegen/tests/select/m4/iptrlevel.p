[v _c `uc 1 E ]
[v _fv `*(v 1 E ]
[v _tick `(v 1 E ]
{
[e :U _tick ]
[e = _c -> + -> _c `i -> 1 `i `uc ]
[e :UE 7 ]
}
[v _isr `I(v 1 E ]
{
[e :U _isr ]
[e ( *U _fv .. ]
[e :UE 9 ]
}
[v _main `(v 1 E ]
{
[e :U _main ]
[e = _fv &U _tick ]
[e ( *U _fv .. ]
[e :UE 8 ]
}
