# Round trip of the optimised assembly text over the other program tests'
# sources.
add_test(NAME asm.roundtrip
         COMMAND ${QV_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/roundtrip.py $<TARGET_FILE:qvasm>)
