# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# std::thread and std::mutex need) and runs what the build runs under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VUVARUV_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VUVARUV_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VUVARUV_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VUVARUV_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VUVARUV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime libraries are linked in, so the programs and tests run from any folder
# (and under Wine) without the MinGW DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's wine64 package has no wrapper on the PATH; its loader lives in /usr/lib/wine.
find_program(VUVARUV_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VUVARUV_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VUVARUV_WINE})
endif()
