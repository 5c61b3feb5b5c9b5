# Copies every fingering file from SRC to DST, leaving unchanged files alone.
file(MAKE_DIRECTORY "${DST}")
file(GLOB files LIST_DIRECTORIES false "${SRC}/*.apl")
foreach(f IN LISTS files)
    get_filename_component(n "${f}" NAME)
    file(COPY_FILE "${f}" "${DST}/${n}" ONLY_IF_DIFFERENT)
endforeach()
