if(GLOOMFEN_SANITIZE)
    # -gz: unoptimised objects carry debug information several times their code; compressed, a
    # sanitized build takes half the disk, and its reports still name files and lines.
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -gz)
    add_link_options(-fsanitize=address,undefined)
endif()
