# What `cmake --install` puts where, under the install prefix:
#   bin/xferview                          the program
#   share/man/man1/xferview.1.gz          its manual page
#   share/doc/xferview/                   README.md, UTI.md (the UTI contract),
#                                         BOARDS.md (the sample boards),
#                                         LICENSE, changelog.gz (CHANGELOG.md),
#                                         docs/ (the README's pictures and
#                                         pages), examples/ (the crontab, the
#                                         exchanges of hpt and crashmail,
#                                         the templates)
#   share/xferview/boards/                the nine sample boards
#   libexec/xferview/                     the stand-in UTI programs and
#                                         make-board.sh, which makes a
#                                         sample board to try them on
include(GNUInstallDirs)

install(TARGETS xferview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS uti_utihigh uti_utiimprt RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/xferview)

# Manual pages and changelogs are installed compressed, as Debian has them;
# gzip -n leaves the file's name and time out, so the bytes stay the same
# from build to build.
find_program(XFERVIEW_GZIP gzip)
function(xferview_compressed source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${XFERVIEW_GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
endfunction()

set(XFERVIEW_MAN_PAGE ${PROJECT_SOURCE_DIR}/man/xferview.1)
if(XFERVIEW_GZIP)
  xferview_compressed(${XFERVIEW_MAN_PAGE} ${PROJECT_BINARY_DIR}/xferview.1.gz)
  add_custom_target(xferview_man_page ALL DEPENDS ${PROJECT_BINARY_DIR}/xferview.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/xferview.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${XFERVIEW_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(XFERVIEW_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/xferview)
install(FILES README.md LICENSE DESTINATION ${XFERVIEW_DOC_DIR})
if(XFERVIEW_GZIP)
  xferview_compressed(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_BINARY_DIR}/changelog.gz)
  add_custom_target(xferview_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${XFERVIEW_DOC_DIR})
else()
  install(FILES CHANGELOG.md DESTINATION ${XFERVIEW_DOC_DIR})
endif()
install(FILES uti/README.md DESTINATION ${XFERVIEW_DOC_DIR} RENAME UTI.md)
# The sample boards are data that make-board.sh reads, not documentation
# (which a system may leave out), so they lie in share/xferview/. The
# script finds them from its own folder: ../../share/xferview/boards.
set(XFERVIEW_BOARDS_DIR ${CMAKE_INSTALL_DATADIR}/xferview/boards)
install(FILES demo/README.md DESTINATION ${XFERVIEW_DOC_DIR} RENAME BOARDS.md)
foreach(type IN ITEMS PC T R P G I S H C)
  install(FILES demo/${type}/BOARD.CFG demo/${type}/MAIL.TEMPLATE DESTINATION ${XFERVIEW_BOARDS_DIR}/${type})
endforeach()
install(FILES demo/templates/LIGHTHOUSE.ANS demo/templates/TIDES.ANS demo/templates/LEDGER.ANS
  DESTINATION ${XFERVIEW_BOARDS_DIR}/templates)
install(PROGRAMS scripts/make-board.sh DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/xferview)

# The pictures and web pages that the README shows, where its links find them.
install(DIRECTORY docs/pictures docs/web-page DESTINATION ${XFERVIEW_DOC_DIR}/docs)
# Examples: the crontab line of this install (its folders on cron's PATH),
# the exchanges of a node on hpt and on crashmail with xferview as their
# last step, and the templates.
set(XFERVIEW_CRON_PATH ${CMAKE_INSTALL_FULL_LIBEXECDIR}/xferview)
foreach(folder IN ITEMS ${CMAKE_INSTALL_FULL_BINDIR} /usr/bin /bin)
  if(NOT ":${XFERVIEW_CRON_PATH}:" MATCHES ":${folder}:")
    string(APPEND XFERVIEW_CRON_PATH ":${folder}")
  endif()
endforeach()
configure_file(packaging/examples/crontab.in ${PROJECT_BINARY_DIR}/examples/crontab @ONLY)
set(XFERVIEW_EXAMPLES_DIR ${XFERVIEW_DOC_DIR}/examples)
install(FILES ${PROJECT_BINARY_DIR}/examples/crontab packaging/examples/exchange-hpt.sh
  packaging/examples/exchange-crashmail.sh DESTINATION ${XFERVIEW_EXAMPLES_DIR})
install(FILES demo/templates/LIGHTHOUSE.ANS demo/templates/TIDES.ANS demo/templates/LEDGER.ANS
  DESTINATION ${XFERVIEW_EXAMPLES_DIR}/templates)
file(RELATIVE_PATH XFERVIEW_BOARDS_FROM_SCRIPT /${CMAKE_INSTALL_LIBEXECDIR}/xferview /${XFERVIEW_BOARDS_DIR})
if(NOT XFERVIEW_BOARDS_FROM_SCRIPT STREQUAL "../../share/xferview/boards")
  message(FATAL_ERROR "make-board.sh looks for the sample boards in ../../share/xferview/boards, "
                      "not in ${XFERVIEW_BOARDS_FROM_SCRIPT}: keep CMAKE_INSTALL_LIBEXECDIR and CMAKE_INSTALL_DATADIR one folder deep")
endif()
