/* 18-series part of the assembler grammar, spliced into asm/grammar.y at
 * its markers (see asm/grammar.cmake).  The instruction groups carry the
 * numbers of the keyword groups of keywords18.h (kw18_group), so the
 * lexer hands over the group a keyword row names.  Each mnemonic reduces
 * to its group right after the word, without a lookahead, so check_insn
 * sees the architecture mask of the mnemonic itself. */
/*@tokens*/
/*@types*/
%token <num>
  ADDF_OP 1000 LOGF_OP 1001 INCF_OP 1002 SKIPF_OP 1003 MOVF_OP 1004
  ROTF_OP 1005 SUBWF_OP 1006 SWAPF_OP 1007 MOVFF_OP 1008 MOVFFL_OP 1009
  BCOND_OP 1010 BRA_OP 1011 RCALL_OP 1012 CLRF_OP 1013 MOVWF_OP 1014
  CPFS_OP 1015 MULWF_OP 1016 TBL_OP 1017 TBLMOD_OP 1018 NOARG_OP 1019
  TRAP_OP 1020 TRET_OP 1021 DEBUG_OP 1022 STACK_OP 1023 RET_OP 1024
  BITF_OP 1025 BTFSX_OP 1026 LITW_OP 1027 MOVLW_OP 1028 SETCNT_OP 1029
  RETLW_OP 1030 CALL_OP 1031 CALLW_OP 1032 LFSR_OP 1033 FSRARITH_OP 1034
  GOTO_OP 1035 MOVLB_OP 1036 ULNK_OP 1037 MOVSF_OP 1038 MOVSFL_OP 1039
  MOVSS_OP 1040 PUSHL_OP 1041 BANKED 1042 ACCESS 1043 ALETTER 1044
  NOACCESS 1045 BADRAM 1046 MAXRAM 1047 LIMIT 1048 LOWDATA 1049
;
%code {
#include "insn18.h"
}
%type <num> fd_mnem fa_mnem bit_mnem lit_mnem addr_mnem op0_mnem movff_mnem call_mnem
%type <num> tail_item fda_tail fa_tail dest_tail fast_opt tblmod
/*@statements*/
  | BADRAM badram_list              { }
  | MAXRAM expr                     { }
/*@list_names*/
  | ACCESS COLON IDENT    { $$ = $3; }
/*@psect_flags*/
  | LIMIT EQUALS expr     { gr18_limit($3); }
  | LOWDATA               { gr18_lowdata(); }
/*@terms*/
  | ACCESS COLON uopnd    { $$ = gr18_access($3); }
  | BANKED COLON uopnd    { $$ = $3; }
/*@rules*/
badram_list
  : badram_item
  | badram_list COMMA badram_item
  ;

badram_item
  : NUMBER
  | NUMBER MINUS NUMBER
  ;

/* Instruction statements. */
insn
  : op0_mnem                               { gr18_op0($1); }
  | TBLMOD_OP                              { check_insn(); gr18_tblmod($1); }
  | TBL_OP { check_insn(); } tblmod        { gr18_tbl($1, $3); }
  | RET_OP { check_insn(); } fast_opt      { gr18_ret($1, $3); }
  | fd_mnem expr fda_tail                  { gr18_fileop($1, $2, $3); }
  | fd_mnem LBRACK expr RBRACK dest_tail   { gr18_fileop_indexed($1, $3, $5); }
  | fa_mnem expr fa_tail                   { gr18_fileop($1, $2, $3); }
  | fa_mnem LBRACK expr RBRACK             { gr18_fileop_indexed($1, $3, G18T_F); }
  | bit_mnem expr COMMA expr fa_tail       { gr18_bitop($1, $2, $4, $5); }
  | bit_mnem expr COMMA ACCESS COMMA expr  { gr18_bitop($1, $2, $6, G18T_C); }
  | bit_mnem expr COMMA BANKED COMMA expr  { gr18_bitop($1, $2, $6, G18T_B); }
  | bit_mnem LBRACK expr RBRACK COMMA expr { gr18_bitop_indexed($1, $3, $6); }
  | movff_mnem expr COMMA expr movff_tail  { gr18_movff(TK_MOVFF_OP, $1, $2, $4); }
  | movff_mnem expr COMMA ACCESS COMMA expr movff_tail
                                           { gr18_movff(TK_MOVFF_OP, $1, $2, $6); }
  | MOVFFL_OP { check_insn(); } expr COMMA expr movff_tail
                                           { gr18_movff(TK_MOVFFL_OP, $1, $3, $5); }
  | addr_mnem expr                         { gr18_addr($1, $2); }
  | call_mnem expr                         { gr18_call($1, $2, 0); }
  | call_mnem expr COMMA F                 { gr18_call($1, $2, 1); }
  | call_mnem expr COMMA NUMBER            { gr18_call($1, $2, gr18_fast_number($4)); }
  | lit_mnem expr                          { gr18_lit($1, $2); }
  | LFSR_OP { check_insn(); } expr COMMA expr { gr18_lfsr($1, $3, $5); }
  | FSRARITH_OP { gr18_check_x(); } expr COMMA expr { gr18_fsrarith($1, $3, $5); }
  | ULNK_OP { check_insn(); } expr         { gr18_ulnk(TK_ULNK_OP, $1, $3); }
  | PUSHL_OP { check_insn(); } expr        { gr18_ulnk(TK_PUSHL_OP, $1, $3); }
  | MOVSF_OP { check_insn(); } LBRACK expr RBRACK COMMA expr
                                           { gr18_movsf(TK_MOVSF_OP, $1, $4, $7); }
  | MOVSFL_OP { check_insn(); } LBRACK expr RBRACK COMMA expr
                                           { gr18_movsf(TK_MOVSFL_OP, $1, $4, $7); }
  | MOVSS_OP { check_insn(); } LBRACK expr RBRACK COMMA LBRACK expr RBRACK
                                           { gr18_movss($1, $4, $8); }
  | BANKSEL expr                           { gr18_banksel($2); }
  | PAGESEL expr                           { }
  | BANKISEL expr                          { gr18_bankisel(); }
  ;

movff_mnem
  : MOVFF_OP  { check_insn(); $$ = $1; }
  ;

call_mnem
  : CALL_OP   { check_insn(); $$ = $1; }
  ;

/* Mnemonic groups: the group and the opcode packed (G18M). */
op0_mnem
  : NOARG_OP  { check_insn(); $$ = G18M(TK_NOARG_OP, $1); }
  | STACK_OP  { check_insn(); $$ = G18M(TK_STACK_OP, $1); }
  | TRAP_OP   { check_insn(); $$ = G18M(TK_TRAP_OP, $1); }
  | TRET_OP   { check_insn(); $$ = G18M(TK_TRET_OP, $1); }
  | DEBUG_OP  { check_insn(); $$ = G18M(TK_DEBUG_OP, $1); }
  | CALLW_OP  { gr18_check_x(); $$ = G18M(TK_CALLW_OP, $1); }
  ;

fd_mnem
  : ADDF_OP   { $$ = gr18_mnem(TK_ADDF_OP, $1); }
  | LOGF_OP   { $$ = gr18_mnem(TK_LOGF_OP, $1); }
  | INCF_OP   { $$ = gr18_mnem(TK_INCF_OP, $1); }
  | SKIPF_OP  { $$ = gr18_mnem(TK_SKIPF_OP, $1); }
  | ROTF_OP   { $$ = gr18_mnem(TK_ROTF_OP, $1); }
  | SUBWF_OP  { $$ = gr18_mnem(TK_SUBWF_OP, $1); }
  | SWAPF_OP  { $$ = gr18_mnem(TK_SWAPF_OP, $1); }
  | MOVF_OP   { $$ = gr18_mnem(TK_MOVF_OP, $1); }
  ;

fa_mnem
  : MOVWF_OP  { $$ = gr18_mnem(TK_MOVWF_OP, $1); }
  | MULWF_OP  { $$ = gr18_mnem(TK_MULWF_OP, $1); }
  | CPFS_OP   { $$ = gr18_mnem(TK_CPFS_OP, $1); }
  | CLRF_OP   { $$ = gr18_mnem(TK_CLRF_OP, $1); }
  ;

bit_mnem
  : BITF_OP   { $$ = gr18_mnem(TK_BITF_OP, $1); }
  | BTFSX_OP  { $$ = gr18_mnem(TK_BTFSX_OP, $1); }
  ;

addr_mnem
  : GOTO_OP   { $$ = gr18_mnem(TK_GOTO_OP, $1); }
  | BRA_OP    { $$ = gr18_mnem(TK_BRA_OP, $1); }
  | RCALL_OP  { $$ = gr18_mnem(TK_RCALL_OP, $1); }
  | BCOND_OP  { $$ = gr18_mnem(TK_BCOND_OP, $1); }
  ;

lit_mnem
  : RETLW_OP  { $$ = gr18_mnem(TK_RETLW_OP, $1); }
  | MOVLW_OP  { $$ = gr18_mnem(TK_MOVLW_OP, $1); }
  | MOVLB_OP  { $$ = gr18_mnem(TK_MOVLB_OP, $1); }
  | LITW_OP   { $$ = gr18_mnem(TK_LITW_OP, $1); }
  | SETCNT_OP { $$ = gr18_mnem(TK_SETCNT_OP, $1); }
  ;

/* Operand tails: each item is a letter or an integer (G18T_*); the
 * actions check the combination. */
tail_item
  : W        { $$ = G18T_W; }
  | F        { $$ = G18T_F; }
  | BANKED   { $$ = G18T_B; }
  | ACCESS   { $$ = G18T_C; }
  | ALETTER  { $$ = G18T_C; }
  | NUMBER   { $$ = G18T_NUM | ($1 & 0xFFFF); }
  ;

fda_tail
  : %empty                          { $$ = 0; }
  | COMMA tail_item                 { $$ = gr18_tail($2, 0); }
  | COMMA tail_item COMMA tail_item { $$ = gr18_tail($2, $4); }
  ;

fa_tail
  : %empty           { $$ = 0; }
  | COMMA tail_item  { $$ = gr18_access_tail($2); }
  ;

dest_tail
  : %empty           { $$ = G18T_F; }
  | COMMA tail_item  { $$ = gr18_dest_tail($2); }
  ;

fast_opt
  : %empty  { $$ = 0; }
  | F       { $$ = 1; }
  | NUMBER  { $$ = gr18_fast_number($1); }
  ;

tblmod
  : %empty      { $$ = 0; }
  | STAR        { $$ = 0; }
  | STAR PLUS   { $$ = 1; }
  | STAR MINUS  { $$ = 2; }
  | PLUS STAR   { $$ = 3; }
  ;

movff_tail
  : %empty
  | COMMA ACCESS
  | COMMA ALETTER
  ;
