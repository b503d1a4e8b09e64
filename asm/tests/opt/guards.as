; cells: 0x20 0x21 0x22 0x23
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	5
	movwf	0x20
	movlw	5 ;#
	movwf	0x21
	asmopt push
	asmopt off
	movlw	5
	movwf	0x22
	asmopt pop
	btfsc	3,0
	movlw	5
	movwf	0x23
	movlw	6 ;volatile
	movlw	6
	movwf	0x23
done:	goto	done
