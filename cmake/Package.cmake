# The desktop release: what `cmake --install` puts where, and the Debian package CPack makes of it
# (`make package`). Installed under /usr:
#
#   bin/carchain                                  the game (finds the rest through ../share/carchain)
#   share/carchain/content/                       the designer data
#   share/carchain/DejaVuSans-Bold.ttf            the font (its licence travels with it)
#   share/carchain/DejaVuSans-Bold.atlas          the font baked into the atlas the game loads
#   share/applications/carchain.desktop           the menu entry
#   share/icons/hicolor/*/apps/carchain.{png,svg} the icons
#   share/doc/carchain/                           copyright and changelog
#
# The player's settings and progress live in ~/.local/share/carchain, which the package never touches: it has
# no maintainer scripts, so removing (or purging) it leaves them alone.
include(GNUInstallDirs)

set(CARCHAIN_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(CARCHAIN_FONT_COPYRIGHT /usr/share/doc/fonts-dejavu-core/copyright)

set(CARCHAIN_DESKTOP_ICONS ${CMAKE_BINARY_DIR}/desktop-icons)
add_custom_command(
  OUTPUT ${CARCHAIN_DESKTOP_ICONS}/hicolor/scalable/apps/carchain.svg
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/make-icons.py --hicolor ${CARCHAIN_DESKTOP_ICONS}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make-icons.py
  COMMENT "Drawing the desktop icons")
add_custom_target(carchain_desktop_icons ALL DEPENDS ${CARCHAIN_DESKTOP_ICONS}/hicolor/scalable/apps/carchain.svg)

set(CARCHAIN_COPYRIGHT ${CMAKE_BINARY_DIR}/copyright)
file(READ ${CMAKE_SOURCE_DIR}/packaging/copyright copyright_text)
if(EXISTS ${CARCHAIN_FONT_COPYRIGHT})
  file(READ ${CARCHAIN_FONT_COPYRIGHT} font_copyright_text)
  string(APPEND copyright_text "${font_copyright_text}")
endif()
file(CONFIGURE OUTPUT ${CARCHAIN_COPYRIGHT} CONTENT "${copyright_text}" @ONLY)

install(TARGETS carchain RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/carchain/content
        FILES_MATCHING PATTERN "*.json")
install(FILES ${CARCHAIN_FONT_FILE} ${CARCHAIN_FONT_ATLAS} DESTINATION ${CMAKE_INSTALL_DATADIR}/carchain)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/carchain.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CARCHAIN_DESKTOP_ICONS}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CARCHAIN_COPYRIGHT} ${CMAKE_SOURCE_DIR}/CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME carchain)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Carchain developers")
set(CPACK_PACKAGE_CONTACT "The Carchain developers <carchain@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger puzzle game: chain cars of one colour off the board")
set(CPACK_PACKAGE_DESCRIPTION
    "Drag a chain through neighbouring cars of one colour; a chain of three or more that holds an exit drives
off the board car by car. Goals count down and a move budget decides each level.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)  # `make package` copies the result to dist/
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links, with the versions this build needs, from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
