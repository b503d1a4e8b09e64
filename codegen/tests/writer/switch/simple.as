; Switch size 1, requested type "simple"
; Number of cases is 6, Range of values is 0 to 7
; switch strategies available:
; Name         Instructions Cycles
; simple_byte           19    10 (average)
; direct_byte           14     6 (fixed)
; jumptable            260     6 (fixed)
;	Chosen strategy is simple_byte

	asmopt push
	asmopt off
	xorlw	0^0	; case 0
	skipnz
	goto	l5
	xorlw	1^0	; case 1
	skipnz
	goto	l6
	xorlw	2^1	; case 2
	skipnz
	goto	l7
	xorlw	3^2	; case 3
	skipnz
	goto	l8
	xorlw	5^3	; case 5
	skipnz
	goto	l9
	xorlw	7^5	; case 7
	skipnz
	goto	l10
	goto	l11
	asmopt pop
