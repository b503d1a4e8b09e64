# Chip facts of the drivers: macros, pass arguments and memory classes of
# the fixture devices under chips/.
qv_gtest(driver_chipmem SOURCES test_chipmem.cpp)
target_compile_definitions(driver_chipmem PRIVATE
  QV_PASSFAKE="$<TARGET_FILE:passfake>" QV_CHIPS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/chips"
  QV_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden")
add_dependencies(driver_chipmem passfake korc18 korc stage_data)
qv_gtest(driver_memclass SOURCES test_memclass.cpp ../chip18.cpp LIBS qvdriver)
