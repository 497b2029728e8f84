# The Debian package of the show (make package, CPack): the executable as a
# private program, a launcher on the PATH that opens the operator's show
# folder (~/抽奖, made on first use from the samples), a menu entry in
# Office / Presentation, the icon at the usual sizes, a manual page, and the
# demo's list and prize pictures as the samples.
set(here ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS zanfor RUNTIME DESTINATION lib/zanfor)
install(PROGRAMS ${here}/zanfor.sh DESTINATION bin RENAME zanfor)
install(FILES ${here}/zanfor.desktop DESTINATION share/applications)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/icons/hicolor DESTINATION share/icons)
# The samples: the demo folder without its optional extras, and without the
# sounds, which the program writes from its own copies.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/demo/ DESTINATION share/zanfor/sample
        PATTERN extras EXCLUDE PATTERN "*.wav" EXCLUDE)
install(DIRECTORY DESTINATION share/zanfor/sample/image)

# Debian wants the manual page and the changelog compressed, without a time
# stamp, so the same sources give the same package.
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
set(compressed)
foreach(pair "zanfor.1|zanfor.1.gz" "changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 gz)
  add_custom_command(OUTPUT ${packaging_out}/${gz}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_out}
      COMMAND ${CMAKE_COMMAND} -E copy ${here}/${source} ${packaging_out}/${source}
      COMMAND gzip -9nf ${packaging_out}/${source}
      DEPENDS ${here}/${source}
      VERBATIM)
  list(APPEND compressed ${packaging_out}/${gz})
endforeach()
add_custom_target(package_files ALL DEPENDS ${compressed})
install(FILES ${packaging_out}/zanfor.1.gz DESTINATION share/man/man1)
install(FILES ${packaging_out}/changelog.gz ${here}/copyright DESTINATION share/doc/zanfor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zanfor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zanfor developers <zanfor@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen lucky draw show for company parties")
set(CPACK_PACKAGE_DESCRIPTION
    "Names roll under the party's title on the whole screen, or on a projector;
the operator stops the roll with a key or a presentation clicker, and the
names shown win the current prize. Every result is saved at once, so a show
interrupted by a crash or a power cut resumes where it stopped. The show
speaks Mandarin and hears two command words on the machine itself.")
# The libraries from the executable's own links; the fonts the show's Chinese
# looks are drawn with; a sound server for the drum, the gong and the voice.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-arphic-ukai, pulseaudio | pipewire-pulse")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
