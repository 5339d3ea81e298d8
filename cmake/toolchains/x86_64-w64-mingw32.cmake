# 64-bit Windows with Debian's MinGW-w64 cross compiler (g++-mingw-w64-x86-64), posix threads.
# Tests run under wine (Debian's wine64), in a private prefix inside the build folder.
include(${CMAKE_CURRENT_LIST_DIR}/x86_64-w64-mingw32-compilers.cmake)

# Linked statically, so wine needs no MinGW runtime DLLs next to the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The first start creates the prefix (some seconds); later starts reuse it. Without a console,
# QtTest writes its report as debugger output: wine shows that (and nothing else of its own) on
# standard error, so that a failing window test says why.
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all,+debugstr /usr/lib/wine/wine64)
