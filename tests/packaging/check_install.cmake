cmake_minimum_required(VERSION 3.25)

# Installs the build into a scratch DESTDIR and checks that the program, its
# launcher entry, its icon and its AppStream data land where desktops look.

file(REMOVE_RECURSE "${ROOT}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ROOT}
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    OUTPUT_VARIABLE output ERROR_VARIABLE output
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(usr "${ROOT}/usr")
set(desktop "${usr}/share/applications/org.zindrel.Zindrel.desktop")
set(metainfo "${usr}/share/metainfo/org.zindrel.Zindrel.metainfo.xml")
set(icon "${usr}/share/icons/hicolor/32x32/apps/zindrel.png")

set(failures)
macro(fail text)
    list(APPEND failures "${text}")
endmacro()

if(NOT EXISTS "${usr}/bin/zindrel")
    fail("no bin/zindrel")
endif()

foreach(pair "${desktop}|linux/org.zindrel.Zindrel.desktop"
             "${metainfo}|linux/org.zindrel.Zindrel.metainfo.xml"
             "${icon}|zindrel.png")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 installed)
    list(GET pair 1 source)
    if(NOT EXISTS "${installed}")
        fail("not installed: ${installed}")
        continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${installed}"
                            "${SOURCE_DIR}/resources/${source}"
                    RESULT_VARIABLE differs)
    if(differs)
        fail("${installed} differs from resources/${source}")
    endif()
endforeach()

# The hicolor folder names the icon's size: a PNG of 32 x 32 pixels.
if(EXISTS "${icon}")
    file(READ "${icon}" png_header LIMIT 24 HEX)
    string(SUBSTRING "${png_header}" 0 16 signature)
    string(SUBSTRING "${png_header}" 32 16 size)
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "0000002000000020")
        fail("${icon} is not a 32 x 32 PNG")
    endif()
endif()

# The launcher entry starts the installed program and names the installed icon.
if(EXISTS "${desktop}")
    file(STRINGS "${desktop}" lines)
    foreach(expected "Exec=zindrel" "Icon=zindrel")
        if(NOT expected IN_LIST lines)
            fail("${desktop} lacks ${expected}")
        endif()
    endforeach()
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} "${desktop}"
                    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        fail("desktop-file-validate:\n${output}")
    endif()
endif()

# Checks the metainfo against the installed tree: its launchable desktop file
# must be there.
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net "${usr}"
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    fail("appstreamcli validate-tree:\n${output}")
endif()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}")
endif()
message(STATUS "Installed tree in ${ROOT} is complete")
