# The Debian package: `cmake --build build --target package` makes
# project1_<version>_<arch>.deb with the program (stripped), its manual
# page, desktop entry, icon and MIME type, the copyright file and the
# changelog. Its dependencies are worked out from the binary by
# dpkg-shlibdeps.

set(PROJECT1_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/project1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${PROJECT1_DOC_DIR})
# Debian keeps changelogs compressed, without a time stamp in the gzip header.
set(PROJECT1_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${PROJECT1_CHANGELOG}
  COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/changelog > ${PROJECT1_CHANGELOG}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog VERBATIM)
add_custom_target(Project1Changelog ALL DEPENDS ${PROJECT1_CHANGELOG})
install(FILES ${PROJECT1_CHANGELOG} DESTINATION ${PROJECT1_DOC_DIR})

# The manual page, compressed as Debian keeps them.
set(PROJECT1_MANPAGE ${CMAKE_BINARY_DIR}/Project1.1.gz)
add_custom_command(OUTPUT ${PROJECT1_MANPAGE}
  COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/Project1.1 > ${PROJECT1_MANPAGE}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/Project1.1 VERBATIM)
add_custom_target(Project1Manpage ALL DEPENDS ${PROJECT1_MANPAGE})
install(FILES ${PROJECT1_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# A build of the program alone (scripts/run builds the target Project1) makes
# what the install takes from the build folder too, so that
# `cmake --install build` works straight after it.
add_dependencies(Project1 Project1Changelog Project1Manpage)

# A stripped install (the package's) also drops the compilers' notes in
# the .comment section, as Debian's own stripping does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/Project1\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME project1)
set(CPACK_PACKAGE_VENDOR "The Project1 authors")
set(CPACK_PACKAGE_CONTACT "The Project1 authors <project1@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of the light distribution of a luminaire (IES, EULUMDAT)")
set(CPACK_PACKAGE_DESCRIPTION
  "A lighting designer draws the vertical light distribution of a luminaire\n"
  "(candela at 0 to 90 degrees from straight down) on a logarithmic chart with\n"
  "the mouse, sees a grey preview of its light on a wall, and saves or loads the\n"
  "curve as an IES LM-63 photometric file. EULUMDAT (.ldt) files load too.\n"
  "The curve exports as IES LM-63-2002 and as EULUMDAT.\n"
  "A command line with no display prints the photometric figures of files\n"
  "(flux, peak, beam and field angles, as text or JSON) and converts between\n"
  "the formats.")
# The pieces are joined without separators: no piece may hold a semicolon,
# which would split it as a list.
list(JOIN CPACK_PACKAGE_DESCRIPTION "" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Asked for by name at run time, so dpkg-shlibdeps cannot see it: Liberation
# Sans, the font of the diagrams window and the report (the main window's
# glyphs are rasterised from it at build time and compiled in).
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
include(CPack)
