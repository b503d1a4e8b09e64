; cells: 0x20 0x21
	psect	idata,abs,ovrld,class=CODE,delta=2
	org	0x40
__pidata:
	retlw	1
	retlw	2
	psect	cinit,abs,ovrld,class=CODE,delta=2
	org	0
	global	start
start:
l0:
	fcall	__pidata+0 ;fetch initializer
	movwf	0x20
	fcall	__pidata+1 ;fetch initializer
	movwf	0x21
done:	goto	done
