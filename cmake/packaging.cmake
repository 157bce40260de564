# A Debian package of the program, built with `cpack --preset deb`.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VENDOR "The reaction game developers")
set(CPACK_PACKAGE_CONTACT "The reaction game developers <developers@reactiongame.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "game that measures visual reaction time")
set(CPACK_PACKAGE_DESCRIPTION
    "Press Start and the window holds for three seconds, then a circle turns red\n"
    "and a millisecond clock starts. Press Stop as soon as you see it: the game\n"
    "reports your reaction time in seconds, or a false start. The game speaks\n"
    "Russian.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)
# Every entry of the package, and its gzip headers, dated the release, whatever the builder's
# clock: cpack dates them SOURCE_DATE_EPOCH where it is set (cmake/cpack_release_date.cmake).
set(CPACK_REACTION_SOURCE_DATE_EPOCH "${REACTION_SOURCE_DATE_EPOCH}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/cpack_release_date.cmake")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so invisible to dpkg-shlibdeps: Qt's platform plugins, which open the
# window on X11 and on Wayland, and the font the window is drawn in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, fonts-dejavu-core")

include(CPack)
