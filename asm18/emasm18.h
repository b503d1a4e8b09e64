// The 18-series hooks of the assembly-text writer (asm/emasm.h): the text
// of every 18-series instruction, the 18-series psect flags, and the
// equates of the core special-function registers after the program.
#pragma once

// Points the writer's hooks at the 18-series ones.
void emasm_use_18(void);
