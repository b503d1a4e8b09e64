[s S1 `uc 1 `ui 1 `uc 2 ]
[n S1 S a b c ]
[v _es `ES1 1 E ]
[v _rs `S1 1 E ]
[v _ep `*ES1 1 E ]
[v _main `(v 1 E ]
{
[e :U _main ]
[e = _es _rs ]
[e = _rs _es ]
[e = *U _ep _rs ]
[e = _rs *U _ep ]
[e :UE 1 ]
}
