# Run by cpack once it has written the packages (CPACK_POST_BUILD_SCRIPTS):
# the debug symbols package beside each is put right (repack_dbgsym.sh).
foreach(package ${CPACK_PACKAGE_FILES})
  get_filename_component(folder "${package}" DIRECTORY)
  file(GLOB ddebs "${folder}/*-dbgsym_*.ddeb")
  foreach(ddeb ${ddebs})
    execute_process(COMMAND "${CMAKE_CURRENT_LIST_DIR}/repack_dbgsym.sh" "${ddeb}"
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endforeach()
