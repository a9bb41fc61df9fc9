# kiv_add_resources(<target> <module-name> <list-file>)
# Compiles the resources that <list-file> names (format: KivResourceGen.cmake)
# into <target> as one table of the module <module-name> ("main": the main
# program, which FindResourceW(NULL, ...) searches). The numeric ids that the
# list names are #defined in "kivres/<module-name>.h", on the target's include
# path. The target must be a program or a shared library: a static library
# would let the linker drop the unreferenced table.

include(${CMAKE_CURRENT_LIST_DIR}/KivResourceGen.cmake)
set(KIV_RESOURCE_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/KivResourceGen.cmake)

function(kiv_add_resources target module list)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "INTERFACE_LIBRARY")
    message(FATAL_ERROR "kiv_add_resources: ${target} is a ${type}; add the resources to the program")
  endif()
  get_filename_component(list "${list}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  # A changed list changes what the build depends on: configure again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list}")
  kiv_read_resource_list("${list}" res)
  set(inputs "${list}" "${KIV_RESOURCE_GENERATOR}")
  if(res_COUNT GREATER 0)
    math(EXPR last "${res_COUNT} - 1")
    foreach(i RANGE ${last})
      if(NOT EXISTS "${res_${i}_PATH}")
        message(FATAL_ERROR "kiv_add_resources: ${list} names ${res_${i}_PATH}, which does not exist")
      endif()
      list(APPEND inputs "${res_${i}_PATH}")
    endforeach()
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/kivres_${target}_${module})
  set(cpp ${dir}/Resources.cpp)
  set(header ${dir}/kivres/${module}.h)
  add_custom_command(
    OUTPUT ${cpp} ${header}
    COMMAND ${CMAKE_COMMAND} -DLIST=${list} -DMODULE=${module} -DOUT_CPP=${cpp} -DOUT_H=${header}
            -P ${KIV_RESOURCE_GENERATOR}
    DEPENDS ${inputs}
    COMMENT "Resources of ${target} (module ${module})"
    VERBATIM)
  target_sources(${target} PRIVATE ${cpp} ${header})
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
