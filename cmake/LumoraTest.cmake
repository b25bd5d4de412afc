# lumora_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per module, registered as one CTest entry; tests run from the
# source root so that they can read content/ and tests/fixtures/.
function(lumora_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main lumora_options)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "LUMORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
