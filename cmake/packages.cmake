# Third-party libraries. scripts/packages.txt names the Debian packages that bring them.
find_package(PkgConfig REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# Each is then available as the target PkgConfig::<name>.
foreach(package sdl2 libpng freetype2 harfbuzz fontconfig libunibreak openal pugixml zlib libcrypto libcurl fmt imgui)
  pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET ${package})
endforeach()
