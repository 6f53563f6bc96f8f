# Installing the programs as a Debian system keeps them, and making their
# .deb package: cmake --install build --prefix P, and cpack -G DEB in build.
include(GNUInstallDirs)

install(TARGETS special-events tlx-product RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual pages carry the project's version; they are installed
# compressed, as man finds them and as Debian keeps them. The uncompressed
# pages stay in build/man for a look with man -l.
find_program(SE_GZIP gzip REQUIRED)
set(SE_MAN_PAGES special-events.1 tlx-product.1)
set(SE_COMPRESSED_MAN_PAGES)
foreach(page ${SE_MAN_PAGES})
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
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
    "print spooler, and shows help pages. The tool tlx-product makes a"
    "product directory to run it in.")
set(CPACK_PACKAGE_CONTACT "Special Events maintainers <maintainers@special-events.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups-client)
include(CPack)
