Version 4.0 TAL-ZEN Software Intermediate Code
[p k_qvcfe_2.40 ]
"1 ltmod.p
[v ___llmod `(ul 0 E`ul`ul ]
"2
[v ___ltmod `(um 1 E`um`um ]
{
[v _a `um 1 P0 ]
[v _b `um 1 P1 ]
[e :U ___ltmod ]
"3
[v _r `ul 1 A ]
[e = _r ( ___llmod , (. -> _a `ul (. -> _b `ul ]
"4
[e ) -> _r `um ]
[e $UE 1 ]
"5
[e :UE 1 ]
}
