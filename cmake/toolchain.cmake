option(LODEWORKS_SANITIZE "Build with ASan, LSan and UBSan" OFF)
option(LODEWORKS_UNITY "Compile sources in batches; turn off for clang-tidy" ON)

option(LODEWORKS_FUZZ "Build the fuzz targets of the readers, with clang's libFuzzer" OFF)
if(LODEWORKS_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz targets need clang: configure with the fuzz preset")
endif()

# GCC 12 reports false overlaps and bounds inside std::string at -O2, hence the last three. Clang, which only the fuzz
# targets are built with, knows neither those nor the unity batches' warning below.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)
  # An optimising link compiles again and reports the same, whatever its objects were compiled with.
  add_link_options(-Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)
endif()

# A warning stops the developers' builds and CI's, never a player's, whose newer compiler may know warnings that ours
# does not. The debug and sanitize presets turn it on, and so does CI; the fuzz preset leaves it off, since clang warns
# of what it finds in GCC's standard library.
if("$ENV{CI}" STREQUAL "true")
  set(werror_default ON)
else()
  set(werror_default OFF)
endif()
option(LODEWORKS_WERROR "Treat warnings as errors" ${werror_default})
if(LODEWORKS_WERROR)
  add_compile_options(-Werror)
endif()

# In a unity batch every source is an included file, which GCC takes for a header.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

# A clean build has to fit on a small disk, so archives only point at their objects instead of holding copies.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qc --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> q --thin <TARGET> <LINK_FLAGS> <OBJECTS>")

if(LODEWORKS_SANITIZE)
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  add_compile_options(${sanitizers} -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
  # Its line numbers are kept compressed, in the objects and in the programs.
  add_compile_options(-gz=zlib)
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

# Every object carries libFuzzer's coverage hooks; only a fuzz target links its driver (tools/fuzz).
if(LODEWORKS_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# The sanitizers' checks make every program large, so the sanitized build links each module once, as a shared library,
# rather than into each of its many test programs: 1.8 GB instead of 16.
option(LODEWORKS_SHARED_MODULES "Link modules as shared libraries" OFF)
if(LODEWORKS_SHARED_MODULES)
  set(LODEWORKS_MODULE_TYPE SHARED)
else()
  set(LODEWORKS_MODULE_TYPE STATIC)
endif()

# What the engine keeps from frame to frame is compared with what it would work out afresh, in every frame of a debug
# build (the sanitized one included).
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_definitions(LODEWORKS_CHECK_CACHES)
endif()

# The programs of a release build are optimised across sources as they are linked. The objects keep their ordinary code
# too, so that the test programs link as quickly as without. The test programs keep no symbol table, which only a
# debugger reads: debug one in the debug build.
# LODEWORKS_LTO_JOBS bounds the threads of each such link (several checkouts building at once); it changes no object.
# It follows CMAKE_BUILD_PARALLEL_LEVEL where that is set, as scripts/setup.sh does for its --jobs.
option(LODEWORKS_LTO "Optimise release programs across sources" ON)
set(LODEWORKS_LTO_JOBS "auto" CACHE STRING "Threads of one optimising link: a number, or auto for all cores")
if("$ENV{CMAKE_BUILD_PARALLEL_LEVEL}" MATCHES "^[1-9][0-9]*$")
  set_property(CACHE LODEWORKS_LTO_JOBS PROPERTY VALUE $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
endif()
if(LODEWORKS_LTO AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT LODEWORKS_SANITIZE)
  add_compile_options(-flto=auto -ffat-lto-objects)
  add_link_options(-flto=${LODEWORKS_LTO_JOBS})
  set(LODEWORKS_TEST_LINK_OPTIONS -fno-lto -s)
endif()

# A release build is hardened as a distribution builds its packages: a canary on the stacks of functions with arrays,
# checked copies where the compiler knows the bounds, format strings that cannot come from outside, and the library
# calls bound at start so that their table can be made read-only. The fortified functions need the optimiser, which
# the debug builds leave out.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT LODEWORKS_SANITIZE)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
  add_compile_definitions(_FORTIFY_SOURCE=2)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

# Paths are made relative so that every checkout shares one cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Most of a program's relocations only add the address that it was loaded at. Packed, they take some kilobytes rather
# than a megabyte, which the loader reads at each start and which then stays resident. The release programs are linked
# so where the linker can: a program whose C library cannot read them would not start, so one made that way is run
# first. A linker that leaves out what the C library requires of such a program fails the same way, as mold 1.10
# does; the system's linker then links the programs.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  include(CheckCXXSourceRuns)
  set(_packed_relocations_test "
    static int value = 7;
    static int* const pointers[] = {&value, &value};
    int main() { return *pointers[1] == 7 ? 0 : 1; }")
  foreach(_linker IN ITEMS mold bfd)
    set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=${_linker} -Wl,-z,pack-relative-relocs)
    check_cxx_source_runs("${_packed_relocations_test}" LODEWORKS_PACKED_RELOCATIONS_${_linker})
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(LODEWORKS_PACKED_RELOCATIONS_${_linker})
      set(LODEWORKS_PROGRAM_LINK_OPTIONS -fuse-ld=${_linker} -Wl,-z,pack-relative-relocs)
      break()
    endif()
  endforeach()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/code_order.cmake)
