/*
 * Hands the fuzzer's bytes to the level parser, with DataError as the accepted refusal.
 */
#include "content/data/level_plan.h"
#include "fuzz/data_file_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return readDataFile<railhop::content::parseLevel>(data, size, "level_99.toml");
}
