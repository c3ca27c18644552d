# ombrix_headers(target DIR)
#
# Gives target a public include root that holds DIR's headers and no others, under their
# path from the source root (vcl/core/Types.h, effects/Ombrix.h): a symbolic link in the build
# tree. A target therefore sees its own headers and those of what it links, and an include of
# a layer above it, or of a layer it does not link, does not compile. Installed, every root is
# the one include prefix include/ombrix.

function(ombrix_headers target dir)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${dir})
  get_filename_component(parent ${root}/${dir} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${root}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ombrix>)
endfunction()
