; Switch size 1, requested type "direct"
; Number of cases is 6, Range of values is 0 to 7
; switch strategies available:
; Name         Instructions Cycles
; direct_byte           14     6 (fixed)
; simple_byte           19    10 (average)
; jumptable            260     6 (fixed)
;	Chosen strategy is direct_byte

	asmopt push
	asmopt off
	movwf fsr
	movlw	8
	subwf	fsr,w
skipnc
goto l11
movlw high(S14)
movwf pclath
	movlw low(S14)
	addwf fsr,w
	movwf pc
	asmopt pop
psect	swtext1,local,class=CONST,delta=2
global __pswtext1
__pswtext1:
S14:
	ljmp	l5
	ljmp	l6
	ljmp	l7
	ljmp	l8
	ljmp	l11
	ljmp	l9
	ljmp	l11
	ljmp	l10
psect	maintext,global,class=CODE,delta=2,split=1,group=0
global __pmaintext
__pmaintext:	;psect for function _main
