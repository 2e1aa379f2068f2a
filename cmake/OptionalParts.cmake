# Parts of the build that need libraries the program itself does not: built when the
# libraries are found (AUTO), required (ON) or left out (OFF). Configuring says in one line
# what it left out and why.

set(zumeko_left_out "")

# zumeko_optional_part(OPTION DESCRIPTION PACKAGE...): sets ZUMEKO_BUILD_<part> (the option's
# name without its ZUMEKO_ prefix) to whether the part is built.
function(zumeko_optional_part option description)
  string(REPLACE "ZUMEKO_" "ZUMEKO_BUILD_" result ${option})
  set(mode ${${option}})
  string(TOUPPER "${mode}" mode)
  if(mode STREQUAL "OFF" OR mode STREQUAL "FALSE" OR mode STREQUAL "0" OR mode STREQUAL "NO")
    set(${result} FALSE PARENT_SCOPE)
    set(zumeko_left_out "${zumeko_left_out};${description} (${option}=OFF)" PARENT_SCOPE)
    return()
  endif()
  set(required "")
  if(NOT mode STREQUAL "AUTO")
    set(required REQUIRED)
  endif()
  set(missing "")
  foreach(package IN LISTS ARGN)
    find_package(${package} QUIET ${required})
    if(NOT ${package}_FOUND)
      list(APPEND missing ${package})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing " and " names)
    set(${result} FALSE PARENT_SCOPE)
    set(zumeko_left_out "${zumeko_left_out};${description} (${names} not found)" PARENT_SCOPE)
  else()
    set(${result} TRUE PARENT_SCOPE)
  endif()
endfunction()

function(zumeko_report_left_out)
  list(REMOVE_ITEM zumeko_left_out "")
  if(zumeko_left_out)
    list(JOIN zumeko_left_out ", " parts)
    message(STATUS "Left out: ${parts}")
  endif()
endfunction()
