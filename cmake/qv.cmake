# Helpers shared by every directory.
#
# qv_program(NAME SOURCES... [M128]) builds a program of the compiler tree
# into stage/qv8/v2.40/kor/bin, linked to the common library built with
# 64-member bit sets (or 128 with M128, for the code generators).
function(qv_program name)
  cmake_parse_arguments(P "M128;VERSION_BIN;NOCOMMON" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES} ${P_UNPARSED_ARGUMENTS})
  if(P_VERSION_BIN)
    set(out ${QV_STAGE}/bin)
  else()
    set(out ${QV_KOR}/bin)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out})
  if(NOT P_NOCOMMON)
    if(P_M128)
      target_link_libraries(${name} PRIVATE qvcommon128)
    else()
      target_link_libraries(${name} PRIVATE qvcommon64)
    endif()
  endif()
  if(P_LIBS)
    target_link_libraries(${name} PRIVATE ${P_LIBS})
  endif()
endfunction()

# qv_gtest(NAME SOURCES... LIBS ...) builds a GoogleTest program and
# registers its cases with CTest.
function(qv_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # g++ 12 warns falsely about std::string copies in optimised test code
  # (-Wrestrict inside char_traits.h).
  target_compile_options(${name} PRIVATE -Wno-restrict)
  target_compile_definitions(${name} PRIVATE
    QV_STAGE_DIR="${QV_STAGE}" QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QV_BUILD_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "QV_STAGE_DIR=${QV_STAGE}")
endfunction()

# Test scripts run on Debian's own Python, which has the Debian packages
# (pyelftools) the tests use.
find_program(QV_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT QV_PYTHON)
  find_program(QV_PYTHON python3)
endif()
