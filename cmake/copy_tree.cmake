# Copies the tree SRC over DST, keeping files that did not change.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  get_filename_component(d ${DST}/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${d})
  configure_file(${SRC}/${f} ${DST}/${f} COPYONLY)
endforeach()
