# The project's own compiler settings, kept on its targets so that nothing reaches a parent
# project or a program that uses the installed package: ombrix_options is linked privately
# (and only in the build tree) into every library, program and test of this project by
# ombrix_apply_options at the end of the top-level CMakeLists.txt.

add_library(ombrix_options INTERFACE)
target_compile_features(ombrix_options INTERFACE cxx_std_20)
target_compile_options(ombrix_options INTERFACE
  -Wall -Wextra
  $<$<BOOL:${OMBRIX_WERROR}>:-Werror>
  # Pixel loops are written to be vectorised; -O3 turns 32-bit fills into wide stores. The
  # sanitizers' build is at -O1, as they advise. A test program's own code (the property
  # OMBRIX_TEST_CODE) is compiled for a quick build, two steps lower: its time is spent in the
  # code under test, and optimising its expanded assertions is most of the build.
  $<$<CONFIG:Release,RelWithDebInfo>:$<IF:$<BOOL:$<TARGET_PROPERTY:OMBRIX_TEST_CODE>>,$<IF:$<BOOL:${OMBRIX_SANITIZE}>,-O0,-O1>,$<IF:$<BOOL:${OMBRIX_SANITIZE}>,-O1,-O3>>>)
if(OMBRIX_SANITIZE)
  target_compile_options(ombrix_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(ombrix_options INTERFACE -fsanitize=address,undefined)
  # Tests that measure memory step aside.
  target_compile_definitions(ombrix_options INTERFACE OMBRIX_SANITIZED=1)
endif()

if(OMBRIX_THREAD_SANITIZER)
  if(OMBRIX_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer does not go with AddressSanitizer: choose one")
  endif()
  target_compile_options(ombrix_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(ombrix_options INTERFACE -fsanitize=thread)
  target_compile_definitions(ombrix_options INTERFACE OMBRIX_SANITIZED=1)
endif()

# ombrix_apply_options(DIR): every target built in DIR and below gets ombrix_options. Every
# library is position-independent, so that a shared library or a Python module can take it in,
# and keeps its symbols hidden, so that such a library exports only what it declares.
function(ombrix_apply_options dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:ombrix_options>)
      set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
    endif()
    if(type MATCHES "LIBRARY$" AND NOT type STREQUAL "INTERFACE_LIBRARY")
      set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON
        C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    ombrix_apply_options(${subdir})
  endforeach()
endfunction()
