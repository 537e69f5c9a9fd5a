# Every program links the whole engine: lld does it about three times faster than the default
# linker, debug information compressed included. Where it is missing the default one is used.
find_program(GLOOMFEN_LLD NAMES ld.lld)
if(GLOOMFEN_LLD)
    add_link_options(-fuse-ld=lld)
endif()
