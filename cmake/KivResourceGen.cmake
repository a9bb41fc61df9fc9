# Turns a resource list into a C++ source that registers the resources as one
# table of a module at static initialisation (platform/res/ResourceTable.h),
# and a header with the numeric ids that the list names.
#
# Included, it defines kiv_read_resource_list(); run with
#   cmake -DLIST=<list> -DMODULE=<name> -DOUT_CPP=<file> -DOUT_H=<file> -P KivResourceGen.cmake
# it writes the two files.
#
# A list line is one resource, fields separated by blanks (a path with blanks
# goes in double quotes); '#' starts a comment:
#   <SYMBOL> <number> <type> <path>   numeric id, also #defined in the header
#   <number> <type> <path>            numeric id
#   <NAME> <type> <path>              named resource
# The type is a number, a standard type keyword (BITMAP, RCDATA, HTML ...) or
# the name of a custom type (PNG). Paths are relative to the list's folder.
# A BITMAP resource holds a DIB without its file header, so a file that
# begins with one loses it.

set(KIV_RESOURCE_TYPE_KEYWORDS
    CURSOR=1 BITMAP=2 ICON=3 MENU=4 DIALOG=5 STRING=6 FONTDIR=7 FONT=8 ACCELERATOR=9 RCDATA=10
    MESSAGETABLE=11 GROUP_CURSOR=12 GROUP_ICON=14 VERSION=16 DLGINCLUDE=17 PLUGPLAY=19 VXD=20
    ANICURSOR=21 ANIICON=22 HTML=23 MANIFEST=24)

# Sets <prefix>_COUNT and, for each index i, <prefix>_<i>_SYMBOL (may be
# empty), _NAME (a number or a text), _TYPE (a number or a text) and _PATH
# (absolute).
function(kiv_read_resource_list list prefix)
  get_filename_component(base "${list}" DIRECTORY)
  file(STRINGS "${list}" lines)
  set(count 0)
  set(lineno 0)
  foreach(line IN LISTS lines)
    math(EXPR lineno "${lineno} + 1")
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(LENGTH fields n)
    set(symbol "")
    if(n EQUAL 4)
      list(POP_FRONT fields symbol)
      if(NOT symbol MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
        message(FATAL_ERROR "${list}:${lineno}: '${symbol}' is not a symbol")
      endif()
    elseif(NOT n EQUAL 3)
      message(FATAL_ERROR "${list}:${lineno}: expected [SYMBOL] <id-or-name> <type> <path>")
    endif()
    list(GET fields 0 name)
    list(GET fields 1 type)
    list(GET fields 2 path)
    if(symbol AND NOT name MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${list}:${lineno}: '${symbol}' needs a numeric id")
    endif()
    foreach(id IN ITEMS name type)
      if(${id} MATCHES "^[0-9]+$")
        if(${id} LESS 1 OR ${id} GREATER 65535)
          message(FATAL_ERROR "${list}:${lineno}: ${${id}} is outside 1..65535")
        endif()
      elseif(NOT ${id} MATCHES "^[A-Za-z_][A-Za-z0-9_.-]*$")
        message(FATAL_ERROR "${list}:${lineno}: '${${id}}' is not a resource ${id}")
      endif()
    endforeach()
    string(TOUPPER "${type}" upper)
    foreach(pair IN LISTS KIV_RESOURCE_TYPE_KEYWORDS)
      if(pair MATCHES "^${upper}=([0-9]+)$")
        set(type ${CMAKE_MATCH_1})
      endif()
    endforeach()
    get_filename_component(path "${path}" ABSOLUTE BASE_DIR "${base}")
    foreach(field IN ITEMS SYMBOL NAME TYPE PATH)
      string(TOLOWER ${field} var)
      set(${prefix}_${count}_${field} "${${var}}" PARENT_SCOPE)
    endforeach()
    math(EXPR count "${count} + 1")
  endforeach()
  set(${prefix}_COUNT ${count} PARENT_SCOPE)
endfunction()

function(kiv_resource_id_expression value out)
  if(value MATCHES "^[0-9]+$")
    set(${out} "MAKEINTRESOURCEW(${value})" PARENT_SCOPE)
  else()
    set(${out} "u\"${value}\"" PARENT_SCOPE)
  endif()
endfunction()

function(kiv_write_resource_sources list module out_cpp out_h)
  kiv_read_resource_list("${list}" res)
  set(data "")
  set(entries "")
  set(defines "")
  if(res_COUNT GREATER 0)
    math(EXPR last "${res_COUNT} - 1")
    foreach(i RANGE ${last})
      file(READ "${res_${i}_PATH}" hex HEX)
      if(res_${i}_TYPE STREQUAL "2" AND hex MATCHES "^424d" AND NOT hex STREQUAL "")
        string(LENGTH "${hex}" len)
        if(len GREATER_EQUAL 28)
          string(SUBSTRING "${hex}" 28 -1 hex)
        endif()
      endif()
      kiv_resource_id_expression(${res_${i}_TYPE} type)
      kiv_resource_id_expression(${res_${i}_NAME} name)
      if(hex STREQUAL "")
        string(APPEND entries "    {${type}, ${name}, nullptr, 0},\n")
      else()
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
        string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
        string(APPEND data "alignas(8) const BYTE kData${i}[] = {\n${bytes}\n};\n")
        string(APPEND entries "    {${type}, ${name}, kData${i}, sizeof kData${i}},\n")
      endif()
      if(res_${i}_SYMBOL)
        string(APPEND defines "#define ${res_${i}_SYMBOL} ${res_${i}_NAME}\n")
      endif()
    endforeach()
  endif()
  set(header "// Generated from ${list}; do not edit.\n")
  set(cpp "${header}#include <iterator>\n\n#include \"platform/res/ResourceTable.h\"\n\nnamespace {\n\n${data}\n")
  if(entries STREQUAL "")
    string(APPEND cpp "[[maybe_unused]] const bool kRegistered = kiv::platform::RegisterResourceTable(u\"${module}\", nullptr, 0);\n")
  else()
    string(APPEND cpp "const kiv::platform::SResourceEntry kEntries[] = {\n${entries}};\n\n")
    string(APPEND cpp "[[maybe_unused]] const bool kRegistered =\n    kiv::platform::RegisterResourceTable(u\"${module}\", kEntries, std::size(kEntries));\n")
  endif()
  string(APPEND cpp "\n}  // namespace\n")
  file(WRITE "${out_cpp}" "${cpp}")
  file(WRITE "${out_h}" "#pragma once\n${header}\n${defines}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED LIST)
  kiv_write_resource_sources("${LIST}" "${MODULE}" "${OUT_CPP}" "${OUT_H}")
endif()
