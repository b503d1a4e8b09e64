; Switch size 1, requested type "locatedrange"
; Number of cases is 6, Range of values is 0 to 7
; switch strategies available:
; Name         Instructions Cycles
; direct_byte           14     6 (fixed)
; simple_byte           19    10 (average)
; jumptable            260     6 (fixed)
;	Chosen strategy is locatedrange

	asmopt push
	asmopt off
	movwf fsr
	movlw	8
	subwf	fsr,w
skipnc
goto l11
	movf fsr,w
	movwf fsr
	movlw high(S14)
	movwf pclath
	movlw low(S14)
	addwf fsr,w
	skipnc
incf pclath
	movwf pc
S14:
	goto	l5
	goto	l6
	goto	l7
	goto	l8
	goto	l11
	goto	l9
	goto	l11
	goto	l10
	asmopt pop
