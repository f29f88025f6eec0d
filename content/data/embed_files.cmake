# Writes OUT: a C++ file that holds every file of FILES ("|"-separated, under
# ROOT) as a raw string, listed by embeddedDataFiles().
string(REPLACE "|" ";" files "${FILES}")
list(SORT files)
set(body "")
set(table "")
set(index 0)
foreach(path ${files})
  file(READ "${path}" text)
  string(FIND "${text}" ")railhop_data\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${path} holds the embedding delimiter")
  endif()
  file(RELATIVE_PATH name "${ROOT}" "${path}")
  string(APPEND body "constexpr char kFile${index}[] = R\"railhop_data(${text})railhop_data\";\n")
  string(APPEND table "        {\"${name}\", {kFile${index}, sizeof(kFile${index}) - 1}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from the data files of content/; do not edit.
#include \"content/data/data_files.h\"

namespace railhop::content {
namespace {
${body}}  // namespace

std::span<const DataFile> embeddedDataFiles() {
    static const DataFile files[] = {
${table}    };
    return files;
}

}  // namespace railhop::content
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
