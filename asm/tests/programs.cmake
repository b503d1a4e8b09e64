# Program tests of the staged qvasm.
add_test(NAME asm.programs
         COMMAND ${QV_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/run_qvasm.py $<TARGET_FILE:qvasm>)
