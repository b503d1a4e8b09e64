; cells: 0x20 0x21 0x22 0x23 0x24 0x25
; File ops on a W known to hold 0 or 255: identities become movf or go,
; andwf of 0 becomes clrf; a result in W that nothing reads goes, with the
; skip that guards it; an update's own Z makes the test after it go.
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	7
	movwf	0x20
	movlw	9
	movwf	0x21
	movlw	3
	movwf	0x22
	movlw	0
	iorwf	0x20,f
	xorwf	0x20,w
	movwf	0x23
	movlw	0
	andwf	0x21,f
	movlw	255
	andwf	0x22,w
	movwf	0x24
	btfsc	0x20,0
	addwf	0x22,w
	movlw	1
	addwf	0x24,f
	clrf	0x25
	incf	0x25,f
	movf	0x25,f
	btfsc	3,2
	incf	0x25,f
done:	goto	done
