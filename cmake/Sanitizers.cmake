if(GLOOMFEN_SANITIZE)
    # -gz: unoptimised objects carry debug information several times their code; compressed, a
    # sanitized build takes half the disk, and its reports still name files and lines.
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -gz)
    add_link_options(-fsanitize=address,undefined)
    # Programs at a fixed address: the sanitizers' data for every check holds millions of pointers,
    # which a position-independent program relocates at each start, a third of a test's own time.
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()
