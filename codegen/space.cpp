// Memory spaces and variable placement.
#include "space.h"
#include "alert.h"
#include "memspace.h"
#include "options.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include <cctype>
#include <cstring>

namespace {
Vector *all_spaces;
uint32_t space_serial;
varspace *sp_code, *sp_data, *sp_abs, *sp_null, *sp_stack;

varspace *define(const char *name, uint32_t unit, varspace *parent, int32_t number,
                 uint32_t flags) {
  varspace *v = (varspace *)xmalloc(sizeof(varspace));
  v->v_name = cache_string(name);
  v->v_unit = unit ? unit : 8;
  v->v_parent = parent;
  v->v_space = number;
  v->v_flags = flags;
  v->v_bank = -3;
  v->v_serial = ++space_serial;
  vec_add(all_spaces, v);
  return v;
}

int bank_of(const char *name) {
  const char *p = name;
  while (*p && !isdigit((unsigned char)*p))
    p++;
  if (!*p) return -3;
  int n = 0;
  while (isdigit((unsigned char)*p))
    n = n * 10 + (*p++ - '0');
  return n;
}
} // namespace

void spacesInit(mem_space *chipSpaces) {
  all_spaces = vec_newDefault();
  sp_code = define("CODE", 8, nullptr, 0, 0);
  sp_data = define("DATA", 8, nullptr, 1, 0);
  sp_abs = define("ABS", 8, nullptr, 1, 0x40);
  sp_null = define("NULL", 8, nullptr, -1, 0);
  sp_stack = define("STACK", 8, sp_data, 1, 0);
  for (mem_space *ms = chipSpaces; ms; ms = ms->next) {
    for (mem_class *c = ms->classes; c; c = c->next) {
      int n = 0;
      for (discrete_range *r = c->ranges; r; r = r->next, n++) {
        const char *name = n ? cache_sprintf("%s_%d", c->name, n) : c->name;
        if (spaceByName(name)) continue;
        varspace *v = define(name, 8, ms->number == 1 ? sp_data : nullptr, (int32_t)ms->number, 0);
        v->v_base = r->lo;
        v->v_size = r->hi - r->lo + 1;
        v->v_bank = bank_of(c->name);
        v->v_class = c;
        if (ms->number == 1) v->v_flags |= 0x1;
      }
    }
  }
}

Vector *spaceAll(void) {
  return all_spaces;
}

varspace *spaceByName(const char *name) {
  for (uint32_t i = 0; i < vec_size(all_spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(all_spaces, i);
    if (strcmp(v->v_name, name) == 0) return v;
  }
  return nullptr;
}

uint32_t varspaceUsed(const varspace *v) {
  return v->v_bytes + v->v_nested + (v->v_bits + 7) / 8 + (v->v_nvbits + 7) / 8;
}

void placeSymbol(cg_symbol *sym) {
  if (typeIsFtn(sym->s_type)) {
    sym->s_space = sp_code;
    return;
  }
  if ((sym->s_flags & SF_ABSADDR) && sym->s_storage >= ST_GLOBAL) {
    sym->s_space = (typeQuals(sym->s_type) & Q_CONST) ? sp_code : sp_abs;
    return;
  }
  if (sym->s_storage >= ST_GLOBAL && (typeQuals(sym->s_type) & Q_CONST)) {
    sym->s_space = sp_code;
    return;
  }
  if ((sym->s_storage == ST_AUTO || sym->s_storage == ST_PARAM) && sym->s_owner &&
      (sym->s_owner->s_track & TR_STACK)) {
    sym->s_space = sp_stack;
    return;
  }
  sym->s_space = sp_data;
}

void placeVariables(Vector *allocList) {
  for (uint32_t i = 0; i < vec_size(allocList); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(allocList, i);
    if (!s->s_space || typeIsFtn(s->s_type) || (s->s_flags & SF_UNDEFINED)) continue;
    uint32_t size = typeSize(s->s_type);
    varspace *target = s->s_space;
    if (target == sp_data) {
      // The first chip data space with room, else DATA itself.
      for (uint32_t j = 0; j < vec_size(all_spaces); j++) {
        varspace *v = (varspace *)vec_elementAt(all_spaces, j);
        if (v->v_parent == sp_data && v->v_class && v->v_size &&
            varspaceUsed(v) + (uint64_t)size <= v->v_size) {
          target = v;
          break;
        }
      }
      if (target == sp_data && cg_opt.addrqualMode == 4 && vec_size(all_spaces) > 5 && size) {
        bool any = false;
        for (uint32_t j = 5; j < vec_size(all_spaces); j++)
          if (((varspace *)vec_elementAt(all_spaces, j))->v_space == 1) any = true;
        if (any) alert_num(1250, (long)size, size == 1 ? "" : "s", symCName(s));
      }
    }
    s->s_space = target;
    if (typeIsBit(s->s_type))
      target->v_bits++;
    else
      target->v_bytes += size;
  }
}
