#pragma once

#include <span>
#include <string>
#include <string_view>

namespace railhop::content {

// A data file: its path from the repository root ("content/trains.toml") and
// its text.
struct DataFile {
    std::string name;
    std::string_view text;
};

// The data files of content/, built into the program so that it runs from
// anywhere. Regenerated from the files whenever one of them changes.
std::span<const DataFile> embeddedDataFiles();

}  // namespace railhop::content
