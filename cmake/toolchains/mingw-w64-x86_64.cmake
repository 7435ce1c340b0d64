# Cross-builds the engine, the command line and their tests for 64-bit Windows with Debian's
# MinGW-w64 compilers (g++-mingw-w64-x86-64-posix: the POSIX thread model, which std::thread
# needs). scripts/windows-tests.sh uses it and runs the tests under Wine.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#         -DORVANTA_BUILD_APP=OFF -DORVANTA_WINDOWS_PREFIX=<folder with GoogleTest, CLI11, json>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVANTA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORVANTA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVANTA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVANTA_MINGW_TRIPLE}-windres)

# Libraries and packages come from the MinGW sysroot and from the folder the Windows builds of
# the dependencies are installed in, never from the host's /usr.
set(ORVANTA_WINDOWS_PREFIX "" CACHE PATH "Folder holding the Windows builds of the dependencies")
set(CMAKE_FIND_ROOT_PATH /usr/${ORVANTA_MINGW_TRIPLE} ${ORVANTA_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVANTA_WINDOWS_PREFIX)

# The programs carry the MinGW runtime (libstdc++, libgcc, winpthread) inside: they run from any
# folder without DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine runs the test programs, for ctest and for the listing of the GoogleTest cases.
find_program(ORVANTA_WINE NAMES wine64 wine)
if(ORVANTA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVANTA_WINE})
endif()
