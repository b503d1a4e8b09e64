/* Baseline/mid-range part of the assembler grammar, spliced into
 * grammar.y at its markers (see grammar.cmake).  Its tokens sit where the
 * shared list leaves room for them, so the token kinds of qvasm keep their
 * numbers. */
/*@tokens*/ADDWF LOGWF INCF DECFSZ MOVF ROTF
  SUBWF SWAPF CLRF MOVWF TRIS NOARG TRAP TULO_RET TULO_PUSH TULO_POP RETURN
  BCF BTFSC LITOP MOVLW RETLW CALL LCALL FCALL SETCNT TULO_IRQ GOTO LJMP
  MOVLB SHIFTF MOVLP BRW CALLW ADDFSR MOVIW MOVWI MOVI_OP MOVI_OFF
/*@types*/
%type <num> dest fsr_number
%type <mv> movi_form
/*@rules*/
/* Instruction statements.  check_insn runs right after the mnemonic (its
 * architecture mask is that of the mnemonic, whatever follows). */
insn
  : NOARG     { check_insn(); gr_insn0(TK_NOARG, $1); }
  | TRAP      { check_insn(); gr_insn0(TK_TRAP, $1); }
  | TULO_RET  { check_insn(); gr_insn0(TK_TULO_RET, $1); }
  | TULO_PUSH { check_insn(); gr_insn0(TK_TULO_PUSH, $1); }
  | TULO_POP  { check_insn(); gr_insn0(TK_TULO_POP, $1); }
  | BRW       { check_insn(); gr_insn0(TK_BRW, $1); }
  | CALLW     { check_insn(); gr_insn0(TK_CALLW, $1); }
  | RETURN    { check_insn(); gr_insn0(TK_RETURN, $1); }
  | TULO_IRQ { check_insn(); } expr { gr_insn1(TK_TULO_IRQ, $1, 1, $3); }
  | SETCNT { check_insn(); } expr   { gr_insn1(TK_SETCNT, $1, 1, $3); }
  | ROTF { check_insn(); } expr dest   { gr_fileop(TK_ROTF, $1, $3, $4, true); }
  | SHIFTF { check_insn(); } expr dest { gr_fileop(TK_SHIFTF, $1, $3, $4, true); }
  | SWAPF { check_insn(); } expr dest  { gr_fileop(TK_SWAPF, $1, $3, $4, true); }
  | LOGWF { check_insn(); } expr dest  { gr_fileop(TK_LOGWF, $1, $3, $4, true); }
  | SUBWF { check_insn(); } expr dest  { gr_fileop(TK_SUBWF, $1, $3, $4, true); }
  | ADDWF { check_insn(); } expr dest  { gr_fileop(TK_ADDWF, $1, $3, $4, true); }
  | INCF { check_insn(); } expr dest   { gr_fileop(TK_INCF, $1, $3, $4, true); }
  | MOVF { check_insn(); } expr dest   { gr_fileop(TK_MOVF, $1, $3, $4, true); }
  | DECFSZ expr dest                   { gr_fileop(TK_DECFSZ, $1, $2, $3, false); }
  | MOVWF { check_insn(); } expr       { gr_fileop(TK_MOVWF, $1, $3, TK_F, true); }
  | CLRF { check_insn(); } expr        { gr_fileop(TK_CLRF, $1, $3, TK_F, false); }
  | TRIS { check_insn(); } expr        { gr_insn1(TK_TRIS, $1, 2, $3); }
  | BANKSEL expr                       { gr_insn1(TK_BANKSEL, $1, 2, $2); }
  | BANKISEL expr                      { gr_insn1(TK_BANKISEL, $1, 2, $2); }
  | BCF expr COMMA expr                { gr_bitop(TK_BCF, $1, $2, $4); }
  | BTFSC expr COMMA expr              { gr_bitop(TK_BTFSC, $1, $2, $4); }
  | MOVLW { check_insn(); } expr       { gr_insn1(TK_MOVLW, $1, 1, $3); }
  | MOVLP { check_insn(); } expr       { gr_insn1(TK_MOVLP, $1, 1, $3); }
  | MOVLB { check_insn(); } expr       { gr_insn1(TK_MOVLB, $1, 1, $3); }
  | LITOP { check_insn(); } expr       { gr_insn1(TK_LITOP, $1, 1, $3); }
  | RETLW expr                         { gr_insn1(TK_RETLW, $1, 1, $2); }
  | GOTO { check_insn(); } expr        { gr_insn1(TK_GOTO, $1, 3, $3); }
  | PAGESEL { check_insn(); } expr     { gr_insn1(TK_PAGESEL, $1, 3, $3); }
  | LJMP expr                          { gr_insn1(TK_LJMP, $1, 3, $2); }
  | CALL expr                          { gr_insn1(TK_CALL, $1, 3, $2); }
  | FCALL expr                         { gr_insn1(TK_FCALL, $1, 3, $2); }
  | LCALL expr                         { gr_insn1(TK_LCALL, $1, 3, $2); }
  | ADDFSR { check_insn(); } fsr_number COMMA expr { gr_addfsr($1, $3, $5); }
  | MOVIW { check_insn(); } movi_form  { gr_movi(TK_MOVIW, $1, $3.form, $3.fsr, $3.idx); }
  | MOVWI { check_insn(); } movi_form  { gr_movi(TK_MOVWI, $1, $3.form, $3.fsr, $3.idx); }
  | MOVI_OP { check_insn(); } expr COMMA expr COMMA expr  { gr_movi_op(TK_MOVI_OP, $1, $3, $5, $7); }
  | MOVI_OFF { check_insn(); } expr COMMA expr COMMA expr { gr_movi_op(TK_MOVI_OFF, $1, $3, $5, $7); }
  ;

dest
  : %empty       { $$ = TK_F; }
  | COMMA W      { $$ = TK_W; }
  | COMMA F      { $$ = TK_F; }
  | COMMA NUMBER { $$ = gr_dest_number($2); }
  ;

fsr_number
  : FSR    { $$ = $1; }
  | NUMBER { $$ = gr_fsr_number($1); }
  ;

movi_form
  : INCR FSR                { $$.form = 0; $$.fsr = (int)$2; $$.idx = nullptr; }
  | DECR FSR                { $$.form = 1; $$.fsr = (int)$2; $$.idx = nullptr; }
  | FSR INCR                { $$.form = 2; $$.fsr = (int)$1; $$.idx = nullptr; }
  | FSR DECR                { $$.form = 3; $$.fsr = (int)$1; $$.idx = nullptr; }
  | LBRACK expr RBRACK FSR  { $$.form = -1; $$.fsr = (int)$4; $$.idx = $2; }
  | expr LBRACK FSR RBRACK  { $$.form = -1; $$.fsr = (int)$3; $$.idx = $1; }
  ;

