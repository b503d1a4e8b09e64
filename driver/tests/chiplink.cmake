# The link chain of the drivers with stand-in passes.
qv_gtest(driver_chiplink SOURCES test_chiplink.cpp LIBS qvcommon64)
target_compile_definitions(driver_chiplink PRIVATE
  QV_PASSFAKE="$<TARGET_FILE:passfake>" QV_CHIPS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/chips"
  QV_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden")
add_dependencies(driver_chiplink passfake korc18 korc stage_data)
