# Run by `cmake --install` before it puts anything: notes which of the folders that the install puts files in, and of
# those above them up to the prefix and beyond, are not there yet, so that removal can take those away again and leave
# the others. Given `destinations`, relative to the prefix; cmake/install_content.cmake adds the content's folders as it
# makes them.
set(lodeworks_prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
cmake_path(ABSOLUTE_PATH lodeworks_prefix NORMALIZE)
set(lodeworks_made_folders)
foreach(destination IN LISTS destinations)
  set(folder ${lodeworks_prefix})
  string(REPLACE "/" ";" parts "${destination}")
  foreach(part IN LISTS parts)
    set(folder ${folder}/${part})
    if(NOT IS_DIRECTORY ${folder})
      list(APPEND lodeworks_made_folders ${folder})
    endif()
  endforeach()
endforeach()
# The prefix too, and the folders above it that the install makes for it.
set(folder ${lodeworks_prefix})
while(NOT IS_DIRECTORY ${folder})
  list(APPEND lodeworks_made_folders ${folder})
  cmake_path(GET folder PARENT_PATH folder)
endwhile()
