; Switch size 1, requested type "spacedrange"
; Number of cases is 6, Range of values is 0 to 7
; switch strategies available:
; Name         Instructions Cycles
; direct_byte           14     6 (fixed)
; simple_byte           19    10 (average)
; jumptable            260     6 (fixed)
;	Chosen strategy is spacedrange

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
	clrc
	rlf fsr,f
	skipnc
	incf pclath,f
	movlw low(S14)
	addwf fsr,w
	skipnc
	incf pclath,f
	movwf pc
S14:
	goto	l5
	goto	l11	;switch padding
	goto	l6
	goto	l11	;switch padding
	goto	l7
	goto	l11	;switch padding
	goto	l8
	goto	l11	;switch padding
	nop	;switch padding
	goto	l11
	goto	l9
	goto	l11	;switch padding
	nop	;switch padding
	goto	l11
	goto	l10
	goto	l11	;switch padding
	asmopt pop
