# Shared build settings and the helpers every layer uses.

add_library(skyhop_options INTERFACE)
target_compile_options(skyhop_options INTERFACE -Wall -Wextra)
target_include_directories(skyhop_options INTERFACE ${PROJECT_SOURCE_DIR})

if(SKYHOP_SANITIZE STREQUAL "address")
  set(SKYHOP_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
elseif(SKYHOP_SANITIZE STREQUAL "address-only")
  # The fuzz build: clang 14 cannot emit some coroutine frames when UBSan and
  # coverage instrumentation meet, so fuzzers run under ASan alone (UBSan
  # covers the same code in the test build).
  set(SKYHOP_SAN_FLAGS -fsanitize=address -fno-omit-frame-pointer)
elseif(SKYHOP_SANITIZE STREQUAL "thread")
  set(SKYHOP_SAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
elseif(SKYHOP_SANITIZE)
  message(FATAL_ERROR "SKYHOP_SANITIZE must be empty, address, address-only or thread")
endif()
if(SKYHOP_SAN_FLAGS)
  add_compile_options(${SKYHOP_SAN_FLAGS})
  add_link_options(${SKYHOP_SAN_FLAGS})
endif()

# skyhop_layer(NAME DIRS dir... [EXCLUDE dir...] [DEPS target...])
# One static library from every .cpp under the given folders (recursively).
# A layer with no sources yet is an empty library so that links stay valid.
function(skyhop_layer name)
  cmake_parse_arguments(L "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}/")
  endforeach()
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty_layer.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC skyhop_options ${L_DEPS})
endfunction()

# Test sources of a layer: every *_test.cpp under tests/<dir>. Files named
# *_thread_test.cpp are also collected into the thread_tests binary that the
# ThreadSanitizer build runs.
set_property(GLOBAL PROPERTY SKYHOP_THREAD_TEST_SOURCES "")
set_property(GLOBAL PROPERTY SKYHOP_THREAD_TEST_DEPS "")
set_property(GLOBAL PROPERTY SKYHOP_TEST_TARGETS "")

function(skyhop_test_binary name dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  file(GLOB_RECURSE thread_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*_thread_test.cpp)
  set_property(GLOBAL APPEND PROPERTY SKYHOP_THREAD_TEST_SOURCES ${thread_sources})
  set_property(GLOBAL APPEND PROPERTY SKYHOP_THREAD_TEST_DEPS ${T_DEPS})
  # Support files (fixtures, helpers) live next to the tests and go in both binaries.
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*_support.cpp)
  set_property(GLOBAL APPEND PROPERTY SKYHOP_THREAD_TEST_SOURCES ${support})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE skyhop_options ${T_DEPS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE SKYHOP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(name MATCHES "^(sdk|game|host)_tests$")
    skyhop_pch(${name} JSON GTEST)
  else()
    skyhop_pch(${name} GTEST)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 900)
  set_property(GLOBAL APPEND PROPERTY SKYHOP_TEST_TARGETS ${name})
endfunction()

if(SKYHOP_FUZZ)
  # Instrument every library for coverage; the fuzz targets themselves link libFuzzer.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Precompiled headers: the standard headers every file uses, plus nlohmann
# json and GoogleTest where a target's files include them (both cost about a
# second of parsing in every translation unit).
set(SKYHOP_PCH_STD <string> <string_view> <vector> <map> <memory> <functional> <optional> <cstdint> <utility>)
function(skyhop_pch target)
  cmake_parse_arguments(P "JSON;GTEST" "" "" ${ARGN})
  set(headers ${SKYHOP_PCH_STD})
  if(P_JSON)
    list(APPEND headers <nlohmann/json.hpp>)
  endif()
  if(P_GTEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
