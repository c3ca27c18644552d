# What `cmake --install` puts where, in two components:
#   runtime  the programs, their pictures, the desktop entry, the icons and the man pages
#   dev      the libraries, the headers under include/ombrix, the CMake package and the
#            pkg-config files
include(CMakePackageConfigHelpers)

set(OMBRIX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Ombrix)
set(OMBRIX_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/ombrix)

# The libraries and their headers.
get_property(OMBRIX_LIBRARIES GLOBAL PROPERTY OMBRIX_LIBRARIES)
install(TARGETS ${OMBRIX_LIBRARIES} EXPORT OmbrixTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
foreach(dir pixels transitions vcl/core vcl/graphics vcl/screen vcl/app vcl/controls
            vcl/forms vcl/descriptions vcl/writers effects elastic gradient motion)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${OMBRIX_INCLUDE_DIR}/${dir}
    COMPONENT dev FILES_MATCHING PATTERN "*.h")
endforeach()

install(EXPORT OmbrixTargets NAMESPACE Ombrix:: DESTINATION ${OMBRIX_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/packaging/OmbrixConfig.cmake.in
  ${PROJECT_BINARY_DIR}/packaging/OmbrixConfig.cmake INSTALL_DESTINATION ${OMBRIX_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/packaging/OmbrixConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/packaging/OmbrixConfig.cmake
              ${PROJECT_BINARY_DIR}/packaging/OmbrixConfigVersion.cmake
  DESTINATION ${OMBRIX_CMAKE_DIR} COMPONENT dev)

# pkg-config files that find their prefix from where they lie, so that any prefix works.
file(RELATIVE_PATH OMBRIX_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
foreach(pc ombrix ombrix-sdl)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${pc}.pc.in
    ${PROJECT_BINARY_DIR}/packaging/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${pc}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endforeach()

# Each package's changelog, as Debian keeps it.
install(CODE "
  set(PROJECT_VERSION ${PROJECT_VERSION})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
    ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
  execute_process(COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/packaging/changelog
    COMMAND_ERROR_IS_FATAL ANY)
  " COMPONENT dev)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ombrix-dev COMPONENT dev)

# The programs and what a desktop needs of them.
if(TARGET ombrix-demo AND TARGET ombrix-record)
  install(TARGETS ombrix-demo ombrix-record RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT runtime)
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
    configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
      ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
    foreach(page ombrix-demo.1 ombrix-record.1 changelog)
      execute_process(COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/packaging/\${page}
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    " COMPONENT runtime)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ombrix COMPONENT runtime)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/ombrix-demo.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT runtime)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/ombrix-demo.1.gz
                ${PROJECT_BINARY_DIR}/packaging/ombrix-record.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
endif()
