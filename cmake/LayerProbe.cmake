# One probe of the layers (cmake -DCOMPILER=... -DFLAGS_FILE=... -DSOURCE=...
# -DFORBIDDEN=<header> -P LayerProbe.cmake): compiles SOURCE, a file that
# includes the headers its library may see and then FORBIDDEN, with the
# include folders of that library (FLAGS_FILE, written at generation time).
# It succeeds only when the compiler stops at FORBIDDEN, not found, and at
# nothing before it.
include("${FLAGS_FILE}")
set(flags)
foreach(dir IN LISTS probe_include_dirs)
  list(APPEND flags "-I${dir}")
endforeach()
execute_process(COMMAND "${COMPILER}" -std=c++20 -fPIC -fsyntax-only ${flags} "${SOURCE}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
string(REPLACE "." "\\." forbidden "${FORBIDDEN}")
string(REGEX MATCHALL "error[^\n]*" errors "${output}")
list(LENGTH errors error_count)
if(result EQUAL 0)
  message(FATAL_ERROR "${FORBIDDEN} was found: the layer sees a header it must not")
elseif(NOT error_count EQUAL 1 OR NOT output MATCHES "${forbidden}'?:? (No such file|file not found)")
  message(FATAL_ERROR "The probe failed on something other than ${FORBIDDEN}")
endif()
