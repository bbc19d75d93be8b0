# Mirrors the authored content folders into the build, so that removed files do not linger there.
file(GLOB entries RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(entry ${entries})
    file(REMOVE_RECURSE ${TARGET}/${entry})
    file(COPY ${SOURCE}/${entry} DESTINATION ${TARGET})
endforeach()
