# The readers and reports of the driver: the CMF reader, the symbol-file
# and object readers.
qv_gtest(driver_cmfread SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_cmfread.cpp LIBS qvcmf)
qv_gtest(driver_readers SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_symtab.cpp LIBS qvdriver)
qv_gtest(driver_objread SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_objread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../chip18.cpp LIBS qvdriver)
qv_gtest(driver_mapinfo SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_mapinfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../chip18.cpp LIBS qvdriver)
qv_gtest(driver_info SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_info.cpp)
target_compile_definitions(driver_info PRIVATE QV_PASSFAKE="$<TARGET_FILE:passfake>"
  QV_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
add_dependencies(driver_info passfake korc18 korc stage_data)
qv_gtest(driver_usb SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_usb.cpp)
target_compile_definitions(driver_usb PRIVATE QV_PASSFAKE="$<TARGET_FILE:passfake>"
  QV_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
add_dependencies(driver_usb passfake korc18 korc stage_data)

# Reader fuzz target. driver.fuzz_smoke runs it over mutated seeds in every
# test run (each input in a child, as fatal messages end the program); with
# clang++ on the machine, fuzz_driver_readers builds it with libFuzzer over
# the readers alone and driver.libfuzzer_smoke runs it briefly. By hand:
#   <dir>/driver/tests/driver_fuzz_smoke 0 <corpus>   (writes the seeds)
#   <dir>/driver/tests/libfuzzer_driver -max_total_time=60 <corpus>
add_executable(driver_fuzz_smoke ${CMAKE_CURRENT_LIST_DIR}/fuzz_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fuzz_driver_smoke.cpp ${CMAKE_CURRENT_LIST_DIR}/../chip18.cpp)
target_link_libraries(driver_fuzz_smoke PRIVATE qvdriver)
add_test(NAME driver.fuzz_smoke COMMAND driver_fuzz_smoke 300)
set_tests_properties(driver.fuzz_smoke PROPERTIES ENVIRONMENT
  "ASAN_OPTIONS=detect_leaks=0:exitcode=86;UBSAN_OPTIONS=exitcode=86:print_stacktrace=1")

find_program(QV_DRIVER_CLANGXX NAMES clang++)
if(QV_DRIVER_CLANGXX AND NOT QV_SANITIZE)
  file(GLOB_RECURSE dr_fuzz_common CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/common/*.cpp)
  list(FILTER dr_fuzz_common EXCLUDE REGEX "/common/tests/")
  set(dr_fuzz_src ${CMAKE_SOURCE_DIR}/driver/cmf/cmf.cpp ${CMAKE_SOURCE_DIR}/driver/cmf/cmfread.cpp
    ${CMAKE_SOURCE_DIR}/driver/symtab.cpp ${CMAKE_SOURCE_DIR}/driver/objread.cpp
    ${CMAKE_SOURCE_DIR}/driver/mapinfo.cpp ${CMAKE_CURRENT_LIST_DIR}/fuzz_driver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fuzz_stubs.cpp)
  set(dr_fuzz_out ${CMAKE_CURRENT_BINARY_DIR}/libfuzzer_driver)
  set(dr_fuzz_stamp ${CMAKE_CURRENT_BINARY_DIR}/libfuzzer_driver.stamp)
  add_custom_command(
    OUTPUT ${dr_fuzz_stamp}
    BYPRODUCTS ${dr_fuzz_out}
    COMMAND sh -c "out=$1; stamp=$2; shift 2; \"$@\" -o \"$out\" || { rm -f \"$out\"; echo 'note: clang could not build the driver reader fuzz target'; }; touch \"$stamp\""
            sh ${dr_fuzz_out} ${dr_fuzz_stamp}
            ${QV_DRIVER_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
            -DQV_BITSET_M=64 -DQV_FUZZ_ALONE -I${CMAKE_SOURCE_DIR}/common
            -I${CMAKE_SOURCE_DIR}/driver -I${CMAKE_SOURCE_DIR}/driver/cmf
            ${dr_fuzz_common} ${dr_fuzz_src} -lzip
    DEPENDS ${dr_fuzz_common} ${dr_fuzz_src}
    COMMENT "Building the driver reader fuzz target"
    VERBATIM)
  add_custom_target(fuzz_driver_readers ALL DEPENDS ${dr_fuzz_stamp})
  add_test(NAME driver.libfuzzer_smoke
           COMMAND sh -c "[ -x \"$2\" ] || exit 77; rm -rf corpus && mkdir corpus && \"$1\" 0 corpus >/dev/null && \"$2\" -detect_leaks=0 -runs=20000 -seed=1 corpus"
                   sh $<TARGET_FILE:driver_fuzz_smoke> ${dr_fuzz_out}
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(driver.libfuzzer_smoke PROPERTIES SKIP_RETURN_CODE 77
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
