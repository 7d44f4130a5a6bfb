# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on the board's files before they are packed: the unit goes where Debian 12 keeps
# units, /lib/systemd/system, and the program loses the compiler's .comment note, as the game's does.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/board")
set(usr "${root}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(program "${usr}/${CPACK_ZAM_BOARD_PROGRAM}")
set(unit "${usr}/lib/systemd/system/zamroku-board.service")
foreach(file "${program}" "${unit}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "the board's package has no ${file}")
    endif()
endforeach()
file(MAKE_DIRECTORY "${root}/lib/systemd/system")
file(RENAME "${unit}" "${root}/lib/systemd/system/zamroku-board.service")
file(REMOVE_RECURSE "${usr}/lib")
execute_process(COMMAND "${CPACK_ZAM_OBJCOPY}" --remove-section=.comment "${program}" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "objcopy could not remove the .comment section of ${program}")
endif()
