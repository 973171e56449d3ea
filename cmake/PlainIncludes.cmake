# Headers of the project are included by their plain name ("COM_PORT.h"),
# found through the include folders a library's links give it. A quoted
# include that names a folder ("../live/LiveValues.h", "internal/...")
# would reach past those, since the compiler looks beside the including file
# first; so it is refused here:
#   kameya7_plain_includes(ROOT <folder> FOLDERS base link ...)
# fails the configure step and names every such include. As a script
# (cmake -DROOT=... -DFOLDERS=a;b -DEXPECT=<file> -P PlainIncludes.cmake) it
# succeeds only when it finds such an include in the file EXPECT: the probe
# that the rule holds.
function(kameya7_includes_naming_folders out)
  cmake_parse_arguments(arg "" "ROOT" "FOLDERS" ${ARGN})
  set(found)
  set(depends)
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(depends CONFIGURE_DEPENDS)  # a new file configures again
  endif()
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB_RECURSE files ${depends} "${arg_ROOT}/${folder}/*.cpp" "${arg_ROOT}/${folder}/*.h"
         "${arg_ROOT}/${folder}/*.c")
    foreach(file IN LISTS files)
      file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/")
      foreach(line IN LISTS lines)
        file(RELATIVE_PATH name "${arg_ROOT}" "${file}")
        string(STRIP "${line}" line)
        list(APPEND found "${name}: ${line}")
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(kameya7_plain_includes)
  kameya7_includes_naming_folders(found ${ARGN})
  if(found)
    list(JOIN found "\n  " listed)
    message(FATAL_ERROR "Includes that name a folder (include headers by their plain name):\n  ${listed}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  kameya7_includes_naming_folders(found ROOT "${ROOT}" FOLDERS ${FOLDERS})
  list(JOIN found "\n  " listed)
  message("${listed}")
  if(NOT found MATCHES "${EXPECT}: ")
    message(FATAL_ERROR "The include of ${EXPECT} went unnoticed")
  endif()
endif()
