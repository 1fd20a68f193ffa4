# Libraries the program links, all from Debian's packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl)
pkg_check_modules(SDL_IMAGE REQUIRED IMPORTED_TARGET SDL_image)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
# libcurl's headers only: platform/CurlLibrary.cpp loads the library when the first download starts.
pkg_check_modules(CURL REQUIRED libcurl)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
# Inflating a PNG's data before it is decoded, to see that it ends with the picture's rows.
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
# Account password hashes.
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
find_package(OpenGL REQUIRED)
find_package(GLUT REQUIRED)
# SDL_sound's header only: platform/SoundLibrary.cpp loads the library when the first sound is
# decoded.
find_path(SDL_SOUND_INCLUDE_DIR SDL_sound.h PATH_SUFFIXES SDL REQUIRED)
# UPnP port mapping, for the legacy program only (legacy/).
find_library(MINIUPNPC_LIBRARY NAMES miniupnpc REQUIRED)

add_library(tv_external INTERFACE)
target_link_libraries(tv_external INTERFACE
  PkgConfig::SDL PkgConfig::SDL_IMAGE PkgConfig::ZLIB PkgConfig::ENET PkgConfig::X11 PkgConfig::SODIUM
  OpenGL::GL OpenGL::GLU GLUT::GLUT Threads::Threads ${CMAKE_DL_LIBS})
target_include_directories(tv_external INTERFACE ${SDL_SOUND_INCLUDE_DIR} ${CURL_INCLUDE_DIRS})
