# Run by `cmake --install`: copies the built content, whose folders and files may be links into the sources, as plain
# files, so that the installed game stands on its own, and lists each in the install's manifest. Given `content` and
# `destination`.
file(GLOB_RECURSE files FOLLOW_SYMLINKS LIST_DIRECTORIES false RELATIVE ${content} ${content}/*)
list(LENGTH files count)
message(STATUS "Installing: ${destination} (${count} files)")
foreach(file IN LISTS files)
  cmake_path(GET file PARENT_PATH folder)
  file(MAKE_DIRECTORY ${destination}/${folder})
  file(COPY_FILE ${content}/${file} ${destination}/${file} ONLY_IF_DIFFERENT)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${destination}/${file})
endforeach()
