/* Statement grammar shared by the assemblers: LALR(1), built by bison (C
 * skeleton, compiled as C++).  Each target adds its instruction tokens,
 * statements and rules in a fragment (asm/grammar_mid.y for qvasm,
 * asm18/grammar18.y for qvasm18) that grammar.cmake splices in at the
 * markers of the form slash-star-at-name-at-star-slash before bison runs;
 * both grammars keep %expect 0.  Token kinds are the one enumeration shared by lexer, grammar,
 * op lists and encoder; they carry the prefix TK_ so that words such as
 * FILE stay free for the C library.
 *
 * Expression grouping: every binary operator groups from the left and
 * applies in the order written, except that "*", "/" and "mod" after a "+"
 * or "-" bind to the term before them: a + b * c = a + (b * c), but
 * a & b * c = (a & b) * c, 1 shl 2+1 = (1 shl 2) + 1, a * b + c =
 * (a * b) + c.  So "+" and "-" take a whole operand on their right, every
 * other operator only a term; precedence settles just "+"/"-" against a
 * following operator (shift "*", "/", "mod"; reduce before anything else).
 * A lone string in a data list is string data; anywhere else a string is a
 * character constant, also as an operand (opnd and uopnd take STRING, so
 * data_item: STRING and the expression forms never meet in one reduce).
 * A floating constant stands only for a whole expression.
 *
 * Lexer switches run in mid-rule actions right after their keyword, where
 * bison reduces without reading a lookahead; the resets run with an EOL,
 * COMMENT or COMMA lookahead, which every lexer state reads alike. */
%define api.token.prefix {TK_}
%define parse.error simple
%expect 0

%code requires {
#include <cstdint>
struct asm_symbol;
struct asm_value;
struct Vector;
}

%union {
  int64_t num;
  double fnum;
  const char *str;
  const void *ptr;
  asm_symbol *sym;
  asm_value *val;
  Vector *vec;
  struct { int form; int fsr; asm_value *idx; } mv;
}

%code provides {
int yylex(void);
void yyerror(const char *text);
int yyparse(void);
}

%code {
#include "gram.h"
#include "keywords.h"
#include "lexer.h"
#include "input.h"
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
}

%token <num>
  EOL COLON COMMA LPAREN RPAREN LBRACK RBRACK STAR EQUALS HASH DOLLAR PLUS
  INCR MINUS DECR ANDOP OROP NOTOP MULOP RELOP SHIFTOP NUMBER TLABFWD
  TLABBACK CHIPNAME NUL UNFUNC DEFINED /*@tokens*/ BANKSEL
  BANKISEL PAGESEL FSR PUBLIC EXTRN GLOBAL END ORG EQU SET DB DF DS DABS
  DLABS IF ELSE ELSIF ENDIF PSECT LINE FILE SIGNAT FNCALL FNBREAK FNCONF
  FNALIGN FNARG FNINDIR FNADDR FNSIZE FNROOT PROCESSOR OPT INCLUDE RADIXVAL
  MESSG ALIGN CONFIG RADIX ASMOPT DEBUG_SOURCE CALLSTACK PAGELENGTH
  PAGEWIDTH COND EXPAND LIST TITLE SUBTITLE MACRO ENDM LOCAL REPT IRP IRPC
  EXITM PSFLAG P_RELOC P_SIZE P_CLASS P_SPACE P_DELTA P_WITH P_PAD P_MERGE
  P_SPLIT P_INLINE P_OPTIM P_KEEP P_REMOVE P_NOEXEC P_PA P_JUMP P_PEEP
  P_MINQCG P_GROUP P_CODECOV ASMOPT_ONOFF ASMOPT_PUSHPOP AO_OFF AO_ON
  AO_PUSH AO_POP DS_C DS_ASM DS_PUSH DS_POP LO_C LO_T LO_R LO_N LO_X LO_P
  LO_ON LO_OFF
;
%token <str> STRING COMMENT CFG_OPTION W F
%token <sym> IDENT
%token <fnum> FLOAT
%token <ptr> CFG_REG CFG_SETTING CFG_VALUE

/* Only "opnd PLUS opnd" and "opnd MINUS opnd" meet a following operator:
 * they shift "*", "/" and "mod" and reduce before anything else. */
%precedence OROP ANDOP RELOP EQUALS SHIFTOP
%left PLUS MINUS
%precedence MULOP STAR

%type <val> expr nexpr xexpr opnd term uopnd
%type <vec> name_list
%type <sym> list_name
%type <str> text
/*@types*/
%%

program
  : lines end_line
  | lines
  | end_line
  | %empty
  ;

lines
  : line
  | lines line
  ;

end_line
  : end_statement COMMENT { lex_skipline(); }
  | end_statement EOL     { lex_skipline(); }
  ;

end_statement
  : END      { gr_end(nullptr); }
  | END expr { gr_end($2); }
  ;

line
  : IDENT COLON { gr_label($1); } line
  | NUMBER COLON { gr_tlabel($1); } line
  | statement EOL     { lex_skipline(); }
  | statement COMMENT { gr_remark($2); lex_skipline(); }
  | COMMENT           { gr_comment($1); lex_skipline(); }
  | EOL               { lex_skipline(); }
  | error EOL         { lex_skipline(); }
  | error COMMENT     { lex_skipline(); }
  | LIST { lex_state = 4; } list_options { lex_state = 0; gr_list($1, false); }
  | MESSG text        { gr_messg($1, $2); }
  | INCLUDE text EOL  { gr_include($2); }
  | COND              { gr_cond($1, false); }
  | TITLE text        { gr_title($2, false); }
  | SUBTITLE text     { gr_title($2, true); }
  | EXPAND            { gr_expand($1, false); }
  | CALLSTACK NUMBER  { gr_callstack($2, false); }
  | ASMOPT { lex_state = 11; } asmopt_word { lex_state = 0; }
  | DEBUG_SOURCE { lex_state = 12; } dbgsrc_word { lex_state = 0; }
  | PAGELENGTH NUMBER { gr_pagelength($2, false); }
  | PAGEWIDTH NUMBER  { gr_pagewidth($2, false); }
  ;

statement
  : insn
  | IF expr      { gr_if(TK_IF, $2); }
  | ELSIF expr   { gr_if(TK_ELSIF, $2); }
  | ENDIF        { gr_simple_op(TK_ENDIF); }
  | ELSE         { gr_simple_op(TK_ELSE); }
  | EXTRN name_list  { gr_names(TK_EXTRN, $2); }
  | GLOBAL name_list { gr_names(TK_GLOBAL, $2); }
  | LOCAL name_list  { gr_names(TK_LOCAL, $2); }
  | PUBLIC name_list { gr_names(TK_PUBLIC, $2); }
  | RADIX RADIXVAL   { lex_radix = (int)$2; }
  | FNADDR IDENT     { gr_fnflag($2, TK_FNADDR); }
  | FNINDIR IDENT COMMA NUMBER { gr_fnindir($2, $4); }
  | FNCALL IDENT COMMA IDENT   { gr_fnpair(TK_FNCALL, $2, $4); }
  | FNBREAK IDENT COMMA IDENT  { gr_fnpair(TK_FNBREAK, $2, $4); }
  | FNROOT IDENT     { gr_fnflag($2, TK_FNROOT); }
  | FNALIGN name_list { gr_fnalign($2); }
  | FNCONF { lex_state = 6; } STRING COMMA STRING COMMA STRING fnconf_tail
                     { lex_state = 0; gr_fnconf($3, $5, $7); }
  | FNARG IDENT COMMA IDENT    { gr_fnpair(TK_FNARG, $2, $4); }
  | SIGNAT IDENT COMMA NUMBER  { gr_signat($2, $4); }
  | FNSIZE IDENT COMMA expr COMMA expr { gr_fnsize($2, $4, $6); }
  | DB { lex_state = 13; gr_db_start($1); } data_list { lex_state = 0; }
  | DS expr          { gr_ds($2); }
  | ORG expr         { gr_org($2); }
  | DABS NUMBER COMMA NUMBER COMMA NUMBER { gr_dabs(false, $2, $4, $6, nullptr); }
  | DABS NUMBER COMMA NUMBER COMMA NUMBER COMMA IDENT { gr_dabs(false, $2, $4, $6, $8); }
  | DLABS NUMBER COMMA NUMBER COMMA NUMBER { gr_dabs(true, $2, $4, $6, nullptr); }
  | DLABS NUMBER COMMA NUMBER COMMA NUMBER COMMA IDENT { gr_dabs(true, $2, $4, $6, $8); }
  | ALIGN expr       { gr_align($2); }
  | LINE NUMBER      { gr_line($2); }
  | FILE STRING      { gr_file($2); }
  | HASH NUMBER STRING flag_numbers { gr_hash(3, $2, $3); }
  | HASH NUMBER STRING { gr_hash(2, $2, $3); }
  | HASH NUMBER      { gr_hash(1, $2, nullptr); }
  | HASH             { gr_hash(0, 0, nullptr); }
  | LINE HASH        { gr_line_hash(); }
  | PROCESSOR { lex_state = 5; } CHIPNAME { lex_state = 0; gr_processor(); }
  | PSECT { lex_namekind = gr_psect_kind(); } IDENT { gr_psect_begin($3); }
    psect_flags      { gr_psect_end(); lex_namekind = 0; }
  | IDENT EQU expr   { gr_equ($1, $3, TK_EQU); }
  | IDENT MACRO      { gr_macro($1); }
  | IRP              { gr_irp(false); }
  | IRPC             { gr_irp(true); }
  | REPT expr        { gr_rept($2); }
  | IDENT SET expr   { gr_equ($1, $3, TK_SET); }
  | DOLLAR { lex_state = 3; } controls { lex_state = 0; }
  | OPT { lex_state = 3; } controls { lex_state = 0; }
  | CONFIG { lex_state = 10; } config_items { lex_state = 0; }
  /*@statements*/
  ;

name_list
  : list_name                 { $$ = gr_namelist(nullptr, $1); }
  | name_list COMMA list_name { $$ = gr_namelist($1, $3); }
  ;

/* A name in a list may also be one of the destination words w and f. */
list_name
  : IDENT
  | W       { $$ = gr_keyword_name($1); }
  | F       { $$ = gr_keyword_name($1); }
  /*@list_names*/
  ;

data_list
  : data_item
  | data_list COMMA data_item
  ;

data_item
  : STRING { gr_db_string($1); }
  | nexpr  { gr_db_value($1); }
  ;

text
  : STRING                { $$ = $1; }
  | LPAREN STRING RPAREN  { $$ = $2; }
  ;

flag_numbers
  : NUMBER
  | NUMBER flag_numbers
  ;

fnconf_tail
  : %empty       { gr_fnconf_num(0, false); }
  | COMMA NUMBER { gr_fnconf_num($2, true); }
  ;

asmopt_word
  : AO_OFF  { gr_asmopt(0); }
  | AO_ON   { gr_asmopt(1); }
  | AO_PUSH { gr_asmopt(2); }
  | AO_POP  { gr_asmopt(3); }
  ;

dbgsrc_word
  : DS_C    { gr_dbgsrc(1); }
  | DS_ASM  { gr_dbgsrc(2); }
  | DS_PUSH { gr_dbgsrc(0); }
  | DS_POP  { gr_dbgsrc(3); }
  ;

controls
  : %empty
  | controls COND                 { gr_control(TK_COND, $2); gr_cond($2, true); }
  | controls TITLE text           { gr_control(TK_TITLE, 1); gr_title($3, false); }
  | controls SUBTITLE text        { gr_control(TK_SUBTITLE, 1); gr_title($3, true); }
  | controls INCLUDE text         { gr_control(TK_INCLUDE, 1); gr_control_include($3); }
  | controls EXPAND               { gr_control(TK_EXPAND, $2); gr_expand($2, true); }
  | controls LIST { lex_state = 4; } list_options
                                  { lex_state = 3; gr_control(TK_LIST, $2); gr_list($2, true); }
  | controls CALLSTACK NUMBER     { gr_control(TK_CALLSTACK, $2); gr_callstack($3, true); }
  | controls ASMOPT_ONOFF         { gr_control(TK_ASMOPT_ONOFF, $2); gr_asmopt($2 ? 1 : 0); }
  | controls ASMOPT_PUSHPOP       { gr_control(TK_ASMOPT_PUSHPOP, $2); gr_asmopt($2 ? 2 : 3); }
  | controls PAGELENGTH NUMBER    { gr_control(TK_PAGELENGTH, 1); gr_pagelength($3, true); }
  | controls PAGEWIDTH NUMBER     { gr_control(TK_PAGEWIDTH, 1); gr_pagewidth($3, true); }
  ;

list_options
  : %empty
  | list_option
  | list_options COMMA list_option
  ;

list_option
  : LO_C EQUALS expr   { gr_listopt_c($3); }
  | LO_N EQUALS expr   { gr_listopt_n($3); }
  | LO_T EQUALS LO_ON  { gr_listopt_t(true); }
  | LO_T EQUALS LO_OFF { gr_listopt_t(false); }
  | LO_P EQUALS { lex_state = 5; } CHIPNAME { lex_state = 4; gr_processor(); }
  | LO_R EQUALS RADIXVAL { gr_listopt_r($3); }
  ;

psect_flags
  : %empty
  | psect_flag
  | psect_flags COMMA psect_flag
  ;

psect_flag
  : P_SIZE EQUALS expr    { gr_pflag(TK_P_SIZE, $3); }
  | P_RELOC EQUALS expr   { gr_pflag(TK_P_RELOC, $3); }
  | P_DELTA EQUALS expr   { gr_pflag(TK_P_DELTA, $3); }
  | P_PAD EQUALS expr     { gr_pflag(TK_P_PAD, $3); }
  | P_SPACE EQUALS expr   { gr_pflag(TK_P_SPACE, $3); }
  | P_MERGE EQUALS expr   { gr_pflag(TK_P_MERGE, $3); }
  | P_SPLIT EQUALS expr   { gr_pflag(TK_P_SPLIT, $3); }
  | P_GROUP EQUALS expr   { gr_pflag(TK_P_GROUP, $3); }
  | P_MINQCG              { gr_pword(TK_P_MINQCG, 0); }
  | P_CODECOV             { gr_pword(TK_P_CODECOV, 0); }
  | P_OPTIM EQUALS { gr_optim_begin(); } optim_items { gr_optim_end(); }
  | P_INLINE              { gr_pword(TK_P_INLINE, 0); }
  | P_KEEP                { gr_pword(TK_P_KEEP, 0); }
  | P_NOEXEC              { gr_pword(TK_P_NOEXEC, 0); }
  | P_CLASS EQUALS { lex_namekind = gr_class_kind(); } IDENT
                          { lex_namekind = gr_psect_kind(); gr_pclass($4); }
  | P_WITH EQUALS IDENT   { gr_pwith($3); }
  | PSFLAG                { gr_pword(TK_PSFLAG, $1); }
  /*@psect_flags*/
  ;

optim_items
  : optim_item
  | optim_items COLON optim_item
  ;

optim_item
  : P_MERGE   { gr_optim_item(0x2); }
  | P_SPLIT   { gr_optim_item(0x4); }
  | P_INLINE  { gr_optim_item(0x8); }
  | P_PA      { gr_optim_item(0x10); }
  | P_JUMP    { gr_optim_item(0x20); }
  | P_PEEP    { gr_optim_item(0x40); }
  | P_REMOVE  { gr_optim_item(0x80); }
  | P_CODECOV { gr_optim_item(0x200); }
  | %empty
  ;

config_items
  : config_item
  | config_items COMMA config_item
  | STRING                           { gr_cfg_string($1); }
  ;

config_item
  : CFG_SETTING EQUALS NUMBER        { gr_cfg_value(gr_cfg_setting_name($1), $3); }
  | CFG_SETTING EQUALS CFG_VALUE     { gr_cfg_named(gr_cfg_setting_name($1), gr_cfg_value_name($3)); }
  | CFG_REG EQUALS NUMBER            { gr_cfg_value(gr_cfg_reg_name($1), $3); }
  | CFG_OPTION EQUALS NUMBER         { gr_cfg_value($1, $3); }
  | CFG_OPTION EQUALS STRING         { gr_cfg_named($1, $3); }
  | CFG_SETTING EQUALS STRING        { gr_cfg_unknown(gr_cfg_setting_name($1), $3); }
  | CFG_REG EQUALS STRING            { gr_cfg_unknown(gr_cfg_reg_name($1), $3); }
  | STRING EQUALS STRING             { gr_cfg_unknown($1, $3); }
  | STRING EQUALS NUMBER             { gr_cfg_unknown_num($1, $3); }
  ;

expr
  : nexpr
  | STRING          { $$ = gr_charconst($1); }
  ;

/* Any expression but a lone string. */
nexpr
  : xexpr
  | FLOAT           { $$ = gr_float($1); }
  | MINUS FLOAT     { $$ = gr_float(-$2); }
  ;

xexpr
  : opnd OROP uopnd    { $$ = gr_binary($2, $1, $3); }
  | opnd ANDOP uopnd   { $$ = gr_binary($2, $1, $3); }
  | opnd RELOP uopnd   { $$ = gr_binary($2, $1, $3); }
  | opnd EQUALS uopnd  { $$ = gr_binary(3, $1, $3); }
  | opnd SHIFTOP uopnd { $$ = gr_binary($2, $1, $3); }
  | opnd PLUS opnd     { $$ = gr_binary(13, $1, $3); }
  | opnd MINUS opnd    { $$ = gr_binary(9, $1, $3); }
  | opnd MULOP uopnd   { $$ = gr_binary($2, $1, $3); }
  | opnd STAR uopnd    { $$ = gr_binary(11, $1, $3); }
  | term               { $$ = $1; }
  ;

/* The left operand of a binary operator, and the right one of "+" and "-". */
opnd
  : xexpr
  | STRING            { $$ = gr_charconst($1); }
  ;

term
  : NOTOP uopnd       { $$ = gr_unary($1, $2); }
  | PLUS uopnd        { $$ = $2; }
  | UNFUNC uopnd      { $$ = gr_unary($1, $2); }
  | NUMBER            { $$ = gr_number($1); }
  | DEFINED STRING    { $$ = gr_defined($2); }
  | DOLLAR            { $$ = gr_dollar(); }
  | IDENT             { $$ = gr_ident($1); }
  | TLABFWD           { $$ = gr_tlabref($1, true); }
  | TLABBACK          { $$ = gr_tlabref($1, false); }
  | MINUS uopnd       { $$ = gr_unary(9, $2); }
  | LPAREN expr RPAREN { $$ = $2; }
  /*@terms*/
  ;

/* The operand of a unary operator, and the right one of every binary
 * operator but "+" and "-". */
uopnd
  : term
  | STRING            { $$ = gr_charconst($1); }
  ;

/*@rules*/

%%
