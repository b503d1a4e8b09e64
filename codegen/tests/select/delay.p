[v ___delay `(v 0 E? ]
[v ___delaywdt `(v 0 E? ]
[v _main `(v 1 E ]
{
[e :U _main ]
[e ( ___delay (. -> 5 `ul ]
[e ( ___delay (. -> 1000 `ul ]
[e ( ___delaywdt (. -> 200000 `ul ]
[e :UE 1 ]
}
