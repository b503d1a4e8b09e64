; 16-bit add, clearing loop, table sum, calls, movff, far branches
POSTINC0 equ 0xFEE
TBLPTRL equ 0xFF6
TBLPTRH equ 0xFF7
TBLPTRU equ 0xFF8
TABLAT equ 0xFF5
	psect text,abs,class=CODE,delta=1
	org 0
	movlw 0x34
	movwf 0x60
	movlw 0x12
	movwf 0x61
	movlw 0xF0
	addwf 0x60,f
	movlw 0x01
	addwfc 0x61,f
	lfsr 0,0x70
	movlw 4
	movwf 0x62
clr:	clrf POSTINC0
	decfsz 0x62,f
	bra clr
	movlw low(tab)
	movwf TBLPTRL
	movlw high(tab)
	movwf TBLPTRH
	clrf TBLPTRU
	clrf 0x63
	movlw 3
	movwf 0x64
sum:	tblrd *+
	movf TABLAT,w
	addwf 0x63,f
	decfsz 0x64,f
	bra sum
	call sub1
	rcall sub2
	movff 0x63,0x66
	movlw 0
	bz far1
	nop
far1:	goto far2
sub2:	incf 0x65,f
	return
tab:	db 1,2,3,0
	ds 2500
far2:	movlw 0x5A
	movwf 0x67
done:	bra $
sub1:	incf 0x65,f
	return
	ds 300
