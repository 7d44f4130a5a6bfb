# SPDX-License-Identifier: GPL-3.0-or-later
# The world board's Debian package, zamroku-board, made by the same `cpack -G DEB` as the game's:
# each is a CPack component, the game's files in the one their install rules name by default
# ("Unspecified"), the board's in `board`. Included from packaging/CMakeLists.txt before CPack.
#
# The board's files go only into its package (or `cmake --install build --component board`): a
# player's `cmake --install` of the game installs no server.
if(NOT TARGET zamroku-board)
    return()
endif()

set(zam_board_dir ${CMAKE_CURRENT_SOURCE_DIR}/board)
set(zam_board_docdir ${CMAKE_INSTALL_DATADIR}/doc/zamroku-board)

install(TARGETS zamroku-board RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT board EXCLUDE_FROM_ALL)
# The unit goes to /usr/lib/systemd/system here; the package moves it to /lib, where Debian 12
# keeps units (boardlayout.cmake).
install(FILES ${zam_board_dir}/zamroku-board.service DESTINATION lib/systemd/system
    COMPONENT board EXCLUDE_FROM_ALL)

configure_file(${zam_board_dir}/zamroku-board.1.in zamroku-board.1 @ONLY)
add_custom_command(OUTPUT zamroku-board.1.gz
    COMMAND gzip -9nkf zamroku-board.1
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/zamroku-board.1
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    COMMENT "Compressing the board's manual page"
    VERBATIM)
add_custom_command(OUTPUT board-changelog.gz
    COMMAND gzip -9n -c ${zam_board_dir}/changelog > board-changelog.gz
    DEPENDS ${zam_board_dir}/changelog
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    COMMENT "Compressing the board's changelog")
add_custom_target(zam-board-docs ALL
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/zamroku-board.1.gz ${CMAKE_CURRENT_BINARY_DIR}/board-changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zamroku-board.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT board EXCLUDE_FROM_ALL)
install(FILES copyright DESTINATION ${zam_board_docdir} COMPONENT board EXCLUDE_FROM_ALL)
install(FILES ${zam_board_dir}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME zamroku-board COMPONENT board EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/board-changelog.gz DESTINATION ${zam_board_docdir}
    RENAME changelog.gz COMPONENT board EXCLUDE_FROM_ALL)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified board)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME zamroku)
set(CPACK_DEBIAN_BOARD_PACKAGE_NAME zamroku-board)
# A server, not a game: dependencies read from its binary, plus the SQLite driver of its default
# database; PostgreSQL's driver only for those who use it.
set(CPACK_DEBIAN_BOARD_PACKAGE_SECTION net)
set(CPACK_DEBIAN_BOARD_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_DEBIAN_BOARD_PACKAGE_SUGGESTS "libqt6sql6-psql")
set(CPACK_DEBIAN_BOARD_DESCRIPTION "world leaderboard server for the game zamroku
The world board keeps the best lap of every player on every stage of the
mouse-dexterity game zamroku, in the normal and the reverse mode. A record
counts only when the board replays the run's path through the game's own rules
on the stage's own picture and reaches the goal at exactly the lap claimed.

It speaks JSON over HTTP or HTTPS, keeps its data in SQLite or PostgreSQL, and
serves a read-only web page of the rankings with each record's path drawn over
its stage. A hardened systemd unit is included, not enabled on installation.")
set(CPACK_ZAM_BOARD_PROGRAM ${CMAKE_INSTALL_BINDIR}/zamroku-board)
