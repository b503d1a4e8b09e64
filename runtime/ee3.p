Version 4.0 TAL-ZEN Software Intermediate Code
[p k_qvcfe_2.40 ]
"1 ee3.p
[v ___eetol `(ul 0 E`ul ]
[v ___ctoee `(uc 0 E`uc`uc ]
"2
[v ___eetom `(um 1 E`um ]
{
[v _a `um 1 P0 ]
[e :U ___eetom ]
"3
[e ) -> ( ___eetol (. -> _a `ul `um ]
[e $UE 1 ]
"4
[e :UE 1 ]
}
"5
[v ___mtoee `(um 1 E`uc`um ]
{
[v _a `uc 1 P0 ]
[v _v `um 1 P1 ]
[e :U ___mtoee ]
"6
[e ( ___ctoee , (. _a (. -> _v `uc ]
"7
[e =+ _a -> 1 `uc ]
"8
[e ( ___ctoee , (. _a (. -> >> -> _v `ul -> 8 `ul `uc ]
"9
[e =+ _a -> 1 `uc ]
"10
[e ( ___ctoee , (. _a (. -> >> -> _v `ul -> 16 `ul `uc ]
"11
[e ) _v ]
[e $UE 2 ]
"12
[e :UE 2 ]
}
