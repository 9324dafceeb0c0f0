# Run by CPack on the installed files before it packs them. The .deb puts the program where Debian keeps games, and
# its menu entry names it there; a .tar.gz may be unpacked anywhere, so its menu entry names the program alone.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
set(entry ${root}${CPACK_PACKAGING_INSTALL_PREFIX}/share/applications/lodeworks.desktop)
file(READ ${entry} text)
if(CPACK_GENERATOR STREQUAL "DEB")
  file(MAKE_DIRECTORY ${root}/usr/games)
  file(RENAME ${root}/usr/bin/lodeworks ${root}/usr/games/lodeworks)
  file(REMOVE_RECURSE ${root}/usr/bin)
  string(REGEX REPLACE "\nExec=[^\n]*" "\nExec=/usr/games/lodeworks" text "${text}")
else()
  string(REGEX REPLACE "\nExec=[^\n]*" "\nExec=lodeworks" text "${text}")
endif()
file(WRITE ${entry} "${text}")
