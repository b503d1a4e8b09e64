# The readers and reports of the driver: the CMF reader, the symbol-file
# and object readers.
qv_gtest(driver_cmfread SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_cmfread.cpp LIBS qvcmf)
qv_gtest(driver_readers SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_symtab.cpp LIBS qvdriver)
qv_gtest(driver_objread SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_objread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../chip18.cpp LIBS qvdriver)
qv_gtest(driver_mapinfo SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_mapinfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../chip18.cpp LIBS qvdriver)
qv_gtest(driver_info SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_info.cpp)
target_compile_definitions(driver_info PRIVATE QV_PASSFAKE="$<TARGET_FILE:passfake>")
add_dependencies(driver_info passfake korc18 korc stage_data)
qv_gtest(driver_usb SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_usb.cpp)
target_compile_definitions(driver_usb PRIVATE QV_PASSFAKE="$<TARGET_FILE:passfake>"
  QV_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
add_dependencies(driver_usb passfake korc18 korc stage_data)
