# What `cmake --install` puts where, in components:
#   runtime  the programs, their pictures, the desktop entry, the icons and the man pages
#   lib      the shared library of the C interface, libombrix.so.1
#   dev      the static libraries (the SDL2 screen's aside), the headers under include/ombrix,
#            the C interface's header (include/ombrix/ombrix.h) and link, the CMake package and
#            ombrix.pc
#   sdl      the SDL2 screen: its static library, headers, CMake targets and ombrix-sdl.pc,
#            apart so that a user of the engine or the C interface needs no SDL2 or Wayland
#            headers
#   python   the Python module, under lib/python3/dist-packages
include(CMakePackageConfigHelpers)

set(OMBRIX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Ombrix)
set(OMBRIX_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/ombrix)

# The libraries and their headers; the SDL2 screen's in a CMake file of its own, read by
# OmbrixConfig.cmake where it is installed.
get_property(OMBRIX_LIBRARIES GLOBAL PROPERTY OMBRIX_LIBRARIES)
list(REMOVE_ITEM OMBRIX_LIBRARIES vcl_sdl)
install(TARGETS ${OMBRIX_LIBRARIES} EXPORT OmbrixTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT lib NAMELINK_COMPONENT dev
  PUBLIC_HEADER DESTINATION ${OMBRIX_INCLUDE_DIR} COMPONENT dev)
foreach(dir pixels transitions vcl/core vcl/graphics vcl/screen vcl/app vcl/controls
            vcl/forms vcl/descriptions vcl/writers effects elastic gradient motion)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${OMBRIX_INCLUDE_DIR}/${dir}
    COMPONENT dev FILES_MATCHING PATTERN "*.h" PATTERN "Sdl*.h" EXCLUDE)
endforeach()
install(EXPORT OmbrixTargets NAMESPACE Ombrix:: DESTINATION ${OMBRIX_CMAKE_DIR} COMPONENT dev)

if(TARGET vcl_sdl)
  install(TARGETS vcl_sdl EXPORT OmbrixSdlTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT sdl)
  # Of the driver only its screen and its windows are public; its parts (X11, Wayland,
  # waiting) stay inside.
  install(FILES ${PROJECT_SOURCE_DIR}/vcl/sdl/SdlScreen.h ${PROJECT_SOURCE_DIR}/vcl/sdl/SdlWindow.h
    DESTINATION ${OMBRIX_INCLUDE_DIR}/vcl/sdl COMPONENT sdl)
  install(EXPORT OmbrixSdlTargets NAMESPACE Ombrix:: DESTINATION ${OMBRIX_CMAKE_DIR}
    COMPONENT sdl)
endif()

configure_package_config_file(${PROJECT_SOURCE_DIR}/packaging/OmbrixConfig.cmake.in
  ${PROJECT_BINARY_DIR}/packaging/OmbrixConfig.cmake INSTALL_DESTINATION ${OMBRIX_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/packaging/OmbrixConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/packaging/OmbrixConfig.cmake
              ${PROJECT_BINARY_DIR}/packaging/OmbrixConfigVersion.cmake
  DESTINATION ${OMBRIX_CMAKE_DIR} COMPONENT dev)

# pkg-config files that find their prefix from where they lie, so that any prefix works.
file(RELATIVE_PATH OMBRIX_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
# ombrix.pc names every library, each before those it needs; a library not in this order is
# one of the lowest and goes last.
set(OMBRIX_PC_ORDER ombrix effects_registration elastic_registration gradient_registration
  effects elastic gradient vcl_descriptions vcl_forms vcl_controls vcl_app vcl_screen
  vcl_writers vcl_graphics transitions vcl_core)
set(OMBRIX_PC_LIBS "")
set(OMBRIX_PC_REST ${OMBRIX_LIBRARIES})
foreach(lib ${OMBRIX_PC_ORDER} ${OMBRIX_LIBRARIES})
  if(TARGET ${lib} AND lib IN_LIST OMBRIX_PC_REST)
    get_target_property(type ${lib} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(name ${lib} OUTPUT_NAME)
      if(NOT name)
        set(name ${lib})
      endif()
      string(APPEND OMBRIX_PC_LIBS " -l${name}")
    endif()
    list(REMOVE_ITEM OMBRIX_PC_REST ${lib})
  endif()
endforeach()
string(STRIP "${OMBRIX_PC_LIBS}" OMBRIX_PC_LIBS)
foreach(pc ombrix ombrix-sdl)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${pc}.pc.in
    ${PROJECT_BINARY_DIR}/packaging/${pc}.pc @ONLY)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/packaging/ombrix.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
if(TARGET vcl_sdl)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/ombrix-sdl.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT sdl)
endif()

# ombrix_package_changelog(COMPONENT PACKAGE): PACKAGE's changelog, as Debian keeps it, made
# when the component is installed (each package's install runs on its own).
function(ombrix_package_changelog component package)
  install(CODE "
    set(PROJECT_VERSION ${PROJECT_VERSION})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
      ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
    execute_process(COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/packaging/changelog
      COMMAND_ERROR_IS_FATAL ANY)
    " COMPONENT ${component})
  install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endfunction()
# ombrix_package_copyright(COMPONENT PACKAGE): the licence (LICENSE) as PACKAGE's copyright
# file, as Debian keeps it.
function(ombrix_package_copyright component package)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endfunction()
ombrix_package_changelog(dev ombrix-dev)
ombrix_package_copyright(dev ombrix-dev)
if(TARGET ombrix)
  ombrix_package_changelog(lib libombrix1)
  ombrix_package_copyright(lib libombrix1)
endif()
if(TARGET ombrix_python)
  ombrix_package_changelog(python python3-ombrix)
  ombrix_package_copyright(python python3-ombrix)
endif()
if(TARGET vcl_sdl)
  ombrix_package_changelog(sdl ombrix-sdl-dev)
  ombrix_package_copyright(sdl ombrix-sdl-dev)
endif()

# The programs and what a desktop needs of them.
if(TARGET ombrix-demo AND TARGET ombrix-record)
  install(TARGETS ombrix-demo ombrix-record RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT runtime)
  ombrix_package_copyright(runtime ombrix)
  install(FILES ${OMBRIX_ASSET_DIR}/earth.bmp ${OMBRIX_ASSET_DIR}/skyline.bmp
    DESTINATION ${CMAKE_INSTALL_DATADIR}/ombrix COMPONENT runtime)
  install(DIRECTORY ${OMBRIX_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
    COMPONENT runtime)
  # The desktop entry starts the demo in the pictures' folder, where it finds them by their
  # bare names; it and the man pages name that folder under the prefix of the install itself.
  install(CODE "
    set(OMBRIX_PICTURE_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/ombrix\")
    set(PROJECT_VERSION ${PROJECT_VERSION})
    foreach(file ombrix-demo.desktop ombrix-demo.1 ombrix-record.1)
      configure_file(${PROJECT_SOURCE_DIR}/packaging/\${file}.in
        ${PROJECT_BINARY_DIR}/packaging/\${file} @ONLY)
    endforeach()
    foreach(page ombrix-demo.1 ombrix-record.1)
      execute_process(COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/packaging/\${page}
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    " COMPONENT runtime)
  ombrix_package_changelog(runtime ombrix)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/ombrix-demo.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT runtime)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/ombrix-demo.1.gz
                ${PROJECT_BINARY_DIR}/packaging/ombrix-record.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
endif()
