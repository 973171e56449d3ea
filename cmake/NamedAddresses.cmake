# Run as a script (cmake -DROOT=<source folder> -P NamedAddresses.cmake): fails
# when a working-memory or storage address of the recorder is written as a
# number outside the memory maps (settings/image/RecorderMemory.h and
# AddressMap.h). It looks at every C++ file of the program's folders for
#   - a memory operation on msRam or msStorage whose address argument holds a
#     number of its own ("a + 16", "Base + 4 * j", "311"); a number inside a
#     call of the map ("StorageChannelTextAddr(2)") is the map's;
#   - a read of a storage file's bytes (ByteAt, WordAt, LongAt, Float24At,
#     TextAt, DecodeStorageStamp) with such an address;
#   - an address constant (a name ending in Addr or Base) given a
#     number.
cmake_minimum_required(VERSION 3.21)
set(folders base files link protocol settings charts record controls ui app cli)
set(maps settings/image/RecorderMemory.h settings/image/AddressMap.h)

set(operation "(Read|Write)(Byte|Word|FourWords|Float|Long|Block|Text|Clock)[ \t\r\n]*\\([ \t\r\n]*ms(Ram|Storage)[ \t\r\n]*,([^,;]*)")
set(storage_reader "(ByteAt|WordAt|LongAt|Float24At|TextAt|DecodeStorageStamp)\\([ \t\r\n]*[A-Za-z_]+[ \t\r\n]*,([^,;)]*)")
set(constant "constexpr[^=;(]*[ \t]([A-Za-z0-9_]*(Addr|Base))[ \t]*=[ \t{]*[0-9]")

set(faults)
# True (in `out`) when an address expression holds a number of its own.
function(holds_number expression out)
  string(STRIP "${expression}" expression)
  if(expression MATCHES "^[0-9]" OR expression MATCHES "[^A-Za-z0-9_(][0-9]")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH name "${ROOT}" "${file}")
    if(name IN_LIST maps)
      continue()
    endif()
    file(READ "${file}" text)
    # Square brackets would upset CMake's lists; an index reads as a call.
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REGEX MATCHALL "${operation}" calls "${text}")
    string(REGEX MATCHALL "${storage_reader}" reads "${text}")
    foreach(call IN LISTS calls reads)
      string(REGEX REPLACE "^[^,]*,(.*)$" "\\1" address "${call}")
      holds_number("${address}" bare)
      if(bare)
        string(REGEX REPLACE "[ \t\r\n]+" " " call "${call}")
        list(APPEND faults "${name}: ${call}")
      endif()
    endforeach()
    string(REGEX MATCHALL "${constant}" constants "${text}")
    foreach(definition IN LISTS constants)
      list(APPEND faults "${name}: ${definition}")
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "Recorder addresses written as numbers outside the memory maps:\n  ${listed}")
endif()
message(STATUS "Every recorder address outside the memory maps is named")
