; QV8 Compiler V2.40
; Torvane Technology

	; Auto-generated runtime startup code for final link stage.

	;
	; Compiler options:
	;
	; --chip=T12A main.c
	;


	processor	T12A
	include "$KOR/include/proc/t12a.cgen.inc"

	GLOBAL	_main,start
	FNROOT	_main

	psect	reset_vec,class=CODE,delta=2
	psect	config,class=CONFIG,delta=2,space=4,noexec
	psect	idloc,class=IDLOC,delta=2,space=5,noexec

	psect	reset_vec
reset_vec:
start:
	global start_initialization
	ljmp start_initialization
	GLOBAL	intlevel0,intlevel1
intlevel0:
intlevel1:

psect bank0,class=BANK0,space=1
psect ram,class=RAM,space=1
psect abs1,class=ABS1,space=1
psect sfr,class=SFR,space=1


	end	start
