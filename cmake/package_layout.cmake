# Run by CPack on the installed files before it packs them. The .deb puts the program where Debian keeps games, and
# its menu entry names it there; a .tar.gz may be unpacked anywhere, so its menu entry names the program alone.
# The .deb packages are staged a folder each, by component: the game's and the content's, which carries the same
# copyright and change log as the game under its own name.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
set(prefix ${CPACK_PACKAGING_INSTALL_PREFIX})
if(CPACK_GENERATOR STREQUAL "DEB")
  set(game ${root}/game)
  file(MAKE_DIRECTORY ${game}/usr/games)
  file(RENAME ${game}/usr/bin/lodeworks ${game}/usr/games/lodeworks)
  file(REMOVE_RECURSE ${game}/usr/bin)
  file(COPY ${game}/usr/share/doc/lodeworks/ DESTINATION ${root}/data/usr/share/doc/lodeworks-data)
  set(command /usr/games/lodeworks)
else()
  set(game ${root})
  set(command lodeworks)
endif()
set(entry ${game}${prefix}/share/applications/lodeworks.desktop)
file(READ ${entry} text)
string(REGEX REPLACE "\nExec=[^\n]*" "\nExec=${command}" text "${text}")
file(WRITE ${entry} "${text}")
