# Helpers that keep the layer rules in one place: every folder of engine/ and
# game/ is its own static library, so a broken module never blocks the others.

set(HR_WARNINGS -Wall -Wextra -Werror)

# hr_module(<target> <folder> [DEPS libs...])
function(hr_module target folder)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  # back ends live in their own targets
  list(FILTER srcs EXCLUDE REGEX "/render/gl/|/audio/sdl/|/core/app/|/core/GameRegistry.cpp$")
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_compile_options(${target} PRIVATE ${HR_WARNINGS})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
endfunction()

# hr_tests(<name> <folder> [LIBS libs...]): one gtest program per test folder.
function(hr_tests name folder)
  cmake_parse_arguments(T "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${HR_WARNINGS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} hr_testsupport GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    HR_TEST_ASSET_DIR="${CMAKE_SOURCE_DIR}/tests/assets"
    HR_ASSET_DIR="${HR_ASSET_DIR}"
    HR_GENERATED_ASSET_DIR="${HR_GENERATED_ASSET_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
endfunction()
