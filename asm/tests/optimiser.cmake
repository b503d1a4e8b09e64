# Behaviour preservation of the optimiser: golden pairs, round trips and
# the simulator (when the tree builds it).
add_test(NAME asm.optimiser
         COMMAND ${QV_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/optimiser.py $<TARGET_FILE:qvasm>
                 $<$<TARGET_EXISTS:ksim>:$<TARGET_FILE:ksim>>)
