# Reader fuzz target. common_fuzz_smoke runs it over mutated seeds in
# every test run; with clang++ on the machine, the target fuzz_readers
# builds it with libFuzzer over an instrumented copy of the library:
#   cmake --build <dir> --target fuzz_readers common_fuzz_smoke
#   <dir>/common/tests/common_fuzz_smoke 0 <corpus>   (writes the seeds)
#   <dir>/common/tests/libfuzzer_readers -max_total_time=60 <corpus>
add_executable(common_fuzz_smoke fuzz_readers.cpp fuzz_smoke.cpp)
target_link_libraries(common_fuzz_smoke PRIVATE qvcommon64)
add_test(NAME common_fuzz_smoke COMMAND common_fuzz_smoke 2000)

find_program(QV_CLANGXX NAMES clang++)
if(QV_CLANGXX)
  get_filename_component(qv_fuzz_common ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  file(GLOB_RECURSE qv_fuzz_lib CONFIGURE_DEPENDS ${qv_fuzz_common}/*.cpp)
  list(FILTER qv_fuzz_lib EXCLUDE REGEX "/common/tests/")
  set(qv_fuzz_out ${CMAKE_CURRENT_BINARY_DIR}/libfuzzer_readers)
  add_custom_command(
    OUTPUT ${qv_fuzz_out}
    COMMAND ${QV_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -DQV_BITSET_M=64
            -I${qv_fuzz_common} ${qv_fuzz_lib} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_readers.cpp
            ${LIBZIP_LINK_LIBRARIES} -o ${qv_fuzz_out}
    DEPENDS ${qv_fuzz_lib} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_readers.cpp
    COMMENT "Building the libFuzzer reader target"
    VERBATIM)
  add_custom_target(fuzz_readers DEPENDS ${qv_fuzz_out})
endif()
