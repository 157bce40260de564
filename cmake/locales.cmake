# The locales the tests and the benchmarks start the game under, compiled into the build tree
# from the C library's sources (Debian's locales package). A system has generated none of them
# unless its administrator chose to, and Qt 6.8 warns at start-up where LC_ALL names a locale
# the C library cannot load (6.4 did not). LOCPATH=${REACTION_LOCALE_DIR} makes them loadable
# for the process it is given to; the system's own locales stay as they are.
set(REACTION_LOCALE_DIR "${PROJECT_BINARY_DIR}/locale")

if(NOT TARGET player_locales)
    set(locale_sources "/usr/share/i18n/locales")
    find_program(LOCALEDEF localedef REQUIRED)
    set(compiled_locales)
    # The players' locale, and the one whose decimal point the window is checked against.
    foreach(locale IN ITEMS ru_RU.UTF-8 en_US.UTF-8)
        string(REPLACE "." ";" parts "${locale}")
        list(GET parts 0 language)
        list(GET parts 1 charmap)
        if(NOT EXISTS "${locale_sources}/${language}")
            message(FATAL_ERROR "No ${locale_sources}/${language}: install Debian's locales package")
        endif()
        set(compiled "${REACTION_LOCALE_DIR}/${locale}")
        # localedef makes the locale's files but not their folder, which Ninja makes for an
        # output and Make does not.
        add_custom_command(OUTPUT "${compiled}/LC_CTYPE"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${compiled}"
            COMMAND "${LOCALEDEF}" --no-archive -i "${locale_sources}/${language}" -f "${charmap}"
                    "${compiled}"
            DEPENDS "${locale_sources}/${language}"
            COMMENT "Compiling the locale ${locale}")
        list(APPEND compiled_locales "${compiled}/LC_CTYPE")
    endforeach()
    add_custom_target(player_locales ALL DEPENDS ${compiled_locales})
endif()

# The session scripts of the calling directory's tests give the game these locales: they read
# the folder from REACTION_LOCALE_DIR.
function(give_tests_the_player_locales)
    get_directory_property(tests TESTS)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT "REACTION_LOCALE_DIR=${REACTION_LOCALE_DIR}")
endfunction()
