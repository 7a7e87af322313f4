# Installing Кинемор like any desktop program (cmake --install, any CMAKE_INSTALL_PREFIX) and
# its Debian package (cpack -G DEB). Included at the end of the top-level CMakeLists.txt.
#
#   <bindir>/kinemor                                the program
#   <datadir>/kinemor/obj1..3.bmp, Cool.avi         its sprites and clip
#   <datadir>/kinemor/lessons/*.kinemor             the shelf of ready lessons
#   <datadir>/mime/packages/<id>.xml                the lesson files' type, application/x-kinemor
#   <datadir>/icons/hicolor/scalable/mimetypes/application-x-kinemor.svg  its icon
#   <datadir>/applications/<id>.desktop             the menu entry, started in <datadir>/kinemor
#   <datadir>/icons/hicolor/{scalable,NxN}/apps/<id>.{svg,png}
#   <datadir>/metainfo/<id>.metainfo.xml            AppStream data
#   <datadir>/doc/kinemor/{copyright,changelog.Debian.gz}  as Debian wants them
#   <datadir>/doc/kinemor/guide.{ru,en}.html, images/*.png  the guide and its pictures
#   <mandir>/man1/kinemor.1.gz, <mandir>/ru/man1/kinemor.1.gz  the manual pages
include(GNUInstallDirs)

set(KINEMOR_APP_ID io.github.kinemor.Kinemor)
set(KINEMOR_RELEASE_DATE 2026-12-16)
set(KINEMOR_RELEASE_DATE_RFC2822 "Wed, 16 Dec 2026 12:00:00 +0000")
set(KINEMOR_DATA_DIR ${CMAKE_INSTALL_DATADIR}/kinemor)
set(KINEMOR_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../data)
set(KINEMOR_ASSET_DIR ${CMAKE_CURRENT_LIST_DIR}/../assets)
set(KINEMOR_INSTALL_BUILD_DIR ${CMAKE_CURRENT_BINARY_DIR}/install-files)

# The program looks for its data as share/kinemor beside the folder it is in; a layout
# where that does not hold still works when started from the menu entry, whose Path is the
# data folder, but not from anywhere else.
file(RELATIVE_PATH KINEMOR_DATA_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/kinemor")
if(NOT KINEMOR_DATA_FROM_BIN STREQUAL "../share/kinemor")
  message(WARNING "Кинемор finds its installed data only at <bindir>/../share/kinemor, "
                  "but this layout puts it at <bindir>/${KINEMOR_DATA_FROM_BIN}")
endif()

install(TARGETS kinemor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped program also loses the compilers' notes, as Debian's own packages do (dh_strip).
find_program(KINEMOR_OBJCOPY NAMES objcopy)
if(KINEMOR_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${KINEMOR_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kinemor\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
  ")
endif()
install(FILES ${KINEMOR_ASSET_DIR}/obj1.bmp ${KINEMOR_ASSET_DIR}/obj2.bmp
              ${KINEMOR_ASSET_DIR}/obj3.bmp ${KINEMOR_ASSET_DIR}/Cool.avi
        DESTINATION ${KINEMOR_DATA_DIR})
install(DIRECTORY ${KINEMOR_PACKAGING_DIR}/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${KINEMOR_LESSON_FILES} DESTINATION ${KINEMOR_DATA_DIR}/lessons)
# A file manager shows lesson files with the program's icon and opens them with the program (the
# menu entry's MimeType); the package's triggers run update-mime-database.
install(FILES ${KINEMOR_PACKAGING_DIR}/${KINEMOR_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${KINEMOR_APP_ID}.xml)
install(FILES ${KINEMOR_PACKAGING_DIR}/icons/hicolor/scalable/apps/${KINEMOR_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME application-x-kinemor.svg)

configure_file(${KINEMOR_PACKAGING_DIR}/${KINEMOR_APP_ID}.metainfo.xml.in
               ${KINEMOR_INSTALL_BUILD_DIR}/${KINEMOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${KINEMOR_INSTALL_BUILD_DIR}/${KINEMOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The guide, under Debian's place for documentation. It is rendered into HTML pages at build
# time with cmark-gfm, because a page a browser opens shows the pictures and the tables, which
# is what the menu entry's "Руководство" action opens; the Markdown shows as plain text in an
# editor. Without cmark-gfm the Markdown is installed instead, and the action opens that.
set(KINEMOR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/kinemor)
set(KINEMOR_GUIDE_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../docs)
find_program(KINEMOR_CMARK cmark-gfm)
set(KINEMOR_GUIDE_FILES)
foreach(lang ru en)
  if(KINEMOR_CMARK)
    set(page ${KINEMOR_INSTALL_BUILD_DIR}/guide.${lang}.html)
    if(lang STREQUAL "ru")
      set(title "Кинемор: руководство для учителя и ученика")
    else()
      set(title "Kinemor: the guide")
    endif()
    add_custom_command(
      OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -DCMARK=${KINEMOR_CMARK} -DIN=${KINEMOR_GUIDE_SOURCE_DIR}/guide.${lang}.md
              -DOUT=${page} -DLANG=${lang} "-DTITLE=${title}" -P ${CMAKE_CURRENT_LIST_DIR}/GuidePage.cmake
      DEPENDS ${KINEMOR_GUIDE_SOURCE_DIR}/guide.${lang}.md ${CMAKE_CURRENT_LIST_DIR}/GuidePage.cmake
      COMMENT "Rendering the guide (${lang}) into HTML")
    list(APPEND KINEMOR_GUIDE_FILES ${page})
  else()
    list(APPEND KINEMOR_GUIDE_FILES ${KINEMOR_GUIDE_SOURCE_DIR}/guide.${lang}.md)
  endif()
endforeach()
if(KINEMOR_CMARK)
  set(KINEMOR_GUIDE_RU_NAME guide.ru.html)
  set(KINEMOR_GUIDE_EN_NAME guide.en.html)
  # Built with the program, so that cpack (which builds the default targets) has the pages.
  add_custom_target(kinemor_guide ALL DEPENDS ${KINEMOR_GUIDE_FILES})
  add_dependencies(kinemor kinemor_guide)
else()
  message(STATUS "cmark-gfm not found: the guide is installed as Markdown")
  set(KINEMOR_GUIDE_RU_NAME guide.ru.md)
  set(KINEMOR_GUIDE_EN_NAME guide.en.md)
endif()
install(FILES ${KINEMOR_GUIDE_FILES} DESTINATION ${KINEMOR_DOC_DIR})
if(KINEMOR_CMARK)
  # Registers the guide with doc-base, so that documentation browsers list it.
  configure_file(${KINEMOR_PACKAGING_DIR}/debian/doc-base.in ${KINEMOR_INSTALL_BUILD_DIR}/kinemor.kinemor-guide
                 @ONLY)
  install(FILES ${KINEMOR_INSTALL_BUILD_DIR}/kinemor.kinemor-guide
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base)
endif()
install(DIRECTORY ${KINEMOR_GUIDE_SOURCE_DIR}/images DESTINATION ${KINEMOR_DOC_DIR}
        FILES_MATCHING PATTERN "*.png")

# The menu entry names the installed folders, so it is written when the prefix is known for
# sure: at install time, where `cmake --install --prefix` and cpack may set another one.
install(CODE "
  set(KINEMOR_APP_ID \"${KINEMOR_APP_ID}\")
  set(KINEMOR_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(KINEMOR_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(KINEMOR_DESKTOP_IN \"${KINEMOR_PACKAGING_DIR}/${KINEMOR_APP_ID}.desktop.in\")
  set(KINEMOR_DESKTOP_OUT \"${KINEMOR_INSTALL_BUILD_DIR}/${KINEMOR_APP_ID}.desktop\")
  set(KINEMOR_GUIDE_NAME \"${KINEMOR_GUIDE_RU_NAME}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/DesktopEntry.cmake\")
")
install(FILES ${KINEMOR_INSTALL_BUILD_DIR}/${KINEMOR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Debian package.
set(CPACK_PACKAGE_NAME kinemor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The Debian revision: the first packaging of this upstream version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(KINEMOR_DEBIAN_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_PACKAGE_VENDOR "The Kinemor developers")
set(CPACK_PACKAGE_CONTACT "The Kinemor developers <kinemor@example.org>")
if(NOT CPACK_DEBIAN_PACKAGE_MAINTAINER)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three-dimensional physics sandbox for school lessons")
set(CPACK_PACKAGE_DESCRIPTION
    "Kinemor (Кинемор) shows point bodies moving under a uniform free fall and their
mutual attraction, drawn live in an oblique projection over a floor grid.
Bodies and the environment are edited in a property panel; the run goes
forward or backward, pauses, changes speed and stops back at its start.
Six ready-made experiments are included: an orbit around a heavy body, a
throw at an angle, a vertical throw and two bodies circling each other.
A scene prepared in advance is saved as a lesson file and opened in class;
twelve ready lessons are included.
.
The interface is in Russian.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program's font: DejaVu Sans Condensed (fonts-dejavu-extra), else DejaVu Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, qt6-translations-l10n")
# xdg-open, with which the menu entry's "Руководство" action opens the guide.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

install(FILES ${KINEMOR_PACKAGING_DIR}/debian/copyright DESTINATION ${KINEMOR_DOC_DIR})
# A package with a Debian revision keeps its packaging history as changelog.Debian.
configure_file(${KINEMOR_PACKAGING_DIR}/debian/changelog.in
               ${KINEMOR_INSTALL_BUILD_DIR}/changelog.Debian @ONLY)
# The manual pages point to the guide where the package puts it (and say where another
# installation does).
set(KINEMOR_GUIDE_RU /usr/share/doc/kinemor/${KINEMOR_GUIDE_RU_NAME})
set(KINEMOR_GUIDE_EN /usr/share/doc/kinemor/${KINEMOR_GUIDE_EN_NAME})
file(MAKE_DIRECTORY ${KINEMOR_INSTALL_BUILD_DIR}/ru)
configure_file(${KINEMOR_PACKAGING_DIR}/kinemor.1.in ${KINEMOR_INSTALL_BUILD_DIR}/kinemor.1 @ONLY)
configure_file(${KINEMOR_PACKAGING_DIR}/kinemor.ru.1.in ${KINEMOR_INSTALL_BUILD_DIR}/ru/kinemor.1
               @ONLY)
find_program(KINEMOR_GZIP gzip)
set(KINEMOR_COMPRESSED "")
if(KINEMOR_GZIP)
  # -n: no name or time in the header, so the package comes out the same on every build.
  execute_process(COMMAND ${KINEMOR_GZIP} -9nf ${KINEMOR_INSTALL_BUILD_DIR}/changelog.Debian
                          ${KINEMOR_INSTALL_BUILD_DIR}/kinemor.1 ${KINEMOR_INSTALL_BUILD_DIR}/ru/kinemor.1
                  COMMAND_ERROR_IS_FATAL ANY)
  set(KINEMOR_COMPRESSED ".gz")
endif()
install(FILES ${KINEMOR_INSTALL_BUILD_DIR}/changelog.Debian${KINEMOR_COMPRESSED}
        DESTINATION ${KINEMOR_DOC_DIR})
install(FILES ${KINEMOR_INSTALL_BUILD_DIR}/kinemor.1${KINEMOR_COMPRESSED}
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KINEMOR_INSTALL_BUILD_DIR}/ru/kinemor.1${KINEMOR_COMPRESSED}
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)

include(CPack)
