include(GoogleTest)

# Where the private Firebird server of the test run lives and how to reach it.
set(VOXA_TEST_FB_ROOT ${CMAKE_BINARY_DIR}/fbtest)
# Each build tree gets its own port, so several build trees can run their
# tests at the same time on one machine.
string(MD5 _voxa_dir_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${_voxa_dir_hash}" 0 3 _voxa_dir_hash)
math(EXPR VOXA_TEST_FB_PORT "3100 + 0x${_voxa_dir_hash} % 900")
set(VOXA_TEST_FB_PASSWORD "testkey")
# Test programs get these values compiled in (tests/support/TestEnv.h); an
# environment variable of the same name overrides them.
set(VOXA_TEST_DEFINES
  VOXA_TEST_FB_ROOT="${VOXA_TEST_FB_ROOT}"
  VOXA_TEST_FB_PORT="${VOXA_TEST_FB_PORT}"
  VOXA_TEST_FB_PASSWORD="${VOXA_TEST_FB_PASSWORD}"
  VOXA_SCHEMA="${PROJECT_SOURCE_DIR}/src/db/schema/voxa.sql"
  VOXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  VOXA_BIN_DIR="${CMAKE_BINARY_DIR}/bin")

# voxa_test_folder(<name> LIBS <targets...> [NEEDS_SERVER])
# One test program made of every *.cpp of the calling folder, its cases
# discovered for CTest. NEEDS_SERVER runs them inside the private server fixture.
function(voxa_test_folder name)
  cmake_parse_arguments(ARG "NEEDS_SERVER" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE voxa_test_support ${ARG_LIBS})
  set(props TIMEOUT 600)
  if(ARG_NEEDS_SERVER)
    list(APPEND props FIXTURES_REQUIRED firebird)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()
