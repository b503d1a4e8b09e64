# A small program linked with the common library, run by the unit tests
# that need a process of their own (exit statuses, temp files on signals,
# the installation tree seen from a program's own path, child arguments).
add_executable(qvprobe ${CMAKE_CURRENT_SOURCE_DIR}/probe.cpp)
target_link_libraries(qvprobe PRIVATE qvcommon64)
foreach(m 64 128)
  add_dependencies(common_tests${m} qvprobe)
  target_compile_definitions(common_tests${m} PRIVATE QV_PROBE="$<TARGET_FILE:qvprobe>")
endforeach()
