; cells: 0x20 0x21
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	clrf	0x20
	clrf	0x21
	call	_f
	call	_h
done:	goto	done
_f:	call	_g
	return
_h:	call	_g
	bcf	3,5
	return
_g:	incf	0x20,f
	return
