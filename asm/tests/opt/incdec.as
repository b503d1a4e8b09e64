; cells: 0x20 0x21 0x22 0x23
; decf and the Z test after it become decfsz only where Z is read on
; neither path, and the op after the new skip stays conditional.
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	1
	movwf	0x20
	movwf	0x21
	clrf	0x22
	clrf	0x23
	decf	0x20,f
	btfss	3,2
	goto	f1
	incf	0x22,f
f1:
	btfss	3,2
	incf	0x23,f
	decf	0x21,f
	btfss	3,2
	movlw	118
	movwf	0x21
	clrf	0x20
done:	goto	done
