# Unit tests of olm-fold's modules and end-to-end tests of the staged program.
qv_gtest(pa_unit_tests
  SOURCES tests/test_decoder.cpp tests/test_search.cpp tests/test_settings.cpp tests/test_runner.cpp tests/test_elf.cpp tests/test_blocks.cpp
  LIBS pa_core)
target_compile_definitions(pa_unit_tests PRIVATE PA_PYTHON="${QV_PYTHON}")

foreach(group cmdline standalone archive linker failures)
  add_test(NAME pa_e2e_${group}
           COMMAND ${QV_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e.py ${group}
                   $<TARGET_FILE:olm-fold> ${CMAKE_CURRENT_SOURCE_DIR}/tools
                   ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures ${CMAKE_CURRENT_BINARY_DIR}/e2e)
endforeach()
