# Every library comes from Debian's packages (scripts/setup installs them).
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(PkgConfig REQUIRED)
if(GLOOMFEN_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(GLOOMFEN_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()

# Platform backends.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# Told whether a window manager runs, so full screen works without one.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
# Text: bidirectional levels, shaping, line breaking, glyphs.
pkg_check_modules(TEXT REQUIRED IMPORTED_TARGET fribidi libunibreak harfbuzz freetype2)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(ZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)
