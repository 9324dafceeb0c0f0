# Third-party libraries. scripts/packages.txt names the Debian packages that bring them.
find_package(PkgConfig REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The tests need GoogleTest, and the benchmarks Google Benchmark, which a player need not install: AUTO builds what the
# machine has the libraries for, ON requires them.
set(LODEWORKS_TESTS AUTO CACHE STRING "Build the tests and the benchmarks: AUTO, ON or OFF")
set_property(CACHE LODEWORKS_TESTS PROPERTY STRINGS AUTO ON OFF)
if(LODEWORKS_TESTS STREQUAL "ON")
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
elseif(LODEWORKS_TESTS STREQUAL "AUTO")
  find_package(GTest QUIET)
  find_package(benchmark QUIET)
endif()
set(LODEWORKS_BUILD_TESTS ${GTest_FOUND})
set(LODEWORKS_BUILD_BENCH ${benchmark_FOUND})
if(NOT LODEWORKS_BUILD_TESTS)
  message(STATUS "Without the tests: GoogleTest is not installed (scripts/test installs it)")
endif()

# Each is then available as the target PkgConfig::<name>.
foreach(package sdl2 libpng freetype2 harfbuzz fontconfig libunibreak openal vorbisfile pugixml zlib libcurl fmt imgui)
  pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET ${package})
endforeach()
# The sound library is opened when the sound device is, after the game has started: it is built against its headers
# alone.
add_library(openal_headers INTERFACE)
target_include_directories(openal_headers INTERFACE ${openal_INCLUDE_DIRS})
