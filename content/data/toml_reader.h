#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

#include "content/data/data_error.h"
#include "engine/core/math.h"

namespace railhop::content {

// Parses a whole data file; a syntax error becomes a DataError at its place.
toml::table parseToml(std::string_view text, const std::string& file);

// Reads the fields of one table of a data file. Every fault, a missing or
// mistyped field, a value out of range, a key nobody reads, becomes a
// DataError that names the file, the line and the field.
class TableReader {
public:
    // `what` names the table in messages: "[[station]]", "the level".
    TableReader(const toml::table& table, const std::string& file, std::string what);

    const std::string& file() const { return file_; }
    const std::string& what() const { return what_; }
    int line() const;
    // The line of that field, or the table's when it is absent.
    int lineOf(std::string_view key) const;
    // Where that field is written, or the table when it is absent.
    SourcePlace placeOf(std::string_view key) const;
    // Where each entry of an array field is written; empty when it is absent or not an array.
    std::vector<SourcePlace> entryPlaces(std::string_view key) const;
    bool has(std::string_view key) const;

    int integer(std::string_view key, int min, int max);
    int integer(std::string_view key, int min, int max, int fallback);
    float number(std::string_view key, float min, float max);
    float number(std::string_view key, float min, float max, float fallback);
    std::string text(std::string_view key);
    std::string text(std::string_view key, const std::string& fallback);
    bool flag(std::string_view key, bool fallback);
    engine::Vec3 vec3(std::string_view key);
    engine::Vec3 vec3(std::string_view key, const engine::Vec3& fallback);
    // "#rrggbb" or "#rrggbbaa".
    engine::Color color(std::string_view key);
    // One of `names`; the index of the one given.
    int choice(std::string_view key, const std::vector<std::string_view>& names);
    int choice(std::string_view key, const std::vector<std::string_view>& names, int fallback);
    std::vector<int> integers(std::string_view key, int min, int max);
    std::vector<float> numbers(std::string_view key, float min, float max);
    std::vector<engine::Color> colors(std::string_view key);

    TableReader table(std::string_view key);
    // An array of tables; empty when the key is absent.
    std::vector<TableReader> tables(std::string_view key);

    // Faults at the table, or at one of its fields.
    [[noreturn]] void fail(const std::string& message) const;
    [[noreturn]] void fail(std::string_view key, const std::string& message) const;

    // A key that no read asked for is a fault: most likely a misspelt field.
    void done() const;

private:
    const toml::node& require(std::string_view key);
    const toml::node* find(std::string_view key);
    [[noreturn]] void failAt(const toml::node& node, const std::string& message) const;
    std::string field(std::string_view key) const;

    const toml::table* table_;
    std::string file_;
    std::string what_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace railhop::content
