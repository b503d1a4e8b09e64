# Code-selection rules: tools/rulegen/rulegen.py checks codegen/rules/*.rules
# against codegen/tables/*.def and writes the matcher's tables into the build
# tree only (rulegen/ under this directory's build directory).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(QV_RULEGEN ${CMAKE_SOURCE_DIR}/tools/rulegen/rulegen.py)
set(QV_RULES_MAIN ${CMAKE_CURRENT_SOURCE_DIR}/rules/midrange.rules)
set(QV_RULES_OUT ${CMAKE_CURRENT_BINARY_DIR}/rulegen)
file(GLOB QV_RULE_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/rules/*.rules)
file(GLOB QV_RULE_DEFS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tables/*.def)

add_custom_command(
  OUTPUT ${QV_RULES_OUT}/rules_gen.h ${QV_RULES_OUT}/rules_tables.inc
         ${QV_RULES_OUT}/rules.lst ${QV_RULES_OUT}/rules.json
  COMMAND Python3::Interpreter -B ${QV_RULEGEN} --defs ${CMAKE_CURRENT_SOURCE_DIR}/tables
          --out ${QV_RULES_OUT} ${QV_RULES_MAIN}
  DEPENDS ${QV_RULEGEN} ${QV_RULE_FILES} ${QV_RULE_DEFS}
  COMMENT "Checking the code-selection rules and writing their tables"
  VERBATIM)
add_custom_target(qvgen_rules DEPENDS ${QV_RULES_OUT}/rules_gen.h ${QV_RULES_OUT}/rules_tables.inc)

# qvgen_core18 exists only in trees that build codegen18.
foreach(t qvgen_core qvgen_core18)
  if(TARGET ${t})
    target_sources(${t} PRIVATE ${QV_RULES_OUT}/rules_gen.h ${QV_RULES_OUT}/rules_tables.inc)
    target_include_directories(${t} PUBLIC ${QV_RULES_OUT})
    add_dependencies(${t} qvgen_rules)
  endif()
endforeach()

if(QV_TESTS)
  add_test(NAME codegen.rulegen
           COMMAND Python3::Interpreter -m unittest -v test_rulegen
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tools/rulegen/tests)
  set_tests_properties(codegen.rulegen PROPERTIES ENVIRONMENT
    "RULEGEN_DEFS=${CMAKE_CURRENT_SOURCE_DIR}/tables;RULEGEN_RULES=${CMAKE_CURRENT_SOURCE_DIR}/rules;PYTHONDONTWRITEBYTECODE=1")
endif()

# The mid-range rules run: generated programs covered by cgtest, assembled,
# linked and run in ksim against C's values; the coverage matrix; exact
# delays. Skipped (77) when the assembler, linker or simulator is not part
# of this build tree.
if(QV_TESTS)
  # Sanitizer trees run the quick subset (one chip, one RAM fill).
  set(qv_microexec_args)
  if(QV_SANITIZE)
    set(qv_microexec_args --quick)
  endif()
  add_test(NAME codegen.select_microexec
           COMMAND Python3::Interpreter -B ${CMAKE_CURRENT_SOURCE_DIR}/tests/select/microexec.py
                   ${qv_microexec_args})
  set_tests_properties(codegen.select_microexec PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=0;CGTEST=${CMAKE_CURRENT_BINARY_DIR}/tests/support/cgtest;QVASM=${QV_KOR}/bin/qvasm;QVBIND=${QV_KOR}/bin/qvbind;KSIM=${CMAKE_BINARY_DIR}/tools/ksim/ksim;CG_CHIPS=${CMAKE_CURRENT_SOURCE_DIR}/tests/chips;PYTHONDONTWRITEBYTECODE=1")
endif()

# The register-name includes of the baseline and mid-range chips, made at
# build time from the device database into the staged kor/include/proc
# (the chip reader's records live for the run: no leak report in sanitizer
# builds).
add_executable(cgeninc ${CMAKE_SOURCE_DIR}/tools/cgeninc/cgeninc.cpp)
target_link_libraries(cgeninc PRIVATE qvcommon64)
set(QV_CGENINC_DBS ${CMAKE_SOURCE_DIR}/dat/korc.ini ${CMAKE_SOURCE_DIR}/dat/ini/12t1383.ini)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/cgeninc.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_KOR}/include/proc
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:cgeninc> --out ${QV_KOR}/include/proc ${QV_CGENINC_DBS}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/cgeninc.stamp
  DEPENDS cgeninc ${QV_CGENINC_DBS}
  COMMENT "Writing the chips' register-name includes"
  VERBATIM)
add_custom_target(qvgen_cgeninc ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/cgeninc.stamp)
