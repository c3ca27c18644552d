# Debian packages through CPack (cpack -G DEB in the build folder), one a component:
#   ombrix_<version>_amd64.deb          the programs, pictures, desktop entry, icons, man pages
#   libombrix1_<version>_amd64.deb      the C interface's shared library
#   ombrix-dev_<version>_amd64.deb      the static libraries, headers, CMake package, ombrix.pc
#   ombrix-sdl-dev_<version>_amd64.deb  the SDL2 screen for programs with a window
#   python3-ombrix_<version>_amd64.deb  the Python module
# The programs' and the shared library's dependencies come from dpkg-shlibdeps; the -dev
# packages' are the -dev packages of the libraries their targets link.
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
if(TARGET ombrix)
  list(APPEND CPACK_COMPONENTS_ALL lib)
endif()
if(TARGET vcl_sdl)
  list(APPEND CPACK_COMPONENTS_ALL sdl)
endif()
if(TARGET ombrix_python)
  list(APPEND CPACK_COMPONENTS_ALL python)
endif()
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

set(CPACK_DEBIAN_LIB_PACKAGE_NAME libombrix1)
set(CPACK_DEBIAN_LIB_FILE_NAME libombrix1_${PROJECT_VERSION}_amd64.deb)
set(CPACK_DEBIAN_LIB_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIB_PACKAGE_SHLIBDEPS ON)
# A shlibs file, so that programs built against the library depend on this package (only
# libombrix1 holds a library with a SONAME), and ldconfig run by its trigger rather than by
# maintainer scripts (which are there only so that CPack writes none of its own).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIB_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/libombrix1/triggers
  ${PROJECT_SOURCE_DIR}/packaging/libombrix1/postinst ${PROJECT_SOURCE_DIR}/packaging/libombrix1/postrm)
set(CPACK_DEBIAN_LIB_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_LIB_DESCRIPTION "animated picture transitions: the C library
libombrix renders the transitions of TOmbrix and more between two pictures
into a buffer of the caller's, at any frame or progress, with a player on
the caller's clock and CSS easing, effects of the caller's own, and the
desktop's reduced-motion preference: a C interface (ombrix.h) for programs
in any language and toolkit.")

# The reduced-motion reader (libombrix-motion.a) links libdbus-1 and xcb.
set(OMBRIX_DEV_DEPENDS "libfreetype-dev, libfontconfig-dev, libpng-dev, libgif-dev, \
libjpeg62-turbo-dev, libdbus-1-dev, libxcb1-dev")
if(TARGET ombrix)
  string(PREPEND OMBRIX_DEV_DEPENDS "libombrix1 (= ${PROJECT_VERSION}), ")
endif()
set(CPACK_DEBIAN_DEV_PACKAGE_NAME ombrix-dev)
set(CPACK_DEBIAN_DEV_FILE_NAME ombrix-dev_${PROJECT_VERSION}_amd64.deb)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${OMBRIX_DEV_DEPENDS}")
set(CPACK_DEBIAN_DEV_DESCRIPTION "animated picture transitions: libraries and headers
The C interface (ombrix.h, libombrix), and TOmbrix (animated transitions),
TKalvane (an elastic panel) and TGradientFill (a banded gradient) with the
platform they run on: one static library per layer, the headers under
include/ombrix, a CMake package (find_package(Ombrix)) and ombrix.pc. The
SDL2 screen for programs with a window is in ombrix-sdl-dev.")

set(CPACK_DEBIAN_SDL_PACKAGE_NAME ombrix-sdl-dev)
set(CPACK_DEBIAN_SDL_FILE_NAME ombrix-sdl-dev_${PROJECT_VERSION}_amd64.deb)
set(CPACK_DEBIAN_SDL_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_SDL_PACKAGE_DEPENDS
  "ombrix-dev (= ${PROJECT_VERSION}), libsdl2-dev, libwayland-dev")
set(CPACK_DEBIAN_SDL_DESCRIPTION "animated picture transitions: the SDL2 screen
The Ombrix platform's screen for programs with a real window, through SDL2
on X11 and Wayland: its static library, headers, CMake targets
(Ombrix::sdl) and ombrix-sdl.pc.")

# The module's own dependencies, written out: dpkg-shlibdeps would look for libombrix1's
# shlibs among installed packages.
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-ombrix)
set(CPACK_DEBIAN_PYTHON_FILE_NAME python3-ombrix_${PROJECT_VERSION}_amd64.deb)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
  "libombrix1 (= ${PROJECT_VERSION}), libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1 (>= 3.0), python3 (>= ${OMBRIX_PYTHON_VERSION}), python3 (<< ${OMBRIX_PYTHON_NEXT_VERSION}), python3-numpy")
set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS "python3-pil")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION "animated picture transitions: the Python module
The module ombrix renders the transitions of libombrix between two pictures
given as numpy arrays or Pillow images, at any frame or progress, with a
player, CSS easing, effects given as a function of numpy, and the
desktop's reduced-motion preference.")

include(CPack)
