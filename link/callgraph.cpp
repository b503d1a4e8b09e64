// The call graph: FNINFO, FNCONF and FNALIGN records of pass 0.
#include <cstring>

#include "alert.h"
#include "link.h"

void dofninfo0(void) {}
void dofnconf0(void) {}
void dofnalign0(void) {}
bool callgraph(void) {
  return false;
}
void cg_writerecs(void) {}
