; chips: K14E
; options: --opt=space
; cells: 0x20 0x21 0x22 0x23 0x24
; A repeated run holding a test and a jump to a label inside it becomes
; one procedure; the label goes with it, the copy's label goes.  A run
; ending in a far call ends its procedure with a jump to the callee.
	psect	text,abs,ovrld,class=CODE,delta=2,split=1
	org	0
	callstack 4
	global	_main
_main:
l0:
	clrf	0x20
	clrf	0x21
	clrf	0x22
	clrf	0x23
	clrf	0x24
	movlw	3
	movwf	0x20
	btfsc	0x20,0
	goto	a1
	incf	0x21,f
	incf	0x21,f
a1:	incf	0x22,f
	addwf	0x23,f
	movlw	5
	movwf	0x20
	btfsc	0x20,0
	goto	a2
	incf	0x21,f
	incf	0x21,f
a2:	incf	0x22,f
	addwf	0x23,f
	movlw	7
	addwf	0x24,f
	movlw	9
	lcall	sub
	movwf	0x20
	movlw	7
	addwf	0x24,f
	movlw	9
	lcall	sub
done:	goto	done
sub:	addwf	0x24,f
	return
