; Start-up stub of the code generator's test programs for the mid-range
; core (KOR14). The reset vector jumps to the generated
; start-up code, which ends by jumping to main; main's exit jumps to start,
; where the program sleeps (the simulator stops there).
	psect	reset_vec,class=CODE,delta=2
	global	start_initialization
reset_vec:
	ljmp	start_initialization

; The interrupt entry the generated code fills (empty without an
; interrupt function); the linker options place it at the vector.
	psect	intentry,class=CODE,delta=2

	psect	powerdown,class=CODE,delta=2
; The call graph's roots of the interrupt levels: the generated code
; names each level it has a function for (FNCALL/FNROOT intlevelN).
	global	intlevel0,intlevel1
intlevel0:
intlevel1:
	global	start
start:
	sleep
	goto	start
	end	reset_vec
