# Program tests of encoding, records, temporary labels and expressions.
add_test(NAME asm.back_programs
         COMMAND ${QV_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/back_programs.py $<TARGET_FILE:qvasm>)
