# Installing the programs as a Debian system keeps them, and making their
# .deb package: cmake --install build --prefix P, and cpack -G DEB in build.
include(GNUInstallDirs)

install(TARGETS special-events tlx-product RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The companion program, where a package keeps the programs it runs itself.
install(TARGETS special-events-helper RUNTIME DESTINATION ${SE_COMPANION_DIR})

# A stripped install (cmake --install --strip, and the package) also drops
# the compiler's .comment and .note sections from the programs, as Debian's
# own packages do; a plain strip keeps them.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ${CMAKE_INSTALL_BINDIR}/special-events ${CMAKE_INSTALL_BINDIR}/tlx-product
                    ${SE_COMPANION_DIR}/special-events-helper)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

# The programs resolve all their library symbols when they start, so the
# table of them can be made read-only (with the linker's RELRO, on by
# default).
foreach(program special-events special-events-helper tlx-product)
  target_link_options(${program} PRIVATE LINKER:-z,now)
endforeach()

# The manual pages carry the project's version; they are installed
# compressed, as man finds them and as Debian keeps them. The uncompressed
# pages stay in build/man for a look with man -l.
find_program(SE_GZIP gzip REQUIRED)
# Each page's source in man/ and the page it becomes.
set(SE_MAN_PAGE_SOURCES event-manager.1.in=special-events.1 tlx-product.1.in=tlx-product.1)
set(SE_MAN_PAGES)
set(SE_COMPRESSED_MAN_PAGES)
foreach(pair ${SE_MAN_PAGE_SOURCES})
  string(REPLACE "=" ";" parts ${pair})
  list(GET parts 0 source)
  list(GET parts 1 page)
  list(APPEND SE_MAN_PAGES ${page})
  configure_file(${CMAKE_SOURCE_DIR}/man/${source} ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  set(compressed ${CMAKE_BINARY_DIR}/man/compressed/${page}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/man/${page} ${CMAKE_BINARY_DIR}/man/compressed/${page}
    COMMAND ${SE_GZIP} -9 -n -f ${CMAKE_BINARY_DIR}/man/compressed/${page}
    DEPENDS ${CMAKE_BINARY_DIR}/man/${page}
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
  list(APPEND SE_COMPRESSED_MAN_PAGES ${compressed})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${SE_COMPRESSED_MAN_PAGES})
install(FILES ${SE_COMPRESSED_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package is named special-events, so its documents go under that name
# (not the CMake project's name, which GNUInstallDirs would take).
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/special-events)

# Who makes the package: its Maintainer field, the signature of the Debian
# changelog and the contact in the copyright file. The address is a
# placeholder in a domain that cannot exist; whoever ships the package sets
# their own.
set(SE_PACKAGE_MAINTAINER "Special Events maintainers <maintainers@special-events.invalid>"
    CACHE STRING "Maintainer of the .deb package: Name <address>")

# The date of the release of the project's version, in the form of a Debian
# changelog (date -R); it changes with the version.
set(SE_RELEASE_DATE "Tue, 05 Jan 2027 12:00:00 +0000")

# The copyright file, in the machine-readable form Debian reads: its
# copyright line and its licence text come from LICENSE, indented as the
# form wants, an empty line written as " .".
file(READ ${CMAKE_SOURCE_DIR}/LICENSE SE_LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
if(NOT SE_LICENSE MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDER\" followed by the licence text")
endif()
set(SE_COPYRIGHT "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" SE_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" SE_LICENSE_TEXT "${SE_LICENSE_TEXT}")
string(REPLACE "\n" "\n " SE_LICENSE_TEXT " ${SE_LICENSE_TEXT}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)

# The Debian changelog of the package, named changelog.gz as a package whose
# version has no Debian revision keeps it; it carries the project's version,
# and points to CHANGELOG.md for what changed.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
set(SE_DEBIAN_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/compressed/changelog.gz)
add_custom_command(
  OUTPUT ${SE_DEBIAN_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/compressed/changelog
  COMMAND ${SE_GZIP} -9 -n -f ${CMAKE_BINARY_DIR}/packaging/compressed/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${SE_DEBIAN_CHANGELOG})
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright ${SE_DEBIAN_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/special-events)

# The .deb: its run-time dependencies are read from the shared libraries the
# programs link (dpkg-shlibdeps); the print spooler's client is only
# recommended, as the form works without it and only printing needs lp.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME special-events)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Special Event manager of a personal training-log product")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "A full-screen 80 x 25 keyboard form on which a runner, walker or cycler"
    "keeps up to 50 special events (organised runs, walks and rides): name,"
    "date, distance, goal and actual time or pace, notes. It works out the"
    "paces and the percent of goal when an event is saved, lists the future"
    "or all events in date order, prints an event or the list through the"
    "print spooler, and shows help pages. From the command line it exports"
    "the events to a calendar or a spreadsheet, syncs them with a CalDAV"
    "calendar, adds a race series' calendar, and fills actual times from the"
    "activity files of a watch or an app. The tool tlx-product makes a"
    "product directory to run it in.")
set(CPACK_PACKAGE_CONTACT "${SE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups-client)
include(CPack)
