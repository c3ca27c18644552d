# ombrix_embed_resources(target NAME FILE [NAME FILE ...])
#
# Stores each FILE in the program under the resource NAME, where vcl::FindResource(NAME)
# finds it (vcl/descriptions/Resources.h). The bytes go into a generated source that registers them
# from a static initialiser. For an executable the source is compiled into it; for a static
# library it becomes an object library whose objects are linked straight into every program
# that links the library, so the linker cannot drop the registration.

set(_OMBRIX_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResourcesScript.cmake)

function(ombrix_embed_resources target)
  set(args ${ARGN})
  list(LENGTH args count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "ombrix_embed_resources(${target} ...): give NAME FILE pairs")
  endif()
  set(names "")
  set(files "")
  while(args)
    list(POP_FRONT args name file)
    if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
      message(FATAL_ERROR "ombrix_embed_resources: '${name}' is not a resource name")
    endif()
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND names ${name})
    list(APPEND files ${file})
  endwhile()

  # One generated source per call, so that a target may embed in several calls.
  get_property(serial GLOBAL PROPERTY OMBRIX_EMBED_SERIAL)
  if(NOT serial)
    set(serial 0)
  endif()
  math(EXPR serial "${serial} + 1")
  set_property(GLOBAL PROPERTY OMBRIX_EMBED_SERIAL ${serial})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources_${serial}.cpp)

  # Lists travel to the script joined with '|', since ';' would split the arguments.
  string(REPLACE ";" "|" joined_names "${names}")
  string(REPLACE ";" "|" joined_files "${files}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DNAMES=${joined_names} -DFILES=${joined_files}
            -P ${_OMBRIX_EMBED_SCRIPT}
    DEPENDS ${files} ${_OMBRIX_EMBED_SCRIPT}
    COMMENT "Embedding resources ${names} in ${target}"
    VERBATIM)

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" OR type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
    target_sources(${target} PRIVATE ${output})
    target_link_libraries(${target} PRIVATE vcl_descriptions)
  else()
    set(objects ${target}_resources_${serial})
    add_library(${objects} OBJECT ${output})
    target_link_libraries(${objects} PRIVATE vcl_descriptions)
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${objects}>)
  endif()
endfunction()
