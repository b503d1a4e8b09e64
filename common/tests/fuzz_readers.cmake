# Reader fuzz target. common_fuzz_smoke runs it over mutated seeds in
# every test run; with clang++ on the machine, the target fuzz_readers
# (part of every plain build) builds it with libFuzzer over an
# instrumented copy of the library, and common.libfuzzer_smoke runs it
# briefly. A longer run by hand:
#   cmake --build <dir> --target fuzz_readers common_fuzz_smoke
#   <dir>/common/tests/common_fuzz_smoke 0 <corpus>   (writes the seeds)
#   <dir>/common/tests/libfuzzer_readers -max_total_time=60 <corpus>
add_executable(common_fuzz_smoke fuzz_readers.cpp fuzz_smoke.cpp)
target_link_libraries(common_fuzz_smoke PRIVATE qvcommon64)
add_test(NAME common.fuzz_smoke COMMAND common_fuzz_smoke 2000)

find_program(QV_CLANGXX NAMES clang++)
if(QV_CLANGXX)
  get_filename_component(qv_fuzz_common ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  file(GLOB_RECURSE qv_fuzz_lib CONFIGURE_DEPENDS ${qv_fuzz_common}/*.cpp)
  list(FILTER qv_fuzz_lib EXCLUDE REGEX "/common/tests/")
  set(qv_fuzz_out ${CMAKE_CURRENT_BINARY_DIR}/libfuzzer_readers)
  set(qv_fuzz_stamp ${CMAKE_CURRENT_BINARY_DIR}/libfuzzer_readers.stamp)
  # A clang that cannot build the library (a version without some C++20
  # feature that g++ has) leaves a note and no binary instead of breaking
  # the build; the smoke test then reports itself skipped.
  add_custom_command(
    OUTPUT ${qv_fuzz_stamp}
    BYPRODUCTS ${qv_fuzz_out}
    COMMAND sh -c "out=$1; stamp=$2; shift 2; \"$@\" -o \"$out\" || { rm -f \"$out\"; echo 'note: clang could not build the libFuzzer reader target'; }; touch \"$stamp\""
            sh ${qv_fuzz_out} ${qv_fuzz_stamp}
            ${QV_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -DQV_BITSET_M=64
            -I${qv_fuzz_common} ${qv_fuzz_lib} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_readers.cpp
            ${LIBZIP_LINK_LIBRARIES}
    DEPENDS ${qv_fuzz_lib} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_readers.cpp
    COMMENT "Building the libFuzzer reader target"
    VERBATIM)
  # Built with every plain build, so a test run on a machine with clang
  # has the libFuzzer binary and gives it a short run over the seeds; the
  # sanitizer build leaves it out (the binary carries its own sanitizers).
  if(QV_SANITIZE)
    add_custom_target(fuzz_readers DEPENDS ${qv_fuzz_stamp})
  else()
    add_custom_target(fuzz_readers ALL DEPENDS ${qv_fuzz_stamp})
    add_test(NAME common.libfuzzer_smoke
             COMMAND sh -c "[ -x \"$2\" ] || exit 77; rm -rf corpus && mkdir corpus && \"$1\" 0 corpus >/dev/null && \"$2\" -runs=20000 -seed=1 corpus"
                     sh $<TARGET_FILE:common_fuzz_smoke> ${qv_fuzz_out}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(common.libfuzzer_smoke PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endif()
