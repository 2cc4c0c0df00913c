# `cpack -G ZIP` in a Windows build folder makes xferview-<version>-windows.zip
# of what cmake/install.cmake installs, its programs stripped of their
# symbols: what is copied to a board.
set(CPACK_PACKAGE_NAME xferview)
set(CPACK_PACKAGE_VENDOR "the xferview developers")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME xferview-${PROJECT_VERSION}-windows)
set(CPACK_STRIP_FILES ON)
include(CPack)
