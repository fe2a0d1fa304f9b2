# A desktop game's layout under the prefix: the program in bin/, its content in share/stin/ (where the
# installed program looks for it), the menu entry and its icon. `cpack -G DEB` packs the same files.
include(GNUInstallDirs)
install(TARGETS stin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stin)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/stin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${STIN_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME stin)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "Stin developers <stin@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Third-person action game: a ninja against the castle guards")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The linked libraries are found by dpkg-shlibdeps; SDL2 and GL are opened at run time, and the font
# is a file, so those are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libgl1, libgl1-mesa-dri, fonts-dejavu-core")
include(CPack)
