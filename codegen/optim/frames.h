// Compiled-stack allocation: usage records per function and auto space,
// the frame placement of every root's call tree, and the space choice of
// each frame part.  Fatal 1358, 1359 and 1360 when a part fits nowhere.
#pragma once
#include "optim.h"

// Builds the auto-space list from the memory spaces (once the spaces are
// cut by the absolute objects): data byte spaces of the chip's classes,
// largest first, then their bit spaces.
void frames_init(void);
Vector *autoSpaces(void);
// The placement switch: while it is clear allocCompiledStack only resets
// and sizes the frames.  The driver sets it from the start when address
// qualifiers are ignored or rejected, else once the first allocation pass
// has placed the address-qualified objects.
extern bool addrqualDone;
// Sizes and, while addrqualDone is set, places the frames of each root's
// call tree; roots are handled
// in order (interrupt roots first, at level 2; the last is the main line),
// each root's frames above those of the root before it.
void allocCompiledStack(Vector *roots);
// The space for one part of fp's frame (size, or the size of type when
// given; kind: space-flag bits required; pref: tried first, alone).
varspace *findFrameSpace(cg_symbol *fp, uint32_t size, const cg_type *type, uint32_t kind,
                         varspace *pref);
// True when n more bytes fit the space and every enclosing space.
bool stackFits(const varspace *v, uint32_t n);
// The compiled-stack high-water mark of an auto space (0 for others).
uint32_t frames_highWater(const varspace *v);
int cmpFrameVars(const void *a, const void *b);
// Bytes of fp's parameter area: its parameters (at least the -N minimum),
// or the value it returns in memory when that is wider (the value comes
// back at the start of the area), and the save bytes of the software call
// mechanism.
uint32_t frameParamBytes(const cg_symbol *fp);
// Bytes of the value a compiled-stack function returns in its parameter
// area (0 when it returns in W, returns nothing or is reentrant).
uint32_t frameReturnBytes(const cg_symbol *fp);
// -N name:autos:params: each named function that exists gets at least
// those auto and parameter bytes in its frame.
void applyMinFrameSizes(void);
// The software stack's need of the whole program in the last pass: the
// deepest interrupt root's frames and pushes, then the main line's (the
// stack space's size when recursion leaves it unknown).
uint32_t frames_softwareStack(void);
// The largest (software-stack need + depth) and (hardware-stack levels +
// depth) over the roots of an interrupt level (the bit number of its mask)
// in the last allocCompiledStack, with what they carried in from the
// levels above; zeros for the main line and for levels without roots.
stack_use frames_levelMaxima(uint32_t level);
// After the passes, once per function and interrupt level (intlevel): a
// reentrant function's autos get their final software-stack offsets in
// information order, written as ";;name\toffset\tn" comments with a
// ";;name\toffset=n (param)" line per memory-passed parameter; its auto
// size becomes their bytes (0 for a compiled-stack function).
void dumpauto(cg_symbol *fp);
