# The staged drivers on small C programs with the real passes, the hex
# image run in the simulator. Each case is skipped when a program it needs
# is not part of this tree.
qv_gtest(driver_realchain SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_realchain.cpp)
target_compile_definitions(driver_realchain PRIVATE
  QV_KSIM="${CMAKE_BINARY_DIR}/tools/ksim/ksim")
driver_test_deps(driver_realchain korc korc18 qvpre qvcfe qvgen qvgen18 qvasm qvasm18 qvbind
  qvimage qvconv runtime_intlib runtime_c ksim stage_data qvgen_cgeninc qvgen18_cgeninc)
