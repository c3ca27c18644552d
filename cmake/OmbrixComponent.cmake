# ombrix_component(NAME REGISTRATION FILE [LINKS LIBRARY...])
#
# One of the visual components, built from the .cpp files of its folder: the library NAME
# (ombrix-NAME), on the platform up to its forms and LINKS, with its headers under NAME/, and
# FILE, its registration with the form-description class registry, as a library of its own
# (NAME_registration), for programs that read forms.

function(ombrix_component name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "REGISTRATION" "LINKS")
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(REMOVE_ITEM sources ${dir}/${ARG_REGISTRATION})
  add_library(${name} STATIC ${sources})
  add_library(Ombrix::${name} ALIAS ${name})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ombrix-${name})
  ombrix_headers(${name} ${name})
  target_link_libraries(${name} PUBLIC vcl_forms ${ARG_LINKS})

  set(registration ${name}_registration)
  add_library(${registration} STATIC ${ARG_REGISTRATION})
  add_library(Ombrix::${registration} ALIAS ${registration})
  set_target_properties(${registration} PROPERTIES OUTPUT_NAME ombrix-${name}-registration)
  target_link_libraries(${registration} PUBLIC ${name} vcl_descriptions)
  set_property(GLOBAL APPEND PROPERTY OMBRIX_LIBRARIES ${name} ${registration})
endfunction()
