; cells: 0x110 0x111 0x112 0x113 0x114 0x115 0x116 0x60 0x20 0x21 0x120 0x121 0x122
WREG	equ	0xFE8
TABLAT	equ	0xFF5
TBLPTRL	equ	0xFF6
TBLPTRH	equ	0xFF7
TBLPTRU	equ	0xFF8
	psect	text,abs,class=CODE,delta=1
	org	0
	movlb	1
	movlw	0x21
	movwf	0x110
	movlw	0x42
	movwf	0x111
	movf	0x110,w		; through W: one movff
	movff	WREG,0x112
	movff	0x111,WREG	; through W: one movff
	movwf	0x113
	movlw	low(tab)
	movwf	TBLPTRL,c
	movlw	high(tab)
	movwf	TBLPTRH,c
	clrf	TBLPTRU,c
	tblrd	*		; read again at once: one tblrd *+
	tblrd	*+
	movff	TABLAT,0x114
	tblrd	*+		; then a read at the new address: tblrd +*
	tblrd	*
	movff	TABLAT,0x115
	tblrd	*		; TABLAT set right after: no read
	setf	TABLAT,c
	movff	TABLAT,0x116
	movf	0x60,w		; W read later: kept
	movff	WREG,0x60
	addwf	0x60,f
	movlw	0x3C
	movwf	0x120
	movlw	0x0F
	movwf	0x121		; W a copy of 0x121
	movf	0x120,w
	andwf	0x121,w		; W held 0x121 already: the and takes 0x120
	movwf	0x122
	movlw	9
	movwf	0x20,c
	movff	0x20,WREG	; from the access bank: movf
	movwf	0x21,c
	incf	0x21,f,c
	movff	0x21,WREG	; movf would set Z for the branch: kept
	bz	$
	bra	$
tab:	db	5,6,7,8
