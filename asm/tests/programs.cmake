# Program tests of the staged qvasm.
add_test(NAME qvasm_programs
         COMMAND ${QV_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tests/run_qvasm.py $<TARGET_FILE:qvasm>)
