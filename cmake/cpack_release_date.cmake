# Read by cpack before it packs: the release date the build was configured with, for the
# archives cpack writes, which date their entries SOURCE_DATE_EPOCH where it is set.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_REACTION_SOURCE_DATE_EPOCH}")
