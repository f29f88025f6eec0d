/*
 * Hands the fuzzer's bytes to the train parser, with DataError as the accepted refusal.
 */
#include "content/data/train_plan.h"
#include "fuzz/data_file_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return readDataFile<railhop::content::parseTrains>(data, size, "trains.toml");
}
