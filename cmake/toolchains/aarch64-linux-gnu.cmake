# 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu). Tests run under qemu-user,
# which finds the target's loader and C library under /usr/aarch64-linux-gnu.
#
# Libraries of the target come from Debian multiarch (dpkg --add-architecture arm64): Qt's arm64
# packages install into /usr/lib/aarch64-linux-gnu, while moc, uic and rcc stay the host's own.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# qemu takes the loader from this root. Once Debian's multiarch libc6:arm64 is installed, its
# libc.so.6 comes first through ld.so.cache, and the cross package's loader from another glibc
# build next to it hangs in the first pthread_create: then the loader comes from libc6:arm64 too.
if(EXISTS /lib/ld-linux-aarch64.so.1)
    set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
else()
    set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
endif()

# Search /usr for the target's packages, but only in its multiarch folders: the host's
# x86_64-linux-gnu libraries and CMake packages must never be picked up.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host Qt provides the code generators of the target's Qt (same version, from qt6-base-dev).
set(QT_HOST_PATH /usr CACHE PATH "Host Qt for moc, uic and rcc")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Host Qt's CMake packages")

# The package is for arm64 whatever the machine that builds it.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
