#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/data/data_error.h"

// A data file of any bytes is read or refused with one clear DataError; any
// other way out (a crash, another exception, a sanitizer report) is a find.
template <auto parse>
int readDataFile(const std::uint8_t* data, std::size_t size, const char* name) {
    try {
        parse(std::string_view(reinterpret_cast<const char*>(data), size), name);
    } catch (const railhop::content::DataError&) {
    }
    return 0;
}
