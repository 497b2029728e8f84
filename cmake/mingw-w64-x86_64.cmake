# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers, the
# posix-threads flavour (Qt 6 and std::thread need it). Used for Qt itself,
# the C libraries and the show: one file, so they all agree.
#
# ZANFOR_WINDOWS_PREFIXES: the install prefixes of the cross-built Qt and C
# libraries (scripts/windows-toolchain prints them).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZANFOR_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZANFOR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZANFOR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZANFOR_MINGW_TRIPLE}-windres)

# try_compile projects read this file again without the cache: hand the
# prefixes on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZANFOR_WINDOWS_PREFIXES)

# Headers and libraries come from the MinGW sysroot and our prefixes, never
# from the Linux host; programs (moc, rcc, uic) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ZANFOR_MINGW_TRIPLE} ${ZANFOR_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config answers for Windows libraries only.
set(_zanfor_pc "")
foreach(_prefix IN LISTS ZANFOR_WINDOWS_PREFIXES)
  list(APPEND _zanfor_pc ${_prefix}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" _zanfor_pc "${_zanfor_pc}")
set(ENV{PKG_CONFIG_LIBDIR} "${_zanfor_pc}")
set(ENV{PKG_CONFIG_PATH} "")

# Tests built for Windows run under Wine (Debian's wine64 keeps its loader
# out of PATH).
find_program(ZANFOR_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ZANFOR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZANFOR_WINE})
endif()
