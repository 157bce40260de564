# Packs the Windows program and the licence into the portable zip OUTPUT with ZIP_PROGRAM
# (Info-ZIP's zip), the same bytes from every build of a commit: each entry dated the release
# (EPOCH) in UTC, as zip dates entries in the local time, moded 0755 or 0644 whatever the
# builder's umask, and with none of the extra fields that would carry the builder's user and
# group ids and the files' other times (-X). CMake's own zip writer stores the ids.
# Usage: cmake -D OUTPUT=... -D PROGRAM=... -D LICENSE=... -D EPOCH=... -D ZIP_PROGRAM=...
#              -P windows_zip.cmake
set(staged "${OUTPUT}.files")
file(REMOVE_RECURSE "${staged}")
# zip adds to an archive that is there.
file(REMOVE "${OUTPUT}")
cmake_path(GET OUTPUT PARENT_PATH output_dir)
file(MAKE_DIRECTORY "${staged}" "${output_dir}")
cmake_path(GET PROGRAM FILENAME program_name)
file(COPY_FILE "${PROGRAM}" "${staged}/${program_name}")
file(COPY_FILE "${LICENSE}" "${staged}/LICENSE")
file(CHMOD "${staged}/${program_name}" PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CHMOD "${staged}/LICENSE" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND touch --no-dereference "--date=@${EPOCH}" "${program_name}" LICENSE
    WORKING_DIRECTORY "${staged}" COMMAND_ERROR_IS_FATAL ANY)
set(ENV{TZ} UTC0)
execute_process(COMMAND "${ZIP_PROGRAM}" --quiet -9 -X "${OUTPUT}" LICENSE "${program_name}"
    WORKING_DIRECTORY "${staged}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${staged}")
