# Writes a C++ source that holds files as byte arrays, for data the program
# carries inside itself (run at build time, also for a cross build: it needs
# only CMake).
#
#   cmake -DOUTPUT=<file.cpp> -DHEADER=<include> -DNAMESPACE=<ns>
#         -DFILES=<name>=<path>[;<name>=<path>...] -P EmbedBytes.cmake
#
# The source defines `const std::vector<<NAMESPACE>::File>& <NAMESPACE>::All()`,
# each File holding the name and the bytes (a std::string_view), in the order
# given; the header declares them.
cmake_minimum_required(VERSION 3.25)

foreach(var OUTPUT HEADER NAMESPACE FILES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "EmbedBytes.cmake: ${var} is not set")
  endif()
endforeach()

set(arrays "")
set(entries "")
set(index 0)
foreach(entry IN LISTS FILES)
  string(FIND "${entry}" "=" eq)
  string(SUBSTRING "${entry}" 0 ${eq} name)
  math(EXPR from "${eq} + 1")
  string(SUBSTRING "${entry}" ${from} -1 path)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # 24 bytes a line, two hex digits a byte.
  string(REPEAT "[0-9a-f]" 48 line)
  string(REGEX REPLACE "(${line})" "\\1\n" bytes "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(APPEND arrays "// ${name}: ${size} bytes\nconst unsigned char kFile${index}[] = {\n${bytes}\n};\n\n")
  string(APPEND entries "        {\"${name}\", std::string_view(reinterpret_cast<const char*>(kFile${index}), ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()

set(text "// Made at build time by cmake/EmbedBytes.cmake: do not edit.\n#include \"${HEADER}\"\n\nnamespace {\n\n${arrays}} // namespace\n\nnamespace ${NAMESPACE} {\n\nconst std::vector<File>& All() {\n    static const std::vector<File> files = {\n${entries}    };\n    return files;\n}\n\n} // namespace ${NAMESPACE}\n")
# Written only when it changes, so that nothing is compiled again for nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
