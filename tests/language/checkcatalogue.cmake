# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the English catalogue lacks the English of a text the sources show: an entry left
# unfinished, or a text the catalogue does not have yet (it comes in unfinished when a copy is
# brought up to date), or an entry whose text is gone from the sources.
#   cmake -DLUPDATE=… -DCATALOGUE=….ts -DSOURCE_LIST=file -DWORK=folder -P checkcatalogue.cmake
foreach(name LUPDATE CATALOGUE SOURCE_LIST WORK)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "checkcatalogue.cmake needs -D${name}=…")
    endif()
endforeach()

# The entries of a catalogue the way a reader sees them: context, source, and what is wrong.
function(unfinished_entries file out)
    file(READ "${file}" ts)
    # CMake's lists split at ; and bracket pairs: the texts' own are set aside first.
    string(REPLACE ";" "&#59;" ts "${ts}")
    string(REPLACE "[" "&#91;" ts "${ts}")
    string(REPLACE "]" "&#93;" ts "${ts}")
    set(found "")
    string(REPLACE "</context>" "</context>;" contexts "${ts}")
    foreach(context IN LISTS contexts)
        if(NOT context MATCHES "<name>([^<]*)</name>")
            continue()
        endif()
        set(name "${CMAKE_MATCH_1}")
        string(REPLACE "</message>" "</message>;" messages "${context}")
        foreach(message IN LISTS messages)
            if(message MATCHES "<source>([^<]*)</source>")
                set(source "${CMAKE_MATCH_1}")
                if(message MATCHES "type=\"(unfinished|vanished|obsolete)\"")
                    list(APPEND found "  ${name}: ${source} (${CMAKE_MATCH_1})")
                elseif(message MATCHES "<translation></translation>|<translation/>")
                    list(APPEND found "  ${name}: ${source} (empty)")
                endif()
            endif()
        endforeach()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

unfinished_entries("${CATALOGUE}" in_file)
if(in_file)
    list(JOIN in_file "\n" lines)
    message(FATAL_ERROR "${CATALOGUE} has entries without their English:\n${lines}")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(name "${CATALOGUE}" NAME)
set(copy "${WORK}/${name}")
file(COPY_FILE "${CATALOGUE}" "${copy}")
# Includes are found from the top of the sources, as the build finds them: a tr() in a class
# lupdate has not seen declared is not placed in that class's context.
get_filename_component(top "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
execute_process(
    COMMAND "${LUPDATE}" -silent -no-obsolete -locations none -source-language ja -target-language en
            -I "${top}" "@${SOURCE_LIST}" -ts "${copy}"
    RESULT_VARIABLE status
    ERROR_VARIABLE complaints
    TIMEOUT 120)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status}):\n${complaints}")
endif()
if(complaints)
    # Texts lupdate cannot place (a tr() outside a class it knows, say) come out here.
    message(FATAL_ERROR "lupdate complained about the sources:\n${complaints}")
endif()
unfinished_entries("${copy}" in_sources)
if(in_sources)
    list(JOIN in_sources "\n" lines)
    message(FATAL_ERROR "Texts the sources show that ${name} has no English for "
        "(run `cmake --build <build> --target zamroku_lupdate`, then fill them in):\n${lines}")
endif()
message(STATUS "${name}: every text has its English")
