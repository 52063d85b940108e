# Installation for the desktop (binary, desktop entry, icons, AppStream metainfo, manual pages,
# licence) and the .deb.
include(GNUInstallDirs)

# Installing and packaging take what the build made; they never build the tests first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(TERRANOX_APP_ID org.terranox.terranox)
# Debian puts games in /usr/games; a plain install under a prefix keeps bin/.
set(TERRANOX_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Where the game binary is installed, relative to the prefix")

install(TARGETS terranox RUNTIME DESTINATION ${TERRANOX_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TERRANOX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TERRANOX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME terranox.png)
endforeach()

# Manual pages and the changelog are installed compressed, reproducibly (no name, no time). They
# are compressed when the build is configured, so that every build directory installs, whichever
# targets it built; a change of a source configures anew.
set(compressed_dir ${CMAKE_BINARY_DIR}/packaging)
function(terranox_compress source output)
  get_filename_component(output_dir ${output} DIRECTORY)
  file(MAKE_DIRECTORY ${output_dir})
  execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${output} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${source}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
terranox_compress(${CMAKE_SOURCE_DIR}/packaging/man/terranox.6 ${compressed_dir}/man/terranox.6.gz)
terranox_compress(${CMAKE_SOURCE_DIR}/packaging/man/de/terranox.6
                  ${compressed_dir}/man/de/terranox.6.gz)
terranox_compress(${CMAKE_SOURCE_DIR}/packaging/changelog ${compressed_dir}/changelog.gz)
install(FILES ${compressed_dir}/man/terranox.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${compressed_dir}/man/de/terranox.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man6)
install(FILES ${compressed_dir}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME terranox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The TERRANOX developers <developers@terranox.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based conquest of a random island world")
# CPack indents the text and marks the empty line between the paragraphs for the control file.
set(CPACK_PACKAGE_DESCRIPTION
    "TERRANOX is a single-player game of territorial conquest: you play against
three computer players on a random board of 11 x 7 provinces. Land held for a
full round earns gold, which pays for army and navy attacks, forts and
cities; random events strike every round; the last player holding land wins.

The game runs in one window, is played with the mouse and a few keys, and
shows all its texts in German, with two pages of built-in help.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://terranox.org/")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps finds the libraries the game links; the fonts it loads by name are declared here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-urw-base35, fonts-liberation")
include(CPack)
