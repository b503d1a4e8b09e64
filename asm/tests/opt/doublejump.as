; cells: 0x20 0x21 0x22 0x23
; incfsz r,w whose two outcomes both jump around an add into a register:
; the add may run on the zero path (W is 0 there), so the jumps go.
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	0xFF
	movwf	0x20
	movlw	3
	movwf	0x21
	movwf	0x22
	movwf	0x23
	incfsz	0x20,w
	goto	x1
	goto	x2
x1:	addwf	0x21,f
x2:	bcf	3,0
	movf	0x20,f
	incfsz	0x22,w
	goto	x3
	goto	x4
x3:	addwf	0x23,f
x4:	bcf	3,0
	movf	0x20,f
done:	goto	done
