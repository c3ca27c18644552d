# Debian packages through CPack (cpack -G DEB in the build folder):
#   ombrix_<version>_amd64.deb      the programs, pictures, desktop entry, icons, man pages
#   ombrix-dev_<version>_amd64.deb  the libraries, headers, CMake package and pkg-config files
# The programs' dependencies come from dpkg-shlibdeps; the -dev package's are the -dev
# packages of the libraries its targets link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ombrix)
set(CPACK_PACKAGE_VENDOR "Ombrix")
set(CPACK_PACKAGE_CONTACT "Ombrix maintainers <maintainers@users.noreply.c-seed-bd403b52.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install runs with DESTDIR, so that CMAKE_INSTALL_PREFIX is /usr while it runs and the
# desktop entry names /usr/share/ombrix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME ombrix_${PROJECT_VERSION}_amd64)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ombrix)
set(CPACK_DEBIAN_RUNTIME_FILE_NAME ombrix_${PROJECT_VERSION}_amd64.deb)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# The forms draw their text with fontconfig's match for the platform's font names (Roboto for
# "System").
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-roboto-unhinted, fonts-liberation2 | fonts-dejavu-core")
# On Wayland desktops without server-side decorations (GNOME, weston) SDL draws the title bar
# through a libdecor plugin; without one the window can be neither moved nor closed by mouse.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "libdecor-0-plugin-1-cairo")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "animated picture transitions: the demonstration programs
ombrix-demo plays a script of 22 animated transitions of the TOmbrix
component over two pictures in a window, beside an elastic panel and a
gradient background. ombrix-record plays the same forms without a display
and records them as PNG frames or an animated GIF.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME ombrix-dev)
set(CPACK_DEBIAN_DEV_FILE_NAME ombrix-dev_${PROJECT_VERSION}_amd64.deb)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
  "libfreetype-dev, libfontconfig-dev, libpng-dev, libgif-dev, libjpeg62-turbo-dev, libsdl2-dev, libwayland-dev")
set(CPACK_DEBIAN_DEV_DESCRIPTION "animated picture transitions: static libraries and headers
TOmbrix (animated transitions), TKalvane (an elastic panel) and
TGradientFill (a banded gradient) with the platform they run on: one static
library per layer, the headers under include/ombrix, a CMake package
(find_package(Ombrix)) and pkg-config files.")

include(CPack)
