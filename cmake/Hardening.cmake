# The distribution's usual hardening for what is shipped (its compilers already make programs
# position-independent): checked buffer functions, stack guards and a read-only symbol table
# bound at start. The sanitizer and fuzzing builds keep their own instrumentation instead, which
# fortified functions would bypass.
if(NOT GLOOMFEN_SANITIZE AND NOT GLOOMFEN_FUZZ)
    add_compile_options(-fstack-protector-strong $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE$<SEMICOLON>-D_FORTIFY_SOURCE=2>)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
