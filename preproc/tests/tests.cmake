# Unit tests of the expansion stages, program tests of the staged qvpre,
# and the differential check against GNU cpp and mcpp.
qv_gtest(qvpre_tests SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/test_qvpre.cpp LIBS qvpre_core)

foreach(group output directives ifexpr include diagnostics bad)
  add_test(NAME qvpre.${group}
           COMMAND ${QV_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tests/progtests.py
                   $<TARGET_FILE:qvpre> ${group})
endforeach()

find_program(QV_GNU_CPP cpp)
find_program(QV_MCPP mcpp)
if(QV_GNU_CPP AND QV_MCPP)
  add_test(NAME qvpre.differential
           COMMAND ${QV_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tests/diff/compare.py
                   $<TARGET_FILE:qvpre>)
  set_tests_properties(qvpre.differential PROPERTIES LABELS differential)
endif()
