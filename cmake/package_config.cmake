# Read by cpack before it makes a package. xferview knows the folder that it
# is installed into (started from there it keeps its files in the current
# directory), so a Debian package, which puts it in /usr/bin, is made only of
# a build configured for /usr. Any other is refused here, before cpack
# installs anything, so that the reason is the last word of the run.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_XFERVIEW_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR
    "The Debian package puts xferview in /usr/bin, and this build is configured for "
    "${CPACK_XFERVIEW_INSTALL_PREFIX}: configure a build folder of its own for the package:\n"
    "  cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DXFERVIEW_TESTS=OFF\n"
    "  cmake --build build-package\n"
    "  cd build-package && cpack -G DEB")
endif()
