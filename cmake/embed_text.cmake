# Writes IN as a raw string literal into OUT; the delimiter is long enough that no text in the project
# contains it.
file(READ "${IN}" content)
string(FIND "${content}" ")corv_embed\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${IN} contains the embedding delimiter")
endif()
file(WRITE "${OUT}.tmp" "#pragma once\n#include <string_view>\ninline constexpr std::string_view ${SYMBOL} = R\"corv_embed(${content})corv_embed\";\n")
file(RENAME "${OUT}.tmp" "${OUT}")
