// Template expansion: the rules' assembly templates and location strings
// expanded against a matched tree into the assembly output stream
// (code.h), the after-use templates, the register scan of location
// strings, the rewrite-text expander and the target bit patterns of
// floating constants.
//
// Template language (one template a NUL-terminated text; "\n" separates
// lines, a line starting with the byte 0x08 gets no leading tab):
//   letters with modifiers and a selector: A B C E I K M N O P Q S T V W Z,
//   F (a switch statement, handed to the switch writer),
//   "DD"/"HH" (their lower-case form), G X Y (component digits first),
//   J<path of 0/1>N|~, and L R U alone (the location of that operand);
//   modifiers: +n -n +! -! <<< >>> =n !n a/b (byte selection);
//   selectors: N (node), L (source), R (right operand), U H (node), ~ (node
//   at its current rule);
//   ";" ends the template (";;" writes one ";"), "`" writes ";", the first
//   blank of a line becomes a tab.
// The byte-selection state: `zero` parts of `base` equal parts; the byte
// offset is zero x size / base. Repeat counts (V+, V-, B-) stop at 4096
// passes of a line (error 712 once per line beyond).
#pragma once
#include "bitset.h"
#include <cstdint>

struct cg_node;
struct cg_symbol;

void expandTemplate(cg_node *node, const char *text, uint32_t index);
// A rule's template as its own lines: a leading tab (none when the text
// starts with the byte 0x08), the pending comment, the line ended.
void expandTemplateLine(cg_node *node, const char *text, uint32_t index);
void emitAfterTemplates(cg_node *node);
// The registers named by the location strings of rule index of node; the
// last register a G, X or S element names goes to *last.
const BitSet *regused(cg_node *node, uint32_t index);
const BitSet *regusedLast(cg_node *node, uint32_t index, uint32_t *last);
// A rewrite rule's text expanded into p-code text (interned).
const char *expandRewrite(cg_node *node, const char *text);
// Target bit pattern of a floating constant of 3 or 4 bytes.
uint64_t floatBits(uint32_t size, double value, bool keepNegZero);
// The value a floating object of 3 or 4 bytes holds for value: floatBits's
// pattern (with the sign of a zero) read back; other sizes keep value.
double floatValue(uint32_t size, double value);

// The pending comment, written as "\t;%s" before the next line end of a
// template (null: none), and the writer of it.
void tmpl_setComment(const char *text);
void tmpl_flushComment(void);
// In-line text of an OP_ASM node, as the template letter S writes it.
void tmpl_writeInline(cg_node *node);
// Memory temporaries of one statement: a slot number >= 100 for a node's
// own register, and the reset at the start of a statement.
uint32_t tmpl_tempSlot(cg_node *node, uint32_t reg);
void tmpl_resetTemps(void);
// The nesting index of flow operators (letter U).
uint32_t tmpl_uindex(void);
// The label number of a node (letter N): drawn from the program's label
// counter on first use and kept in t_label.
uint64_t tmpl_labelOf(cg_node *node);
// Name of the current function's temporary area (letter X of a memory
// temporary, written "(name+offset)" and the save-area bank's suffix): the
// function's parameter block, set when its label is written; "??" before
// any. A name given here holds for every function (null: the functions'
// own again). A writer of frame slots, when installed, writes them
// instead.
void tmpl_setTempArea(const char *name);
bool tmpl_tempAreaPinned(void);
// A function's start: its temporary area and a fresh measure.
void tmpl_startFunction(cg_symbol *fn);
// Temporary-area bytes the statement being written has taken, and the
// most any statement of the function took.
uint32_t tmpl_tempsUsed(void);
void tmpl_setTempsUsed(uint32_t bytes); // the branches of a conditional value
uint32_t tmpl_tempHigh(void);
// The temporary-area bytes a matched tree's cover takes (the memory
// temporaries of its rules, counted before they are given slots).
uint32_t tmpl_tempBytes(const cg_node *tree);
extern void (*tmpl_frameSlotWriter)(uint32_t slot);
// Installs the template expander and bank selection into the delay
// writer's hooks (kor1x.h) and the switch writer's selector loads
// (switch.h).
void tmpl_installDelayHooks(void);
