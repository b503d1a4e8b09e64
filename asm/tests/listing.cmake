# Program tests of the listing, the relocatable listing and "-A" text.
add_test(NAME asm.listing
         COMMAND ${QV_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/listing.py $<TARGET_FILE:qvasm>)
