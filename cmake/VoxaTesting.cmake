include(GoogleTest)

# Where the private Firebird server of the test run lives and how to reach it.
set(VOXA_TEST_FB_ROOT ${CMAKE_BINARY_DIR}/fbtest)
set(VOXA_TEST_FB_PORT 3057)
set(VOXA_TEST_FB_PASSWORD "testkey")
set(VOXA_TEST_ENV
  QT_QPA_PLATFORM=offscreen
  VOXA_TEST_FB_ROOT=${VOXA_TEST_FB_ROOT}
  VOXA_TEST_FB_PORT=${VOXA_TEST_FB_PORT}
  VOXA_TEST_FB_PASSWORD=${VOXA_TEST_FB_PASSWORD}
  VOXA_SCHEMA=${PROJECT_SOURCE_DIR}/src/db/schema/voxa.sql
  VOXA_SOURCE_DIR=${PROJECT_SOURCE_DIR}
  VOXA_BIN_DIR=${CMAKE_BINARY_DIR}/bin)

# voxa_test_folder(<name> LIBS <targets...> [NEEDS_SERVER])
# One test program made of every *.cpp of the calling folder, its cases
# discovered for CTest. NEEDS_SERVER runs them inside the private server fixture.
function(voxa_test_folder name)
  cmake_parse_arguments(ARG "NEEDS_SERVER" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE voxa_test_support ${ARG_LIBS})
  set(props ENVIRONMENT "${VOXA_TEST_ENV}" TIMEOUT 600)
  if(ARG_NEEDS_SERVER)
    list(APPEND props FIXTURES_REQUIRED firebird)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()
