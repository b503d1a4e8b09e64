; cells: 0x20 0x21
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	0
	movwf	0x20
	clrf	0x21
	movf	0x20,w
	btfss	3,2
	goto	L1
	incf	0x21,f
L1:
	incf	0x20,f
	movf	0x20,w
	btfss	3,2
	goto	L2
	incf	0x21,f
L2:
done:	goto	done
