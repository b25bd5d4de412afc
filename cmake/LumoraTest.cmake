# lumora_add_test(<name> [OPTIMIZED] SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per module, registered as one CTest entry, with the test main of
# tests/support (it fails a test on an undeclared logged error or a failed assert); tests run
# from the source root so that they can read content/ and tests/fixtures/. Test code compiles at
# -O0 under the sanitizers; OPTIMIZED keeps the tree's optimisation there, for a program that
# spends minutes in its own code, at the price of the shared precompiled header (made at -O0).
option(LUMORA_SKIP_INCOMPLETE_TESTS "Skip, with a warning, test modules whose files are not all there yet (work in progress)" OFF)

function(lumora_add_test name)
  cmake_parse_arguments(ARG "OPTIMIZED" "" "SOURCES;LIBS" ${ARGN})
  if(LUMORA_SKIP_INCOMPLETE_TESTS)
    foreach(src ${ARG_SOURCES})
      if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
        message(WARNING "${name}: ${src} is missing, test skipped")
        return()
      endif()
    endforeach()
    foreach(lib ${ARG_LIBS})
      if(NOT TARGET ${lib})
        message(WARNING "${name}: ${lib} does not exist yet, test skipped")
        return()
      endif()
    endforeach()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} lumora_test_main lumora_options lumora_test_options)
  if(ARG_OPTIMIZED)
    set_target_properties(${name} PROPERTIES LUMORA_TEST_OPTIMIZED ON)
  else()
    target_precompile_headers(${name} REUSE_FROM lumora_test_pch)
  endif()
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "LUMORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
