# volant_module(NAME DIR [DEPS ...] [PRIVATE_DEPS ...])
# One static library per folder of src/: every .cpp in the folder belongs to it,
# so adding a file needs no edit here. Headers are included as "platform/core/x.h".
function(volant_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  add_library(${name} STATIC ${sources} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE volant_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# volant_test(NAME DIR DEPS...) — one GoogleTest executable per test folder.
function(volant_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARGN} volant_test_support GTest::gtest GTest::gmock volant_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VOLANT_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()
