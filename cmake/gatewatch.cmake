# Helpers shared by every folder's CMakeLists.

# gw_precompile(<target> [TESTS]): the target's files start from the shared precompiled headers
# (cmake/pch.h; with TESTS, cmake/pch_tests.h, which adds the test framework).
function(gw_precompile target)
  # A unity build already parses the shared headers once per batch of files.
  if(NOT GW_PCH OR CMAKE_UNITY_BUILD)
    return()
  endif()
  if("TESTS" IN_LIST ARGN)
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_tests.h)
  else()
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
  endif()
endfunction()

# gw_module(NAME <lib> [DIR <dir>] [DEPS <targets...>]): a static library of every .cpp under DIR
# (default: the current folder), with the repository root on the include path.
function(gw_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  add_library(${M_NAME} STATIC ${srcs})
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
  gw_precompile(${M_NAME})
  set_property(GLOBAL APPEND PROPERTY GW_LIBRARIES ${M_NAME})
endfunction()

# gw_tests(LABEL <label> [NAME <exe>] [LIBS <targets...>]): one GoogleTest program of every .cpp
# in the current folder, registered with CTest under LABEL.
function(gw_tests)
  cmake_parse_arguments(T "" "LABEL;NAME" "LIBS" ${ARGN})
  if(NOT T_NAME)
    set(T_NAME test_${T_LABEL})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${T_NAME} ${srcs})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gw_precompile(${T_NAME} TESTS)
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${T_LABEL}
    DISCOVERY_TIMEOUT 60)
endfunction()

# gw_keep_linked(<lib> <symbols...>): every program that links lib keeps the object files defining
# these symbols, although nothing calls them (files that register things when the program starts).
function(gw_keep_linked lib)
  foreach(symbol ${ARGN})
    target_link_options(${lib} INTERFACE "LINKER:--undefined=${symbol}")
  endforeach()
endfunction()
