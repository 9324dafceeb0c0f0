include(GoogleTest)

# Adds every folder with a CMakeLists.txt in and below the given top-level folders; the tests and the benchmarks only
# where their libraries are (cmake/packages.cmake).
function(lodeworks_add_folders)
  foreach(root IN LISTS ARGN)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
    if(NOT LODEWORKS_BUILD_TESTS)
      list(FILTER lists EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tests/")
    endif()
    if(NOT LODEWORKS_BUILD_BENCH)
      list(FILTER lists EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tools/bench/")
    endif()
    foreach(list IN LISTS lists)
      cmake_path(GET list PARENT_PATH folder)
      add_subdirectory(${folder})
    endforeach()
  endforeach()
endfunction()

# Fills <build>/content. A content folder with a CMakeLists.txt builds its own output there, and hangs its target on
# `content`; any other is linked, so that an edit shows without a build.
function(lodeworks_add_content)
  add_custom_target(content ALL)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/content)
  file(GLOB folders CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
  foreach(folder IN LISTS folders)
    cmake_path(GET folder FILENAME name)
    set(output ${PROJECT_BINARY_DIR}/content/${name})
    if(IS_SYMLINK ${output})
      file(REMOVE ${output})
    endif()
    if(EXISTS ${folder}/CMakeLists.txt)
      add_subdirectory(${folder} content-build/${name})
    else()
      file(CREATE_LINK ${folder} ${output} SYMBOLIC)
    endif()
  endforeach()
  file(GLOB watched CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*/CMakeLists.txt)
endfunction()

# The .cpp files in and below `folder`, without a program's main and without those of nested modules. `module_folder`
# is where the nested modules' CMakeLists.txt are looked for.
function(_lodeworks_sources result folder module_folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "(^|[/_])main\\.cpp$")
  file(GLOB_RECURSE nested RELATIVE ${module_folder} ${module_folder}/*/CMakeLists.txt)
  foreach(list IN LISTS nested)
    cmake_path(GET list PARENT_PATH nested_folder)
    if(nested_folder)
      list(FILTER sources EXCLUDE REGEX "^${nested_folder}/")
    endif()
  endforeach()
  list(TRANSFORM sources PREPEND ${folder}/)
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Replaces the list of sources named by `variable` with unity batches. CMake's own batches include by absolute path,
# which would keep two checkouts from sharing the compiler cache.
function(_lodeworks_batch variable target size)
  if(NOT LODEWORKS_UNITY)
    return()
  endif()
  set(batches)
  set(remaining ${${variable}})
  while(remaining)
    list(LENGTH batches index)
    set(text "")
    foreach(slot RANGE 1 ${size})
      list(POP_FRONT remaining source)
      if(source)
        file(RELATIVE_PATH source ${CMAKE_CURRENT_BINARY_DIR} ${source})
        string(APPEND text "#include \"${source}\"\n")
      endif()
    endforeach()
    file(CONFIGURE OUTPUT ${target}_${index}.cpp CONTENT "${text}")
    list(APPEND batches ${CMAKE_CURRENT_BINARY_DIR}/${target}_${index}.cpp)
  endwhile()
  set(${variable} ${batches} PARENT_SCOPE)
endfunction()

# A sanitized program carries the sanitizers' hooks itself.
function(_lodeworks_executable name)
  add_executable(${name} ${ARGN})
  if(LODEWORKS_SANITIZE)
    target_link_libraries(${name} PRIVATE sanitizer_hooks)
  endif()
endfunction()

# Declares a program, which is linked as the game is shipped; the tests are linked quickly.
function(lodeworks_program name)
  _lodeworks_executable(${name} ${ARGN})
  target_link_options(${name} PRIVATE ${LODEWORKS_PROGRAM_LINK_OPTIONS})
  if(LODEWORKS_CODE_ORDER_SCRIPT)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${LODEWORKS_CODE_ORDER_SCRIPT})
    set_property(GLOBAL APPEND PROPERTY LODEWORKS_PROGRAMS ${name})
  endif()
endfunction()

# What every frame runs: the engine, the framework that views are made with, the mine, the map and the HUD's views.
# The release build optimises them for speed and every other module for size: wiring, records read and written once,
# the server's calls, the stand-ins and the features' panels run seldom, yet are most of the program's code, and what a
# run reaches of it stays resident (the kernel maps the pages around each function as it first runs). Link-time
# optimisation keeps each function's own level. The tools' modules, the benchmarks' reference work among them, keep
# the release's level.
set(LODEWORKS_SPEED_MODULES engine framework mine map ui utility)
# Folders of those that frames do not run: the server's transport, files and the desktop's folders and preferences,
# read and written at a save or a call, and panels opened from a menu.
set(LODEWORKS_SIZE_FOLDERS engine/http engine/files engine/platform ui/friends ui/savegame_panels)

function(_lodeworks_optimise target)
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR path MATCHES "^\\.\\.")
    return()
  endif()
  string(REGEX REPLACE "/.*" "" top ${path})
  string(REGEX MATCH "^[^/]+/[^/]+" folder ${path})
  if(NOT top IN_LIST LODEWORKS_SPEED_MODULES OR folder IN_LIST LODEWORKS_SIZE_FOLDERS)
    target_compile_options(${target} PRIVATE -Os)
  endif()
endfunction()

# Declares the current folder as a module. src/mine/bonus becomes the library mine_bonus, and tests/mine/bonus the
# program mine_bonus_tests.
#   ROLE       `views` for a module that makes and fills views (a feature's ui, the offers' views); a module without it
#              holds models and services, and links no views module
#   USES       modules that it includes and links, and with them all that those use. They never form a cycle
#   SEES       further modules of which it includes only events and interfaces (`*_events.h`, `*_interfaces.h`),
#              and so links nothing
#   LINKS      third-party libraries that its sources include
#   TEST_USES  further libraries for its tests
# The test `layers` holds USES and SEES to the truth, and keeps a module without ROLE views from linking one with it.
function(lodeworks_module)
  cmake_parse_arguments(ARG "" "ROLE" "USES;SEES;LINKS;TEST_USES" ${ARGN})
  if(ARG_ROLE AND NOT ARG_ROLE STREQUAL "views")
    message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}: ROLE ${ARG_ROLE} is none of: views")
  endif()
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "^src/" "" path ${path})
  string(REPLACE "/" "_" name ${path})

  _lodeworks_sources(sources ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(sources)
    _lodeworks_batch(sources ${name} 8)
    add_library(${name} ${LODEWORKS_MODULE_TYPE} ${sources})
    # The game's modules, which every program links, name the functions that the code's order lays out first; the
    # tools' own, a few dozen of them, are left where they fall, so that a build of the game alone builds none.
    if(CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/src/")
      set_property(GLOBAL APPEND PROPERTY LODEWORKS_LINKED_MODULES ${name})
    endif()
    _lodeworks_optimise(${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_LINKS} PkgConfig::fmt)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_USES})
  endif()

  _lodeworks_sources(tests ${PROJECT_SOURCE_DIR}/tests/${path} ${CMAKE_CURRENT_SOURCE_DIR})
  if(tests AND LODEWORKS_BUILD_TESTS)
    _lodeworks_batch(tests ${name}_tests 6)
    _lodeworks_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_USES} test_support PkgConfig::fmt)
    target_link_options(${name}_tests PRIVATE ${LODEWORKS_TEST_LINK_OPTIONS})
    set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    add_dependencies(${name}_tests content)
    gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
