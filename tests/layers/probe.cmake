# The include view of one layer: a header of every folder the layer may use
# compiles, and a header of every other folder is missing, which must be
# the only error. Run as cmake -P with:
#   CXX      the compiler
#   FLAGS    its options (a list)
#   VIEW     the layer's include view (a list of directories)
#   USES     the folders the layer may use (a list)
#   HEADERS  folder=header pairs, one for every folder of the engine
#   WORK     a scratch directory
file(MAKE_DIRECTORY ${WORK})
list(TRANSFORM VIEW PREPEND -I OUTPUT_VARIABLE includes)
set(failures "")
foreach(pair IN LISTS HEADERS)
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 folder)
  list(GET pair 1 header)
  # A folder is used when it or a folder holding it is in the view.
  set(used FALSE)
  foreach(seen IN LISTS USES)
    if(folder STREQUAL seen OR folder MATCHES "^${seen}/")
      set(used TRUE)
    endif()
  endforeach()
  string(REPLACE "/" "_" name ${folder})
  set(probe ${WORK}/${name}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} ${FLAGS} -std=c++17 -fsyntax-only ${includes} ${probe}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(used)
    if(NOT status EQUAL 0)
      string(APPEND failures "${header} of a used folder does not compile:\n${out}\n")
    endif()
  else()
    string(REGEX MATCHALL "error:" errors "${out}")
    list(LENGTH errors error_count)
    if(status EQUAL 0)
      string(APPEND failures "${header} of an unused folder is visible\n")
    # The missing-header error as g++ and as clang word it.
    elseif(NOT out MATCHES "${header}: No such file or directory|'${header}' file not found" OR NOT error_count EQUAL 1)
      string(APPEND failures "${header} of an unused folder fails for another reason:\n${out}\n")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
