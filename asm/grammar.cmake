# The assembler grammar of one target: the shared rules of grammar.y with
# the target's fragment spliced in at the markers "/*@name*/" (tokens,
# types, statements, list_names, psect_flags, terms, rules).  A fragment
# holds sections, each starting with its marker; markers a fragment leaves
# out are removed.  Run as a script (cmake -P) it does the splicing;
# included, it defines qvasm_grammar(), which splices and runs bison at
# build time and returns the parser sources in OUT_SOURCES.
set(QVASM_GRAMMAR_MARKERS tokens types statements list_names psect_flags terms rules)

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ ${SHARED} text)
  file(READ ${FRAGMENT} frag)
  foreach(m ${QVASM_GRAMMAR_MARKERS})
    set(piece "")
    string(FIND "${frag}" "/*@${m}*/" at)
    if(at GREATER_EQUAL 0)
      string(LENGTH "/*@${m}*/" mlen)
      math(EXPR start "${at} + ${mlen}")
      string(SUBSTRING "${frag}" ${start} -1 piece)
      string(FIND "${piece}" "/*@" next)
      if(next GREATER_EQUAL 0)
        string(SUBSTRING "${piece}" 0 ${next} piece)
      endif()
    endif()
    string(REPLACE "/*@${m}*/" "${piece}" text "${text}")
  endforeach()
  file(WRITE ${OUT}.tmp "${text}")
  file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
  file(REMOVE ${OUT}.tmp)
  return()
endif()

set(QVASM_GRAMMAR_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
set(QVASM_GRAMMAR_SHARED ${CMAKE_CURRENT_LIST_DIR}/grammar.y)

function(qvasm_grammar name fragment gendir)
  find_package(BISON 3.0 REQUIRED)
  file(MAKE_DIRECTORY ${gendir})
  add_custom_command(
    OUTPUT ${gendir}/grammar.y
    COMMAND ${CMAKE_COMMAND} -DSHARED=${QVASM_GRAMMAR_SHARED} -DFRAGMENT=${fragment}
            -DOUT=${gendir}/grammar.y -P ${QVASM_GRAMMAR_SCRIPT}
    DEPENDS ${QVASM_GRAMMAR_SHARED} ${fragment} ${QVASM_GRAMMAR_SCRIPT}
    COMMENT "Splicing the ${name} grammar")
  # The C skeleton, compiled as C++; conflicts are errors (%expect 0).
  bison_target(${name} ${gendir}/grammar.y ${gendir}/grammar.tab.cpp
               DEFINES_FILE ${gendir}/grammar.tab.h COMPILE_FLAGS "-Wall -Wno-yacc")
  set(OUT_SOURCES ${BISON_${name}_OUTPUTS} PARENT_SCOPE)
endfunction()

# The assembler modules both targets build from asm/: the run's services,
# lexer, macros, symbols, expressions, op lists, directives, relocation,
# object writer, listing writers and configuration.  Every other asm/*.cpp
# belongs to the baseline/mid-range target.
set(QVASM_SHARED_NAMES
    chip config directives dirsize driver emasm emitcore expr input kwshared kwindex lexer listing macro
    objwriter ops pa reloc rlf run symbols)
set(QVASM_SHARED_SOURCES "")
foreach(n ${QVASM_SHARED_NAMES})
  list(APPEND QVASM_SHARED_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${n}.cpp)
endforeach()
