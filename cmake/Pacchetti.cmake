# The distribution packages (scripts/pacchetti): a .deb and an .rpm of the installed tree under
# /usr, made by CPack. Their dependencies come from the binaries (dpkg-shlibdeps, the RPM's
# automatic requirements), never from a hand-written list.
option(VELARCO_PACCHETTO "Install the files only a distribution package carries" OFF)

set(VELARCO_PACCHETTO_DATI ${PROJECT_SOURCE_DIR}/data/pacchetto)
set(VELARCO_MANUTENTORE "The Velarco developers <velarco@users.noreply.github.com>")

if(VELARCO_PACCHETTO)
  # Debian's documentation: the copyright in its machine-readable format and the changelog,
  # compressed as policy wants (no name or time in the gzip header, so builds repeat).
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
    COMMAND gzip -9nc ${VELARCO_PACCHETTO_DATI}/changelog > ${PROJECT_BINARY_DIR}/changelog.gz
    DEPENDS ${VELARCO_PACCHETTO_DATI}/changelog
    VERBATIM)
  add_custom_target(velarco_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
  install(FILES ${VELARCO_PACCHETTO_DATI}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${VELARCO_PACCHETTO_DATI}/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME velarco)
endif()

set(CPACK_GENERATOR DEB RPM)
set(CPACK_PACKAGE_NAME velarco)
set(CPACK_PACKAGE_VENDOR "The Velarco developers")
set(CPACK_PACKAGE_CONTACT "${VELARCO_MANUTENTORE}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/velarco/velarco)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Control an ASUS monitor over DDC/CI from the tray")
# Lines of at most 80 columns, as both formats show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Velarco sits in the system tray and drives an ASUS monitor over DDC/CI:
ProArt modes, picture and colour controls, switching the monitor between a Mac
and a PC, split screen and automatic rotation from the monitor's sensor. Its
command line reads and writes the monitor's VCP codes once and exits.")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/pacchetti)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${VELARCO_PACCHETTO_DATI}/postinst ${VELARCO_PACCHETTO_DATI}/postrm)

set(CPACK_RPM_FILE_NAME velarco-${PROJECT_VERSION}.${CMAKE_SYSTEM_PROCESSOR}.rpm)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/System")
set(CPACK_RPM_PACKAGE_URL ${CPACK_PACKAGE_HOMEPAGE_URL})
set(CPACK_RPM_PACKAGE_AUTOREQ ON)
set(CPACK_RPM_PACKAGE_AUTOPROV OFF)
set(CPACK_RPM_POST_INSTALL_SCRIPT_FILE ${VELARCO_PACCHETTO_DATI}/postinst)
set(CPACK_RPM_POST_UNINSTALL_SCRIPT_FILE ${VELARCO_PACCHETTO_DATI}/postrm)
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${VELARCO_MANUTENTORE}
%define _build_id_links none")
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/changelog.rpm)
# The folders the system's own packages own stay theirs.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/lib/udev /usr/lib/udev/rules.d /usr/lib/modules-load.d /usr/share/applications
    /usr/share/metainfo /usr/share/icons /usr/share/icons/hicolor /usr/share/doc
    /usr/share/man /usr/share/man/man1 /usr/share/bash-completion
    /usr/share/bash-completion/completions /usr/share/lintian /usr/share/lintian/overrides)
file(GLOB dimensioni_icone RELATIVE ${PROJECT_SOURCE_DIR}/data/icons/hicolor
     ${PROJECT_SOURCE_DIR}/data/icons/hicolor/*)
foreach(dimensione IN LISTS dimensioni_icone)
  list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
       /usr/share/icons/hicolor/${dimensione} /usr/share/icons/hicolor/${dimensione}/apps)
endforeach()

if(VELARCO_PACCHETTO)
  # The RPM's changelog is the newest entry of Debian's, in RPM's own form.
  file(STRINGS ${VELARCO_PACCHETTO_DATI}/changelog righe)
  list(GET righe 0 intestazione)
  string(REGEX REPLACE "^velarco \\(([^)]*)\\).*" "\\1" versione_changelog "${intestazione}")
  if(NOT versione_changelog STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "data/pacchetto/changelog starts at ${versione_changelog}, "
                        "the project is ${PROJECT_VERSION}")
  endif()
  set(voci "")
  foreach(riga IN LISTS righe)
    if(riga MATCHES "^ -- (.*)  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
      set(firma "${CMAKE_MATCH_1}")
      set(data "${CMAKE_MATCH_3} ${CMAKE_MATCH_2} ${CMAKE_MATCH_4}")
      break()
    elseif(riga MATCHES "^  \\* (.*)")
      if(voci)
        string(APPEND voci "\n")
      endif()
      string(APPEND voci "- ${CMAKE_MATCH_1}")
    elseif(riga MATCHES "^    (.*)")
      string(APPEND voci " ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  execute_process(COMMAND date -u -d "${data}" "+%a %b %d %Y"
                  OUTPUT_VARIABLE data_rpm OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  file(WRITE ${PROJECT_BINARY_DIR}/changelog.rpm "* ${data_rpm} ${firma} - ${PROJECT_VERSION}-1\n${voci}\n")
endif()

include(CPack)
