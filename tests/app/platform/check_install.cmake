# Installs the build into a fresh prefix and checks that a Linux desktop finds the program there.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DEXPECT_PROGRAM=0|1 -P check_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result
  OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected share/applications/orvanta.desktop)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/orvanta.png)
endforeach()
if(EXPECT_PROGRAM)
  list(APPEND expected bin/orvanta)
endif()

foreach(file IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "missing after installation: ${file}")
  endif()
endforeach()

file(STRINGS "${PREFIX}/share/applications/orvanta.desktop" entry)
foreach(line "Exec=orvanta" "Icon=orvanta" "Name=Orvanta")
  list(FIND entry "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
