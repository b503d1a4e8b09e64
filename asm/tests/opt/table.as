; cells: 0x20
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	2
	call	pick
	movwf	0x20
done:	goto	done
pick:	addwf	2,f
	retlw	7
	retlw	7
	retlw	9
	retlw	9
