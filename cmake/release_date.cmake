# The release's one time, REACTION_SOURCE_DATE_EPOCH (seconds since 1970, UTC): every time stamp
# the release files carry is set to it, so that builds of one commit give the same files
# whenever and wherever they run. In order: the builder's SOURCE_DATE_EPOCH, as distributions'
# tools set it; the commit's time, from git; in a source archive, the commit's time that git
# wrote into source-date-epoch (.gitattributes); else, in a copy of the sources that has neither,
# the date of the changelog's latest entry.
set(release_date_file "${PROJECT_SOURCE_DIR}/source-date-epoch")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(REACTION_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
    set(release_date_origin "SOURCE_DATE_EPOCH")
else()
    # Only a checkout of these sources, not a repository that holds them unpacked.
    find_package(Git QUIET)
    if(GIT_FOUND)
        set(git "${GIT_EXECUTABLE}" -c "safe.directory=${PROJECT_SOURCE_DIR}" -C "${PROJECT_SOURCE_DIR}")
        execute_process(COMMAND ${git} rev-parse --show-toplevel
            OUTPUT_VARIABLE git_top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        file(REAL_PATH "${PROJECT_SOURCE_DIR}" source_dir)
        if(git_top STREQUAL source_dir)
            execute_process(COMMAND ${git} log -1 --format=%ct
                OUTPUT_VARIABLE REACTION_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
            set(release_date_origin "the commit")
        endif()
    endif()
    if(NOT REACTION_SOURCE_DATE_EPOCH AND EXISTS "${release_date_file}")
        file(STRINGS "${release_date_file}" archived_date LIMIT_COUNT 1)
        if(archived_date MATCHES "^[0-9]+$")
            set(REACTION_SOURCE_DATE_EPOCH "${archived_date}")
            set(release_date_origin "source-date-epoch")
        endif()
    endif()
    if(NOT REACTION_SOURCE_DATE_EPOCH)
        # The trailer of the latest entry: " -- Name <mail>  Mon, 21 Dec 2026 12:00:00 +0000".
        file(STRINGS "${PROJECT_SOURCE_DIR}/data/changelog" trailer REGEX "^ -- " LIMIT_COUNT 1)
        string(REGEX REPLACE "^.*>  " "" changelog_date "${trailer}")
        execute_process(COMMAND date -u -d "${changelog_date}" +%s
            OUTPUT_VARIABLE REACTION_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
        set(release_date_origin "the changelog")
    endif()
endif()
if(NOT REACTION_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No release date from ${release_date_origin}: \"${REACTION_SOURCE_DATE_EPOCH}\"")
endif()
message(STATUS "Release date: ${REACTION_SOURCE_DATE_EPOCH}, from ${release_date_origin}")

# GNU ld dates a Windows program's header with the link's time unless SOURCE_DATE_EPOCH is in
# its environment (binutils 2.40 reads it); the build's steps do not inherit this one's.
if(WIN32)
    set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${REACTION_SOURCE_DATE_EPOCH}")
endif()
