# What a Debian desktop program installs besides itself -- desktop entry, hicolor icons,
# AppStream metadata, manual page, copyright and changelog -- and the .deb that CPack builds
# from it (`cpack -G DEB` in the build folder). The project's version is the only one: the
# program, the package, the metadata and the manual page all read PROJECT_VERSION.

# The AppStream id; the desktop entry is named after it, and the program reports it as its
# desktop file name.
set(NEVGUIA_APP_ID org.example.NevGuia)
set(NEVGUIA_MAINTAINER "NevGuia developers <nevguia@example.org>")
set(NEVGUIA_DEB_RELEASE 1)
set(NEVGUIA_DEB_VERSION ${PROJECT_VERSION}-${NEVGUIA_DEB_RELEASE})

target_compile_definitions(nevguia_core PRIVATE
  NEVGUIA_VERSION="${PROJECT_VERSION}" NEVGUIA_APP_ID="${NEVGUIA_APP_ID}")

set(NEVGUIA_DATA_DIR ${PROJECT_BINARY_DIR}/data)
configure_file(${PROJECT_SOURCE_DIR}/assets/${NEVGUIA_APP_ID}.metainfo.xml.in
  ${NEVGUIA_DATA_DIR}/${NEVGUIA_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/nevguia.1.in ${NEVGUIA_DATA_DIR}/nevguia.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in
  ${NEVGUIA_DATA_DIR}/changelog.Debian @ONLY)

# Manual pages and changelogs are installed compressed, at gzip's best and without a time
# stamp, so that the package is the same whenever it is built.
add_custom_command(OUTPUT ${NEVGUIA_DATA_DIR}/nevguia.1.gz ${NEVGUIA_DATA_DIR}/changelog.Debian.gz
  COMMAND gzip -9nkf nevguia.1 changelog.Debian
  DEPENDS ${NEVGUIA_DATA_DIR}/nevguia.1 ${NEVGUIA_DATA_DIR}/changelog.Debian
  WORKING_DIRECTORY ${NEVGUIA_DATA_DIR}
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(nevguia_data ALL
  DEPENDS ${NEVGUIA_DATA_DIR}/nevguia.1.gz ${NEVGUIA_DATA_DIR}/changelog.Debian.gz)
# Whatever builds the program has what installing it needs.
add_dependencies(nevguia nevguia_data)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(FILES ${PROJECT_SOURCE_DIR}/assets/${NEVGUIA_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${NEVGUIA_DATA_DIR}/${NEVGUIA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${NEVGUIA_DATA_DIR}/nevguia.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${NEVGUIA_DATA_DIR}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nevguia)
# The faces drawn from Wine's MS Sans Serif keep its licence, the GNU LGPL.
install(FILES ${PROJECT_SOURCE_DIR}/assets/fonts/COPYING DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nevguia
  RENAME COPYING.fonts)

# A Debian package installs into /usr, CPack's default for it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nevguia)
set(CPACK_PACKAGE_VENDOR "NevGuia developers")
set(CPACK_PACKAGE_CONTACT "${NEVGUIA_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Spanish tutorial of mIRC with Ventisca / tutorial de mIRC con Ventisca")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "NevGuia shows the main window of the mIRC IRC client as it looks with the
Spanish-language script Ventisca installed: toolbar, switchbar, menus, a
status window with a simulated connection, a channel window and the dialogs.
Click any element and it explains, in Spanish, what it does. Nothing in it is
live: it never connects anywhere, reads no settings and writes no files.

NevGuia muestra la ventana principal del cliente de IRC mIRC tal como se ve
con el script Ventisca instalado: barra de herramientas, barra de ventanas,
menús, una ventana de estado con una conexión simulada, una ventana de canal
y los diálogos. Al hacer clic en cualquier elemento explica, en español, para
qué sirve. Nada es real: nunca se conecta, no lee configuración ni escribe
archivos.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${NEVGUIA_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NEVGUIA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://nevguia.example/)
# Libraries as dpkg-shlibdeps finds them in the program, and what it reads at run time: Wine's
# fonts (Webdings for a button caption) and Qt's Spanish catalogue of its own texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, qt6-translations-l10n")
# `cpack --config CPackSourceConfig.cmake` packs the sources as they are in git, without builds.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/\\\\.git$" "/build[^/]*/" "/screenshots-out/")
include(CPack)

if(BUILD_TESTING)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/packaging ${PROJECT_BINARY_DIR}/tests/packaging)
endif()
