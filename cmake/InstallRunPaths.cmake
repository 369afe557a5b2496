# Run at the end of the install: every installed binary that carries the
# build tree's run path (QUELDA_BUILD_RUNPATH) gets the way from its own folder
# to the installed library folder (QUELDA_PRIVATE_LIBRARY_FOLDER) instead,
# e.g. $ORIGIN/../lib/quelda-sonvair for a program in bin. The new one is
# shorter, so it is written in place.
foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    set(staged "$ENV{DESTDIR}${file}")
    if(IS_SYMLINK "${staged}" OR IS_DIRECTORY "${staged}")
        continue()
    endif()
    unset(runpath)
    file(READ_ELF "${staged}" RUNPATH runpath CAPTURE_ERROR not_elf)
    string(REPLACE ";" ":" runpath "${runpath}")
    if(runpath STREQUAL QUELDA_BUILD_RUNPATH)
        get_filename_component(folder "${file}" DIRECTORY)
        file(RELATIVE_PATH way "${folder}" "${QUELDA_PRIVATE_LIBRARY_FOLDER}")
        file(RPATH_CHANGE FILE "${staged}" OLD_RPATH "${runpath}" NEW_RPATH "$ORIGIN/${way}")
    endif()
endforeach()
