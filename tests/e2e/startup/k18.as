; Start-up stub of the end-to-end programs on the 18-series test chips
; (K18BIG, K18X).  The reset vector jumps to the generated start-up code,
; which ends by jumping to main; main's exit jumps to start, where the
; program sleeps (the simulator stops there).
	psect	reset_vec,class=CODE,delta=1,reloc=2
	global	start_initialization
reset_vec:
	goto	start_initialization

	psect	powerdown,class=CODE,delta=1,reloc=2
; The call graph's roots of the interrupt levels: the generated code
; names each level it has a function for.
	global	intlevel0,intlevel1,intlevel2
intlevel0:
intlevel1:
intlevel2:
	global	start
start:
	sleep
	bra	start

; The const areas whose start the generated start-up code loads into the
; table pointer's upper bytes (empty unless the program has const data),
; with the base symbols the generated code names.
	psect	smallconst,class=SMALLCONST,delta=1,reloc=2,noexec
	GLOBAL	__smallconst
__smallconst:
	psect	mediumconst,class=MEDIUMCONST,delta=1,reloc=2,noexec
	GLOBAL	__mediumconst
__mediumconst:

; The top of the RAM in use (the linker places this psect last in its
; class) and the end of the access RAM (060h on both chips), which the
; generated code may name.
	psect	ramtop,class=RAM,space=1,noexec
	global	__ramtop
__ramtop:
	global	__accesstop
__accesstop	equ	060h
	end	reset_vec
