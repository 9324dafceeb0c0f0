# `cmake --install` lays the game out as a player's system has it: the program in bin/, a copy of its content in
# share/games/lodeworks, where it looks for it (engine/core/content_files.cpp), its menu entry, icon, metainfo and
# manual page, and its licence. Removal (the target uninstall) takes away what the install's own list names. CPack
# packs the same as a .tar.gz, and as two .deb packages: the game, and its content for every architecture.
set(LODEWORKS_CONTACT "The Lodeworks developers <developers@lodeworks.test>"
    CACHE STRING "The package's maintainer: a name and an address")
set(LODEWORKS_WEBSITE "https://lodeworks.test" CACHE STRING "The game's home page, where its screenshot.png lies")
set(package_sources ${PROJECT_SOURCE_DIR}/cmake/package)
set(package_files ${PROJECT_BINARY_DIR}/package)
set(metainfo ${package_files}/org.lodeworks.game.metainfo.xml)
set(summary "idle management game about mines")
configure_file(${package_sources}/org.lodeworks.game.metainfo.xml ${metainfo} @ONLY)
configure_file(${package_sources}/copyright ${package_files}/copyright @ONLY)

# The manual page repeats --help, and the change log the metainfo's releases.
set(package_script ${PROJECT_SOURCE_DIR}/tools/package/package_files.py)
add_custom_command(
  OUTPUT ${package_files}/lodeworks.6.gz
  COMMAND Python3::Interpreter -B ${package_script} manual $<TARGET_FILE:lodeworks> ${summary} ${metainfo}
          ${package_files}/lodeworks.6.gz
  DEPENDS lodeworks ${package_script} ${metainfo} VERBATIM)
add_custom_command(
  OUTPUT ${package_files}/changelog.gz
  COMMAND Python3::Interpreter -B ${package_script} changelog ${metainfo} ${LODEWORKS_CONTACT} ${package_files}/changelog.gz
  DEPENDS ${package_script} ${metainfo} VERBATIM)
add_custom_target(package_files ALL DEPENDS ${package_files}/lodeworks.6.gz ${package_files}/changelog.gz)
# What scripts/play builds: the game, its content, and all that its install and its packages take beside them.
add_custom_target(game)
add_dependencies(game lodeworks content package_files)

# The install keeps its own list of the files and folders that it put, which removal reads (cmake/uninstall.cmake):
# CMake's install_manifest.txt is written anew by each pack, with the paths of the files that it stages.
set(LODEWORKS_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(installed_list ${PROJECT_BINARY_DIR}/installed_files.txt)
set(destinations ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}/games/lodeworks/content
                 ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
                 ${CMAKE_INSTALL_DATADIR}/metainfo ${CMAKE_INSTALL_MANDIR}/man6 ${CMAKE_INSTALL_DATADIR}/doc/lodeworks)
install(CODE "
  set(destinations [[${destinations}]])
  include([[${PROJECT_SOURCE_DIR}/cmake/install_begin.cmake]])" COMPONENT game)

# The game's package takes the program and what a desktop shows of it; the content, the same on every machine, goes in
# a package of its own.
install(TARGETS lodeworks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(CODE "
  set(content [[${PROJECT_BINARY_DIR}/content]])
  set(destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/games/lodeworks/content\")
  include([[${PROJECT_SOURCE_DIR}/cmake/install_content.cmake]])" COMPONENT data)
# The menu entry names the program by the path that it is installed at: a folder such as ~/.local/bin is on the PATH
# only from the next login after it was made.
install(CODE "
  set(entry [[${package_sources}/lodeworks.desktop]])
  set(program \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/lodeworks\")
  set(destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
  include([[${PROJECT_SOURCE_DIR}/cmake/install_menu_entry.cmake]])" COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/content/art/ui/app_icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME lodeworks.svg COMPONENT game)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES ${package_files}/lodeworks.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES ${package_files}/copyright ${package_files}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lodeworks
        COMPONENT game)
install(CODE "
  set(installed_list [[${installed_list}]])
  set(package_directory [[${LODEWORKS_PACKAGE_DIRECTORY}]])
  include([[${PROJECT_SOURCE_DIR}/cmake/install_end.cmake]])" COMPONENT game)
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -D installed_list=${installed_list}
                                    -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake VERBATIM)

set(CPACK_PACKAGE_NAME lodeworks)
set(CPACK_PACKAGE_VENDOR "The Lodeworks developers")
set(CPACK_PACKAGE_CONTACT ${LODEWORKS_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${summary})
set(CPACK_PACKAGE_DESCRIPTION "Dig shafts, lift the ore, cart it to the warehouse and spend the takings on
upgrades. Hire managers, and the mine keeps earning while you are away; then
open the next one, across thirty mines on six continents.

Nothing leaves your machine: the game's server, the shop and the other services
are answered inside the game, and purchases in the shop cost no money.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${LODEWORKS_WEBSITE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR TGZ DEB)
# Beside the build, never in the folder that cpack runs in.
set(CPACK_PACKAGE_DIRECTORY ${LODEWORKS_PACKAGE_DIRECTORY})
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# xz packs the content in half the room that gzip takes.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME lodeworks)
set(CPACK_DEBIAN_DATA_PACKAGE_NAME lodeworks-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
# CPack puts the summary before each.
set(CPACK_DEBIAN_GAME_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_DATA_DESCRIPTION "The pictures, sounds, music, texts and tables of Lodeworks, which are the
same on every architecture. The package lodeworks plays them.")
# A Debian system keeps its games' programs in /usr/games; the packages are laid out from the same install.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_layout.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_sizes.cmake)
# The libraries come from what the program links; the fonts, the graphics driver and the network library (loaded for
# the first real request) it finds at run time. The game draws with the Latin fonts and those of fonts-noto-core; the
# Chinese, Japanese and Korean ones, 91 MB, only a player of those languages needs, and without a graphics driver SDL
# draws in software. The notice of a refused start needs the X fonts where no dialog program stands in. A link opens
# in the browser through xdg-utils, and the game ships with none of its own.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
    "lodeworks-data (= ${PROJECT_VERSION}), fonts-league-spartan, fonts-noto-core, libgl1, libegl1, libcurl4, tzdata")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "fonts-noto-cjk, libgl1-mesa-dri, xfonts-base")
set(CPACK_DEBIAN_GAME_PACKAGE_SUGGESTS "xdg-utils")
include(CPack)
