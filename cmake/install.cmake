# `cmake --install` lays the game out as a player's system has it: the program in bin/, a copy of its content in
# share/games/lodeworks, where it looks for it (engine/core/content_files.cpp), and its menu entry and icon. CPack
# packs the same as a .tar.gz and a .deb.
install(TARGETS lodeworks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(CODE "
  set(content [[${PROJECT_BINARY_DIR}/content]])
  set(destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/games/lodeworks/content\")
  include([[${PROJECT_SOURCE_DIR}/cmake/install_content.cmake]])")
install(FILES ${PROJECT_SOURCE_DIR}/cmake/lodeworks.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/content/art/ui/app_icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME lodeworks.svg)

set(CPACK_PACKAGE_NAME lodeworks)
set(CPACK_PACKAGE_VENDOR "The Lodeworks developers")
set(CPACK_PACKAGE_CONTACT "The Lodeworks developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "An idle management game about mines")
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from what the program links; the fonts, the graphics driver and the network library (loaded for
# the first real request) it finds at run time.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-league-spartan, fonts-noto-core, fonts-noto-cjk, libgl1, libegl1, libgl1-mesa-dri, libcurl4, xdg-utils, tzdata")
include(CPack)
