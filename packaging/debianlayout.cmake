# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on the files it is about to pack: the last steps of a Debian game's layout, which
# `cmake --install` into a prefix of the player's own must not take (~/.local/games is on nobody's
# PATH). The program goes to /usr/games, where Debian keeps games, and loses the compiler's
# .comment note, as Debian's own packages do. Its data stays at ../share/zamroku from it.
# The game's own files: a folder of their own when the board's package is made beside.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_ZAM_GAME_STAGING}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(program "${usr}/${CPACK_ZAM_BINDIR}/zamroku")
if(NOT EXISTS "${program}")
    message(FATAL_ERROR "no program to move at ${program}")
endif()
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${program}" "${usr}/games/zamroku")
file(GLOB left "${usr}/${CPACK_ZAM_BINDIR}/*")
if(NOT left)
    file(REMOVE_RECURSE "${usr}/${CPACK_ZAM_BINDIR}")
endif()
# The 成績 chart's module stays where the program looks for it, ../<libdir>/zamroku from games/
# as from bin/, and loses the same note.
file(GLOB modules "${usr}/${CPACK_ZAM_CHART_MODULE_DIR}/*")
if(NOT modules)
    message(FATAL_ERROR "no chart module in ${usr}/${CPACK_ZAM_CHART_MODULE_DIR}")
endif()
foreach(file "${usr}/games/zamroku" ${modules})
    execute_process(COMMAND "${CPACK_ZAM_OBJCOPY}" --remove-section=.comment "${file}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "objcopy could not remove the .comment section of ${file}")
    endif()
endforeach()
