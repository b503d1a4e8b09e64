; cells: 0x20 0x21 0x22 0x23 0x24
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	clrf	0x20
	clrf	0x21
	clrf	0x22
	bsf	3,0
	call	pick
	movwf	0x23
	bcf	3,0
	call	pick
	movwf	0x24
done:	goto	done
pick:
	btfsc	3,0
	goto	other
	incf	0x20,f
	incf	0x21,f
	goto	join
other:
	movlw	7
	movwf	0x22
	incf	0x20,f
	incf	0x21,f
join:
	movf	0x20,w
	return
