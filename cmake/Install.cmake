# The installed game: the program, its content, and what a desktop needs to list and start it.
# The icons' PNG sizes and the store screenshots are made at install time by our own tools and the
# game's --screenshot option, so nothing rasterised is kept in the sources.
set(GLOOMFEN_APP_ID "org.gloomfen.Gloomfen")
# AppStream lists screenshots by web address: where the release's pictures are published. The
# same pictures are installed in share/gloomfen/screenshots.
set(GLOOMFEN_SCREENSHOT_URL "https://gloomfen.org/screenshots/${PROJECT_VERSION}"
    CACHE STRING "Web address under which the installed screenshots are published")

install(TARGETS gloomfen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The art's notes are for its makers; the game reads none of them.
install(DIRECTORY content/ DESTINATION ${GLOOMFEN_INSTALL_CONTENT_DIR} PATTERN README.md EXCLUDE)
install(FILES dist/${GLOOMFEN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES content/sprites/common/gloomfen.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${GLOOMFEN_APP_ID}.svg)
# Man page and changelog compressed as Debian keeps them (-n: the same bytes at every build).
set(GLOOMFEN_COMPRESSED ${CMAKE_BINARY_DIR}/dist/gloomfen.6.gz ${CMAKE_BINARY_DIR}/dist/changelog.gz)
add_custom_command(OUTPUT ${GLOOMFEN_COMPRESSED}
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/dist/gloomfen.6 > ${CMAKE_BINARY_DIR}/dist/gloomfen.6.gz
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/dist/changelog > ${CMAKE_BINARY_DIR}/dist/changelog.gz
    DEPENDS dist/gloomfen.6 dist/changelog VERBATIM)
add_custom_target(gloomfen_dist_files ALL DEPENDS ${GLOOMFEN_COMPRESSED})
install(FILES ${CMAKE_BINARY_DIR}/dist/gloomfen.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/dist/changelog.gz dist/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# name | scene | frames | caption
set(GLOOMFEN_SCREENSHOTS
    "menu|Menu|90|The menu, under a starry sky"
    "map|0_Menu_LevelSelection|150|The map of the seven levels"
    "level|Level1|700|Tap two hiding spots to find a pair of ghosts"
    "end|End|240|The end scene celebrates every level won")
set(GLOOMFEN_SCREENSHOT_TAGS "")
set(GLOOMFEN_SCREENSHOT_RUNS "")
foreach(shot ${GLOOMFEN_SCREENSHOTS})
    string(REPLACE "|" ";" fields "${shot}")
    list(GET fields 0 name)
    list(GET fields 1 scene)
    list(GET fields 2 frames)
    list(GET fields 3 caption)
    list(APPEND GLOOMFEN_SCREENSHOT_RUNS "${name}|${scene}|${frames}")
    set(kind "")
    if(name STREQUAL "map")
        set(kind " type=\"default\"")
    endif()
    string(APPEND GLOOMFEN_SCREENSHOT_TAGS
        "    <screenshot${kind}>\n"
        "      <caption>${caption}</caption>\n"
        "      <image type=\"source\" width=\"1280\" height=\"720\">${GLOOMFEN_SCREENSHOT_URL}/${name}.png</image>\n"
        "    </screenshot>\n")
endforeach()
string(REGEX REPLACE "\n$" "" GLOOMFEN_SCREENSHOT_TAGS "${GLOOMFEN_SCREENSHOT_TAGS}")
set(SCREENSHOTS "${GLOOMFEN_SCREENSHOT_TAGS}")
set(VERSION "${PROJECT_VERSION}")
configure_file(dist/${GLOOMFEN_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${GLOOMFEN_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${GLOOMFEN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    foreach(size 16 24 32 48 64 128 256 512)
        set(folder \"\${root}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/\${size}x\${size}/apps\")
        file(MAKE_DIRECTORY \"\${folder}\")
        execute_process(COMMAND \"$<TARGET_FILE:gloomfen_svg_preview>\" one \"${CMAKE_SOURCE_DIR}/content/sprites/common/gloomfen.svg\"
                                \"\${folder}/${GLOOMFEN_APP_ID}.png\" \${size} \${size}
                        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    set(shots \"\${root}/${GLOOMFEN_INSTALL_CONTENT_DIR}/screenshots\")
    file(MAKE_DIRECTORY \"\${shots}\")
    foreach(shot ${GLOOMFEN_SCREENSHOT_RUNS})
        string(REPLACE \"|\" \";\" fields \"\${shot}\")
        list(GET fields 0 name)
        list(GET fields 1 scene)
        list(GET fields 2 frames)
        execute_process(COMMAND \"$<TARGET_FILE:gloomfen>\" --headless --size 1280x720 --seed 7
                                --content \"${CMAKE_SOURCE_DIR}/content\" --data-dir \"${CMAKE_BINARY_DIR}/dist/shot-data\"
                                --scene \${scene} --frames \${frames} --screenshot \"\${shots}/\${name}.png\"
                        OUTPUT_QUIET ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    file(REMOVE_RECURSE \"${CMAKE_BINARY_DIR}/dist/shot-data\")
")

# A Debian package of the installed tree; its dependencies come from the libraries the program
# links (dpkg-shlibdeps), not from a list kept by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gloomfen)
set(CPACK_PACKAGE_VENDOR "The Gloomfen developers")
set(GLOOMFEN_PACKAGE_MAINTAINER "The Gloomfen developers <gloomfen@gloomfen.org>"
    CACHE STRING "The Debian package's maintainer")
set(CPACK_PACKAGE_CONTACT "${GLOOMFEN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "memory game of pairs for young children, with friendly ghosts")
set(CPACK_PACKAGE_DESCRIPTION "A memory game of pairs for young children, played with friendly ghosts
hidden in night-time scenes. Tap a hiding spot, then another: when the two
ghosts are of one kind the pair is won. Seven levels on a map, an end scene,
saved progress, sixteen languages, and mouse, touch, keyboard or gamepad play.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-andika, fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/dist/DebianLayout.cmake)
include(CPack)
