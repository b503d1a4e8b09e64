[v _g `uc 1 E@256 ]
[v _r `uc 1 E@16 ]
[v _f `(uc 1 E ]
{
[e :U _f ]
[e = _g -> 1 `uc ]
[e ) -> 5 `uc ]
[e $UE 2 ]
[e :UE 2 ]
}
[v _h `(v 1 E ]
{
[e :U _h ]
[e :UE 3 ]
}
[v _k `(uc 1 E`uc`uc ]
{
[v _kx `uc 1 P0 ]
[v _ky `uc 1 P1 ]
[e :U _k ]
[e ) _ky ]
[e $UE 4 ]
[e :UE 4 ]
}
[v _rw `ui 1 E@18 ]
[v _addw `(ui 1 E`ui`ui ]
{
[v _p `ui 1 P0 ]
[v _q `ui 1 P1 ]
[e :U _addw ]
[e ) + _p _q ]
[e $UE 5 ]
[e :UE 5 ]
}
[v _main `(v 1 E ]
{
[e :U _main ]
[e = _r ( _f .. ]
[e ( _h .. ]
[e = _r ( _k , (. _g (. -> 3 `uc ]
[e = _rw ( _addw , (. _rw (. -> 1000 `ui ]
[e :UE 1 ]
}
