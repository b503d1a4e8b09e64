; cells: 0x20 0x21 0x22
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	3
	movwf	0x20
	clrf	0x21
loop:	incf	0x21,f
	decf	0x20,f
	btfss	3,2
	goto	loop
	clrf	0x22
done:	goto	done
