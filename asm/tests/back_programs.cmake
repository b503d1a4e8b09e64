# Program tests of encoding, records, temporary labels and expressions.
add_test(NAME qvasm_back_programs
         COMMAND ${QV_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tests/back_programs.py $<TARGET_FILE:qvasm>)
