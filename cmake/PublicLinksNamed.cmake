# The test that a library links PUBLIC only what its public headers name
# (cmake -DLIBRARIES_FILE=... -P PublicLinksNamed.cmake). LIBRARIES_FILE,
# written when the build is configured, sets `libraries`, and for each
# library `folders_<library>` (its PUBLIC include folders) and
# `public_<library>` (what the layer table lets it link PUBLIC). A PUBLIC
# library of ours is named when one of the library's public headers
# includes one of its public headers by name; Qt when one includes a Q
# header. Other PUBLIC libraries (threads) name no header and are not
# judged.
cmake_minimum_required(VERSION 3.21)
include("${LIBRARIES_FILE}")

function(included_names out folders)
  set(names)
  foreach(folder IN LISTS folders)
    file(GLOB headers "${folder}/*.h")
    foreach(header IN LISTS headers)
      file(STRINGS "${header}" lines REGEX "^#include [<\"]")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^#include [<\"]([^>\"]+)[>\"].*" "\\1" name "${line}")
        list(APPEND names "${name}")
      endforeach()
    endforeach()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

function(header_names out folders)
  set(names)
  foreach(folder IN LISTS folders)
    file(GLOB headers RELATIVE "${folder}" "${folder}/*.h")
    list(APPEND names ${headers})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

set(faults)
foreach(library IN LISTS libraries)
  included_names(included "${folders_${library}}")
  foreach(dependency IN LISTS public_${library})
    set(named FALSE)
    if(dependency MATCHES "^Qt6::")
      foreach(name IN LISTS included)
        if(name MATCHES "^Q")
          set(named TRUE)
        endif()
      endforeach()
    elseif(DEFINED folders_${dependency})
      header_names(offered "${folders_${dependency}}")
      foreach(name IN LISTS included)
        if(name IN_LIST offered)
          set(named TRUE)
        endif()
      endforeach()
    else()
      set(named TRUE)
    endif()
    if(NOT named)
      list(APPEND faults "${library} links ${dependency} PUBLIC, but none of its public headers names one of its")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " lines)
  message(FATAL_ERROR "A library links PUBLIC what its headers do not name:\n  ${lines}\n"
                      "Make the link PRIVATE, in the target's CMakeLists.txt and in cmake/LayerTable.cmake.")
endif()
