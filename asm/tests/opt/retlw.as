; cells: 0x20 0x21
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	call	get
	movwf	0x20
	call	get2
	movwf	0x21
done:	goto	done
get:	movlw	1
	return
get2:	movlw	2
	retfie
