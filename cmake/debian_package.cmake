# `cpack -G DEB` in the build folder makes xferview_<version>-1_<arch>.deb
# of what cmake/install.cmake installs, under /usr. Its dependencies are
# computed from the binaries by dpkg-shlibdeps (Debian package dpkg-dev).
set(CPACK_PACKAGE_NAME xferview)
set(CPACK_PACKAGE_VENDOR "the xferview developers")
set(CPACK_PACKAGE_CONTACT "xferview developers <xferview@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bulletin of a BBS's mail exchange, and a report to its sysop")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Under the summary line, the extended description; CPack indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
xferview is run after a bulletin board system has exchanged mail with its
network hub. It reads the activity log of the board's mail program (nine
kinds of log are known, hpt, CrashMail II and SBBSecho among them), adds
up today's exported and imported messages,
and writes the bulletin that callers see, in CP437 text and in colour, in
one of eight styles. It posts a private report to the sysop through the
board's UTI programs; stand-ins of these, over a message base of plain
files, come with the package in /usr/libexec/xferview.]])

# Debian keeps a package's own changelog and its copyright beside the
# documentation.
install(FILES LICENSE DESTINATION ${XFERVIEW_DOC_DIR} RENAME copyright)
if(XFERVIEW_GZIP)
  xferview_compressed(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
  add_custom_target(xferview_debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
  install(FILES ${PROJECT_BINARY_DIR}/changelog.Debian.gz DESTINATION ${XFERVIEW_DOC_DIR})
endif()
# The package is not Debian's own, so its first version closes no bug there.
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME xferview)

# xferview knows the folder that it is installed into (started from there it
# keeps its files in the current directory), so the package is made only from
# a build configured for /usr, where the package puts it.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_XFERVIEW_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_config.cmake)

include(CPack)
