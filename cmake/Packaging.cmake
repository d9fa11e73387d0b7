# What a Debian desktop program installs besides itself -- desktop entry, hicolor icons,
# AppStream metadata, manual page, copyright. The Debian package is built from debian/ with
# dpkg-buildpackage, which runs this install. The project's version is the only one: the
# program, the metadata and the manual page read PROJECT_VERSION, and debian/changelog must
# name the same version (checked below), since the package is its own upstream.

# The AppStream id; the desktop entry is named after it, and the program reports it as its
# desktop file name.
set(NEVGUIA_APP_ID org.example.NevGuia)

file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog NEVGUIA_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT NEVGUIA_CHANGELOG_TOP MATCHES "^nevguia \\(([^)]+)\\) "
   OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog names version '${CMAKE_MATCH_1}', the project "
    "${PROJECT_VERSION}: give both the same version")
endif()

target_compile_definitions(nevguia_core PRIVATE
  NEVGUIA_VERSION="${PROJECT_VERSION}" NEVGUIA_APP_ID="${NEVGUIA_APP_ID}")

# AppStream 1.0 names the developer in <developer id=...><name> and calls <developer_name>
# deprecated; before 1.0 (0.16 on Debian 12) <developer> is an unknown tag and the name is read
# from <developer_name> only. The metadata is written in the form that the system's AppStream
# reads, so that its software centre shows the name and its validator passes either way.
find_program(NEVGUIA_APPSTREAMCLI appstreamcli)
set(NEVGUIA_APPSTREAM_VERSION 1.0)
if(NEVGUIA_APPSTREAMCLI)
  execute_process(COMMAND ${NEVGUIA_APPSTREAMCLI} --version OUTPUT_VARIABLE NEVGUIA_APPSTREAM_OUT
    ERROR_QUIET)
  if(NEVGUIA_APPSTREAM_OUT MATCHES "version: ([0-9.]+)")
    set(NEVGUIA_APPSTREAM_VERSION ${CMAKE_MATCH_1})
  endif()
endif()
if(NEVGUIA_APPSTREAM_VERSION VERSION_LESS 1.0)
  set(NEVGUIA_METAINFO_DEVELOPER [[
  <developer_name>NevGuia developers</developer_name>
  <developer_name xml:lang="es">Los autores de NevGuia</developer_name>]])
else()
  set(NEVGUIA_METAINFO_DEVELOPER [[
  <developer id="org.example.nevguia">
    <name>NevGuia developers</name>
    <name xml:lang="es">Los autores de NevGuia</name>
  </developer>]])
endif()

set(NEVGUIA_DATA_DIR ${PROJECT_BINARY_DIR}/data)
configure_file(${PROJECT_SOURCE_DIR}/assets/${NEVGUIA_APP_ID}.metainfo.xml.in
  ${NEVGUIA_DATA_DIR}/${NEVGUIA_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/nevguia.1.in ${NEVGUIA_DATA_DIR}/es/nevguia.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/nevguia.1.en.in ${NEVGUIA_DATA_DIR}/nevguia.1 @ONLY)

# The manual pages are installed compressed, at gzip's best and without a time stamp, so that
# the package is the same whenever it is built.
add_custom_command(OUTPUT ${NEVGUIA_DATA_DIR}/nevguia.1.gz ${NEVGUIA_DATA_DIR}/es/nevguia.1.gz
  COMMAND gzip -9nkf nevguia.1 es/nevguia.1
  DEPENDS ${NEVGUIA_DATA_DIR}/nevguia.1 ${NEVGUIA_DATA_DIR}/es/nevguia.1
  WORKING_DIRECTORY ${NEVGUIA_DATA_DIR}
  COMMENT "Compressing the manual pages")
add_custom_target(nevguia_data ALL
  DEPENDS ${NEVGUIA_DATA_DIR}/nevguia.1.gz ${NEVGUIA_DATA_DIR}/es/nevguia.1.gz)
# Whatever builds the program has what installing it needs.
add_dependencies(nevguia nevguia_data)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(FILES ${PROJECT_SOURCE_DIR}/assets/${NEVGUIA_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${NEVGUIA_DATA_DIR}/${NEVGUIA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The Spanish page goes where man looks in a Spanish locale, the English one where it looks in
# every other.
install(FILES ${NEVGUIA_DATA_DIR}/es/nevguia.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/es/man1)
install(FILES ${NEVGUIA_DATA_DIR}/nevguia.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The same copyright file as the Debian package's, for an install without the package.
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nevguia)
# The faces drawn from Wine's MS Sans Serif keep its licence, the GNU LGPL.
install(FILES ${PROJECT_SOURCE_DIR}/assets/fonts/COPYING DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nevguia
  RENAME COPYING.fonts)

if(BUILD_TESTING)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/packaging ${PROJECT_BINARY_DIR}/tests/packaging)
endif()
