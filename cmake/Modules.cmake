# Helpers that keep the layer rules in one place: every folder of engine/ and
# game/ is its own static library, so a broken module never blocks the others.

set(HR_WARNINGS -Wall -Wextra -Werror)

# hr_module(<target> <folder> [DEPS libs...])
function(hr_module target folder)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  # back ends live in their own targets
  list(FILTER srcs EXCLUDE REGEX "/render/gl/|/audio/sdl/|/core/GameRegistry.cpp$")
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
  hr_layer(${target} FOLDERS ${folder})
endfunction()

# hr_layer(<target> [FOLDERS dirs...] [FILES files...]): what a library or
# program owns, for the layer check: every file under its folders (a deeper
# folder of another target excepted) and the named files with their headers.
# Paths are relative to the source folder.
function(hr_layer target)
  cmake_parse_arguments(L "" "" "FOLDERS;FILES" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY HR_LAYER_TARGETS ${target})
  set_property(GLOBAL PROPERTY HR_LAYER_FOLDERS_${target} ${L_FOLDERS})
  set_property(GLOBAL PROPERTY HR_LAYER_FILES_${target} ${L_FILES})
endfunction()

# The targets that `target` reaches through its links, itself excepted.
function(hr_reach target out)
  get_property(done GLOBAL PROPERTY HR_REACH_DONE_${target} SET)
  if(done)
    get_property(reach GLOBAL PROPERTY HR_REACH_${target})
    set(${out} ${reach} PARENT_SCOPE)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  set(links "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND links ${direct})
    endif()
  endif()
  get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
  if(iface)
    list(APPEND links ${iface})
  endif()
  set(reach "")
  foreach(lib IN LISTS links)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(TARGET ${lib} AND NOT lib IN_LIST reach)
      list(APPEND reach ${lib})
      hr_reach(${lib} more)
      list(APPEND reach ${more})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES reach)
  list(REMOVE_ITEM reach ${target})
  set_property(GLOBAL PROPERTY HR_REACH_DONE_${target} TRUE)
  set_property(GLOBAL PROPERTY HR_REACH_${target} ${reach})
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# hr_layer_check(): once every target exists. Writes the manifest that
# cmake/LayerCheck.cmake reads and runs that check on every build (target
# layer_check, part of `all`) and as the test layer_includes.
function(hr_layer_check)
  get_property(targets GLOBAL PROPERTY HR_LAYER_TARGETS)
  set(manifest "${CMAKE_BINARY_DIR}/layers.cmake")
  set(text "# Written by hr_layer_check() in cmake/Modules.cmake.\nset(HR_LAYER_TARGETS ${targets})\n")
  foreach(t IN LISTS targets)
    get_property(folders GLOBAL PROPERTY HR_LAYER_FOLDERS_${t})
    get_property(files GLOBAL PROPERTY HR_LAYER_FILES_${t})
    hr_reach(${t} reach)
    string(APPEND text "set(HR_FOLDERS_${t} ${folders})\nset(HR_FILES_${t} ${files})\nset(HR_REACH_${t} ${reach})\n")
  endforeach()
  file(WRITE "${manifest}.new" "${text}")
  file(COPY_FILE "${manifest}.new" "${manifest}" ONLY_IF_DIFFERENT)
  set(check ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/LayerCheck.cmake)
  add_custom_target(layer_check ALL COMMAND ${check} COMMENT "Checking includes against the library links" VERBATIM)
  if(BUILD_TESTING)
    add_test(NAME layer_includes COMMAND ${check})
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
