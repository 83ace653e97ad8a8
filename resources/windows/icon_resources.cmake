# Writes the program file's icon resources as a resource script fragment:
# icon image 30001 holds the image bytes of the icon file, and icon group 1
# names it with the icon file's own directory entry. The icon resources are
# raw resources of types 3 (RT_ICON) and 14 (RT_GROUP_ICON) so that both ids
# are ours; a plain ICON statement would number the image itself.
#
#   cmake -DICON=zindrel.ico -DOUTPUT=zindrel_icon.rc -P icon_resources.cmake

if(NOT ICON OR NOT OUTPUT)
    message(FATAL_ERROR "usage: cmake -DICON=<file.ico> -DOUTPUT=<file.rc> -P icon_resources.cmake")
endif()

set(image_id 30001)

file(READ "${ICON}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR file_size "${hex_length} / 2")

# Little-endian unsigned integer of `size` bytes at byte `offset`.
function(read_le out offset size)
    if(offset LESS 0 OR size LESS 1)
        message(FATAL_ERROR "${ICON}: bad read at ${offset}")
    endif()
    math(EXPR end "${offset} + ${size}")
    if(end GREATER file_size)
        message(FATAL_ERROR "${ICON}: truncated (needs ${end} bytes, has ${file_size})")
    endif()
    set(value 0)
    math(EXPR i "${size} - 1")
    while(i GREATER_EQUAL 0)
        math(EXPR at "(${offset} + ${i}) * 2")
        string(SUBSTRING "${hex}" ${at} 2 byte)
        math(EXPR value "(${value} << 8) + 0x${byte}")
        math(EXPR i "${i} - 1")
    endwhile()
    set(${out} ${value} PARENT_SCOPE)
endfunction()

read_le(reserved 0 2)
read_le(type 2 2)
read_le(count 4 2)
if(NOT reserved EQUAL 0 OR NOT type EQUAL 1)
    message(FATAL_ERROR "${ICON}: not an icon file")
endif()
if(NOT count EQUAL 1)
    message(FATAL_ERROR "${ICON}: expected one image, found ${count}")
endif()

# The directory entry: width, height, colour count, reserved (one byte each),
# planes, bits per pixel (two bytes each), image size and offset (four each).
read_le(size_and_colours 6 4)
read_le(planes 10 2)
read_le(bit_count 12 2)
read_le(image_size 14 4)
read_le(image_offset 18 4)
math(EXPR image_end "${image_offset} + ${image_size}")
if(image_size EQUAL 0 OR image_end GREATER file_size)
    message(FATAL_ERROR "${ICON}: image of ${image_size} bytes at ${image_offset} "
                        "does not fit the file's ${file_size} bytes")
endif()
math(EXPR odd "${image_size} % 2")
if(odd)
    message(FATAL_ERROR "${ICON}: image size ${image_size} is odd; raw data is written in words")
endif()

# Raw data is a list of 16-bit words, or 32-bit ones with an L suffix.
function(hex_word out value)
    math(EXPR word "${value} & 0xFFFF" OUTPUT_FORMAT HEXADECIMAL)
    set(${out} ${word} PARENT_SCOPE)
endfunction()

math(EXPR width_height "${size_and_colours} & 0xFFFF" OUTPUT_FORMAT HEXADECIMAL)
math(EXPR colours_reserved "(${size_and_colours} >> 16) & 0xFFFF" OUTPUT_FORMAT HEXADECIMAL)

set(group "0, 1, 1, ${width_height}, ${colours_reserved}, ${planes}, ${bit_count}, ${image_size}L, ${image_id}")

# The image bytes, as little-endian words, sixteen to a line.
math(EXPR hex_start "${image_offset} * 2")
math(EXPR hex_count "${image_size} * 2")
string(SUBSTRING "${hex}" ${hex_start} ${hex_count} image_hex)
string(REGEX REPLACE "(..)(..)" "0x\\2\\1, " words "${image_hex}")
string(REPEAT "0x...., " 16 line)
string(REGEX REPLACE "(${line})" "\\1\n" words "${words}")
string(REGEX REPLACE ", \n" ",\n    " words "${words}")
string(REGEX REPLACE "[, \n]+$" "" words "${words}")

get_filename_component(icon_name "${ICON}" NAME)
set(content "// Generated from ${icon_name}; do not edit.

LANGUAGE 0, 0

${image_id} 3
BEGIN
    ${words}
END

// Header: reserved, type 1 (icon), one entry. Entry: width and height,
// colour count and reserved, planes, bits per pixel, bytes, image id.
1 14
BEGIN
    ${group}
END
")

# Leave an unchanged file alone so that nothing is rebuilt for it.
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
    if(old STREQUAL content)
        return()
    endif()
endif()
file(WRITE "${OUTPUT}" "${content}")
