# `cmake --install` lays the game out as a player's system has it: the program in bin/, a copy of its content in
# share/games/lodeworks, where it looks for it (engine/core/content_files.cpp), its menu entry, icon, metainfo and
# manual page, and its licence. Every file, the content's included, is in the install's manifest, so that removing
# what it lists removes the game. CPack packs the same as a .tar.gz and a .deb.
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

install(TARGETS lodeworks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(CODE "
  set(content [[${PROJECT_BINARY_DIR}/content]])
  set(destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/games/lodeworks/content\")
  include([[${PROJECT_SOURCE_DIR}/cmake/install_content.cmake]])")
# The menu entry names the program by the path that it is installed at: a folder such as ~/.local/bin is on the PATH
# only from the next login after it was made.
install(CODE "
  set(entry [[${package_sources}/lodeworks.desktop]])
  set(program \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/lodeworks\")
  set(destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
  include([[${PROJECT_SOURCE_DIR}/cmake/install_menu_entry.cmake]])")
install(FILES ${PROJECT_SOURCE_DIR}/content/art/ui/app_icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME lodeworks.svg)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${package_files}/lodeworks.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${package_files}/copyright ${package_files}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lodeworks)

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
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# xz packs the content in half the room that gzip takes: 39 MB against 83.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# A Debian system keeps its games' programs in /usr/games; the packages are laid out from the same install.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_layout.cmake)
# The libraries come from what the program links; the fonts, the graphics driver and the network library (loaded for
# the first real request) it finds at run time.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-league-spartan, fonts-noto-core, fonts-noto-cjk, libgl1, libegl1, libgl1-mesa-dri, libcurl4, xdg-utils, tzdata")
include(CPack)
