// The baseline and mid-range hooks of the assembly-text writer: the text
// of each instruction and its listing-mode encoding.
#pragma once

struct emasm_target;

// Points the writer's hooks at the baseline and mid-range ones.
void emasm_use_midrange(void);
