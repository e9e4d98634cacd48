# Writes each text of a JSON array as a JSON string, a Turtle literal and a
# C string literal, with the build's own quoting functions.
#   cmake -DQUOTING=<cmake/c_text.cmake> -DTEXTS=<texts.json> -DOUT=<folder> -P write_quoted_texts.cmake
include("${QUOTING}")
file(READ "${TEXTS}" json)
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")
set(jsonItems "")
set(turtle "")
set(cItems "")
foreach(i RANGE ${last})
  string(JSON text GET "${json}" ${i})
  vt_quoted_string("${text}" quoted)
  list(APPEND jsonItems "${quoted}")
  string(APPEND turtle "<urn:text:${i}> <urn:text:is> ${quoted} .\n")
  vt_c_string("${text}" literal)
  string(APPEND cItems "    ${literal},\n")
endforeach()
list(JOIN jsonItems ",\n  " jsonItems)
file(WRITE "${OUT}/texts.json" "[\n  ${jsonItems}\n]\n")
file(WRITE "${OUT}/texts.ttl" "${turtle}")
file(WRITE "${OUT}/texts.c" "#include <stdio.h>
#include <string.h>
static const char* const texts[] = {
${cItems}};
int main(void) {
    for (size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i) fwrite(texts[i], 1, strlen(texts[i]) + 1, stdout);
    return 0;
}
")
