Version 4.0 TAL-ZEN Software Intermediate Code
[p k_qvcfe_2.40 ]
"1 atmod.p
[v ___almod `(l 0 E`l`l ]
"2
[v ___atmod `(m 1 E`m`m ]
{
[v _a `m 1 P0 ]
[v _b `m 1 P1 ]
[e :U ___atmod ]
"3
[v _r `l 1 A ]
[e = _r ( ___almod , (. -> _a `l (. -> _b `l ]
"4
[e ) -> _r `m ]
[e $UE 1 ]
"5
[e :UE 1 ]
}
