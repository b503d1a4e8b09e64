; cells: 0x20
; (0x21 holds the address of tab, which the optimiser moves)
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	clrf	0x20
	movlw	low(tab)
	movwf	0x21
	goto	a1
	incf	0x20,f
a1:	goto	a2
a2:	incf	0x20,f
	call	sub
	goto	done
tab:	nop
sub:	goto	sret
sret:	return
done:	goto	done
