# Program tests of page-selection planning.
add_test(NAME asm.pages
         COMMAND ${QV_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/pages.py $<TARGET_FILE:qvasm>)
