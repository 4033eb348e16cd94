# Installs the build at BUILD into PREFIX and checks that the programs, the desktop entry and
# its icon land in the standard places: cmake -DBUILD=... -DPREFIX=... -P InstallLayout.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file bin/QX_Manager bin/qxm share/applications/zelk-manager.desktop
             share/icons/hicolor/64x64/apps/zelk-manager.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(STRINGS ${PREFIX}/share/applications/zelk-manager.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=QX_Manager --choose")
  message(FATAL_ERROR "the desktop entry starts: ${exec}")
endif()
