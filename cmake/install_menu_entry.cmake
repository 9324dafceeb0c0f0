# Run by `cmake --install`: writes the menu entry `entry` into the folder `destination`, with the program's path
# `program` as its command, quoted as a desktop entry's Exec key needs it.
# A DESTDIR given as a relative path is one from where the install runs.
cmake_path(ABSOLUTE_PATH destination NORMALIZE)
# A prefix given as a relative path is one from where the install runs.
cmake_path(ABSOLUTE_PATH program NORMALIZE)
set(command ${program})
if(NOT command MATCHES "^[A-Za-z0-9/._+-]+$")
  # Inside the quotes these four take a backslash; the key's value then doubles every backslash again, and doubles %.
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" command "${command}")
  set(command "\"${command}\"")
  string(REPLACE "\\" "\\\\" command "${command}")
endif()
string(REPLACE "%" "%%" command "${command}")
file(READ ${entry} text)
string(REPLACE "@exec@" "${command}" text "${text}")
cmake_path(GET entry FILENAME name)
message(STATUS "Installing: ${destination}/${name}")
file(WRITE ${destination}/${name} "${text}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${destination}/${name})
