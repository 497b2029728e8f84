# The Windows build: the same targets as on Linux, found in the static Qt and
# C libraries that scripts/windows-toolchain cross-built (their prefixes come
# in ZANFOR_WINDOWS_PREFIXES through cmake/mingw-w64-x86_64.cmake).
#
# Everything links statically: zanfor.exe is one file that needs nothing but
# Windows' own DLLs.

# zlib of libz-mingw-w64-dev, the static one (not its DLL's import library).
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
if(NOT ZANFOR_CORE_ONLY)
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
  find_package(PNG REQUIRED)
endif()
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)

# libgcc, libstdc++ and winpthread go into every executable, so nothing of the
# compiler needs shipping.
add_link_options(-static -static-libgcc -static-libstdc++)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_link_options(-s)
endif()

# A test waits for its discovery until it runs: the build itself never starts Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

pkg_check_modules(ESPEAK REQUIRED IMPORTED_TARGET espeak-ng)
pkg_check_modules(SOXR REQUIRED IMPORTED_TARGET soxr)
pkg_check_modules(FFTW REQUIRED IMPORTED_TARGET fftw3f)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
# The results export writes .xlsx with libxlsxwriter, over the static zlib.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
set_property(TARGET PkgConfig::XLSXWRITER APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
if(NOT ZANFOR_CORE_ONLY)
  pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
  pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
  pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
endif()

if(TARGET Qt6::Gui)
  # The DirectWrite font database and engine that scripts/windows-toolchain
  # adds to the static Qt Gui use Windows' DirectWrite and Direct2D.
  set_property(TARGET Qt6::Gui APPEND PROPERTY INTERFACE_LINK_LIBRARIES dwrite d2d1)
endif()

# The headers of static libsodium and espeak-ng must not ask for their DLLs
# (espeak-ng's only switch for that is the one its own build uses).
set_property(TARGET PkgConfig::SODIUM APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS SODIUM_STATIC)
set_property(TARGET PkgConfig::ESPEAK APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS LIBESPEAK_NG_EXPORT)
# What the static libraries need of Windows and of each other (a shared
# library would have brought it along).
set_property(TARGET PkgConfig::SODIUM APPEND PROPERTY INTERFACE_LINK_LIBRARIES advapi32)
if(TARGET PkgConfig::FREEXL)
  # freexl's iconv: scripts/windows/iconv, over Windows' code pages.
  find_library(ZANFOR_ICONV iconv REQUIRED)
  set_property(TARGET PkgConfig::FREEXL APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${ZANFOR_ICONV})
endif()
if(TARGET PkgConfig::LIBZIP)
  set_property(TARGET PkgConfig::LIBZIP APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS ZIP_STATIC)
  set_property(TARGET PkgConfig::LIBZIP APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB bcrypt)
endif()

# A static Qt links only the default platform plugin (windows); the widget
# tests run on the offscreen one, imported into each test program of the
# given folders.
function(zanfor_import_offscreen_plugin)
  foreach(dir IN LISTS ARGN)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
      endif()
    endforeach()
  endforeach()
endfunction()
