/*
 * Turns TOML text into checked C++ values and throws a DataError at the first fault. parseToml
 * builds the tree; a TableReader then walks one table of it through a pointer, so the tree must
 * outlive its readers. The typed reads go through require or find, which note the key as read, and
 * then check the value before returning a copy. table and tables hand out child readers that keep
 * notes of their own. done belongs last on each reader, since it rejects the keys that no earlier
 * read noted.
 */
#include "content/data/toml_reader.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/data/data_error.h"

namespace railhop::content {
namespace {

// Gives -1 for anything but a hex digit, which makes parseColor refuse the whole string.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Scales each pair of hex digits from 0..255 to 0..1: "#ff8000" gives 1, 128/255 (about 0.5) and
// 0. Alpha keeps its starting 1 when only six digits are written.
std::optional<engine::Color> parseColor(std::string_view s) {
    // The length is tested first, so s[0] is not read from an empty string and the loop finds both
    // digits of every pair.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = hexDigit(s[i + 1]);
        const int lo = hexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

// The article is part of each name so that it fits straight into "should be a string, not an
// integer".
std::string typeName(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::table: return "a table";
        case toml::node_type::array: return "an array";
        case toml::node_type::string: return "a string";
        case toml::node_type::integer: return "an integer";
        case toml::node_type::floating_point: return "a number";
        case toml::node_type::boolean: return "true or false";
        default: return "a date or time";
    }
}

// Edits (insertions, deletions, substitutions) from a to b.
size_t editDistance(std::string_view a, std::string_view b) {
    // One row is enough: after pass i, row[j] is the distance from the first i characters of a to
    // the first j of b. "gage" to "gauge" comes to 1; two swapped letters, as in "nmae" for
    // "name", come to 2.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // This is still the previous pass's value; it is saved before the overwrite because
            // the next column needs it as its diagonal.
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

SourcePlace placeOfNode(const toml::node& node) {
    const auto& begin = node.source().begin;
    return {static_cast<int>(begin.line), static_cast<int>(begin.column)};
}

// A whole number counts as a number too, so a file may write 20 for 20.0. value_exact does not
// convert between the two, hence the two tries.
std::optional<double> numberOf(const toml::node& node) {
    if (auto v = node.value_exact<int64_t>()) return static_cast<double>(*v);
    if (auto v = node.value_exact<double>()) return *v;
    return std::nullopt;
}

}  // namespace

toml::table parseToml(std::string_view text, const std::string& file) {
    try {
        return toml::parse(text, file);
    } catch (const toml::parse_error& e) {
        // The description is copied into a string because e is gone once the handler is left.
        throw DataError(file, static_cast<int>(e.source().begin.line), static_cast<int>(e.source().begin.column),
                        std::string(e.description()));
    }
}

TableReader::TableReader(const toml::table& table, const std::string& file, std::string what)
    : table_(&table), file_(file), what_(std::move(what)) {}

int TableReader::line() const { return static_cast<int>(table_->source().begin.line); }

int TableReader::lineOf(std::string_view key) const { return placeOf(key).line; }

SourcePlace TableReader::placeOf(std::string_view key) const {
    const toml::node* node = table_->get(key);
    return placeOfNode(node ? *node : static_cast<const toml::node&>(*table_));
}

// Places come in array order, so place i belongs to element i of what integers, numbers or colors
// returns for the same key.
std::vector<SourcePlace> TableReader::entryPlaces(std::string_view key) const {
    std::vector<SourcePlace> places;
    if (const toml::array* array = table_->get_as<toml::array>(key)) {
        for (const toml::node& element : *array) places.push_back(placeOfNode(element));
    }
    return places;
}

// Like placeOf, this does not note the key as read: a field that is only tested for is still
// rejected by done().
bool TableReader::has(std::string_view key) const { return table_->contains(key); }

std::string TableReader::field(std::string_view key) const { return fmt::format("'{}' of {}", key, what_); }

void TableReader::failAt(const toml::node& node, const std::string& message) const {
    throw DataError(file_, placeOfNode(node), message);
}

void TableReader::fail(const std::string& message) const { failAt(*table_, fmt::format("{}: {}", what_, message)); }

// With field() in front, a bad cost reads "'cost' of [[train]]: is -5; it should lie between 0 and
// 10000000".
void TableReader::fail(std::string_view key, const std::string& message) const {
    const toml::node* node = table_->get(key);
    failAt(node ? *node : static_cast<const toml::node&>(*table_), fmt::format("{}: {}", field(key), message));
}

const toml::node* TableReader::find(std::string_view key) {
    const toml::node* node = table_->get(key);
    // Only a key that is present is noted. The set keeps its own string, so the caller's view need
    // not outlive the call.
    if (node) read_.emplace(key);
    return node;
}

// An absent key always ends in a throw, so callers may use the result at once. Before calling the
// field missing, this looks for an unread key within two edits: "guage" is two substitutions from
// "gauge" and is named as the slip.
const toml::node& TableReader::require(std::string_view key) {
    const toml::node* node = find(key);
    if (node) return *node;
    for (const auto& [present, value] : *table_) {
        // Keys already read are passed over, since they are known to be real fields. The first
        // near match in the table's order is reported, not the nearest.
        if (read_.count(present.str()) == 0 && editDistance(present.str(), key) <= 2) {
            failAt(value, fmt::format("{}: '{}' is not a field; did you mean '{}'?", what_, present.str(), key));
        }
    }
    fail(fmt::format("has no '{}'", key));
}

int TableReader::integer(std::string_view key, int min, int max) {
    const toml::node& node = require(key);
    const auto v = node.value_exact<int64_t>();
    if (!v) fail(key, fmt::format("should be a whole number, not {}", typeName(node)));
    // The range is tested on the 64-bit value before the cast, so 4294967297 is refused instead of
    // being cut down to 1. Both bounds are allowed values.
    if (*v < min || *v > max) fail(key, fmt::format("is {}; it should lie between {} and {}", *v, min, max));
    return static_cast<int>(*v);
}

int TableReader::integer(std::string_view key, int min, int max, int fallback) {
    // The fallback is returned without a range check, so it may lie outside min and max. A key
    // that is present but bad still fails.
    return has(key) ? integer(key, min, max) : fallback;
}

float TableReader::number(std::string_view key, float min, float max) {
    const toml::node& node = require(key);
    const auto v = numberOf(node);
    if (!v) fail(key, fmt::format("should be a number, not {}", typeName(node)));
    // TOML can write nan, which compares false with both bounds and would slip through the range
    // test alone, so finiteness is asked first.
    if (!std::isfinite(*v) || *v < min || *v > max) {
        fail(key, fmt::format("is {}; it should lie between {} and {}", *v, min, max));
    }
    return static_cast<float>(*v);
}

float TableReader::number(std::string_view key, float min, float max, float fallback) {
    return has(key) ? number(key, min, max) : fallback;
}

std::string TableReader::text(std::string_view key) {
    const toml::node& node = require(key);
    const auto v = node.value_exact<std::string>();
    if (!v) fail(key, fmt::format("should be a string, not {}", typeName(node)));
    // Callers can count on at least one character; readPrice calls front() and back() on the
    // result.
    if (v->empty()) fail(key, "is empty");
    return *v;
}

std::string TableReader::text(std::string_view key, const std::string& fallback) {
    return has(key) ? text(key) : fallback;
}

bool TableReader::flag(std::string_view key, bool fallback) {
    if (!has(key)) return fallback;
    const toml::node& node = require(key);
    const auto v = node.value_exact<bool>();
    if (!v) fail(key, fmt::format("should be true or false, not {}", typeName(node)));
    return *v;
}

engine::Vec3 TableReader::vec3(std::string_view key) {
    const std::vector<float> v = numbers(key, -1e5f, 1e5f);
    // numbers has checked each entry already, so only the count is left to test before indexing.
    if (v.size() != 3) fail(key, fmt::format("should hold 3 numbers, not {}", v.size()));
    return {v[0], v[1], v[2]};
}

engine::Vec3 TableReader::vec3(std::string_view key, const engine::Vec3& fallback) {
    return has(key) ? vec3(key) : fallback;
}

engine::Color TableReader::color(std::string_view key) {
    const std::string s = text(key);
    const auto c = parseColor(s);
    if (!c) fail(key, fmt::format("'{}' is not a colour; write \"#rrggbb\" or \"#rrggbbaa\"", s));
    return *c;
}

// The match is exact, case included, so "coal" is not "COAL". The result follows the order of
// names, and a caller that casts it to an enum depends on that order.
int TableReader::choice(std::string_view key, const std::vector<std::string_view>& names) {
    const std::string s = text(key);
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == s) return static_cast<int>(i);
    }
    fail(key, fmt::format("'{}' is not one of: {}", s, fmt::join(names, ", ")));
}

int TableReader::choice(std::string_view key, const std::vector<std::string_view>& names, int fallback) {
    return has(key) ? choice(key, names) : fallback;
}

std::vector<int> TableReader::integers(std::string_view key, int min, int max) {
    const toml::node& node = require(key);
    const toml::array* array = node.as_array();
    if (!array) fail(key, fmt::format("should be an array of whole numbers, not {}", typeName(node)));
    std::vector<int> out;
    // Faults are raised at the entry, not the key, so the place is right even in a long list. An
    // empty array passes and gives an empty vector.
    for (const toml::node& element : *array) {
        const auto v = element.value_exact<int64_t>();
        if (!v)
            failAt(element,
                   fmt::format("{}: each entry should be a whole number, not {}", field(key), typeName(element)));
        if (*v < min || *v > max) {
            failAt(element, fmt::format("{}: entry {} should lie between {} and {}", field(key), *v, min, max));
        }
        out.push_back(static_cast<int>(*v));
    }
    return out;
}

std::vector<float> TableReader::numbers(std::string_view key, float min, float max) {
    const toml::node& node = require(key);
    const toml::array* array = node.as_array();
    if (!array) fail(key, fmt::format("should be an array of numbers, not {}", typeName(node)));
    std::vector<float> out;
    for (const toml::node& element : *array) {
        const auto v = numberOf(element);
        if (!v)
            failAt(element, fmt::format("{}: each entry should be a number, not {}", field(key), typeName(element)));
        if (!std::isfinite(*v) || *v < min || *v > max) {
            failAt(element, fmt::format("{}: entry {} should lie between {} and {}", field(key), *v, min, max));
        }
        out.push_back(static_cast<float>(*v));
    }
    return out;
}

std::vector<engine::Color> TableReader::colors(std::string_view key) {
    const toml::node& node = require(key);
    const toml::array* array = node.as_array();
    // Unlike integers and numbers, this refuses an empty array, so the result holds at least one
    // colour.
    if (!array || array->empty()) fail(key, "should be an array of colours");
    std::vector<engine::Color> out;
    for (const toml::node& element : *array) {
        const auto s = element.value_exact<std::string>();
        // An entry that is not a string ends up as the same nullopt as a malformed colour, so one
        // message serves both.
        const auto c = s ? parseColor(*s) : std::nullopt;
        if (!c) failAt(element, fmt::format("{}: each entry should be a colour like \"#rrggbb\"", field(key)));
        out.push_back(*c);
    }
    return out;
}

// This reader notes only the key itself, so the child needs its own done(). Names nest, as in
// "'collider' of 'engine' of [[train]]".
TableReader TableReader::table(std::string_view key) {
    const toml::node& node = require(key);
    const toml::table* t = node.as_table();
    if (!t) fail(key, fmt::format("should be a table, not {}", typeName(node)));
    return TableReader(*t, file_, fmt::format("'{}' of {}", key, what_));
}

std::vector<TableReader> TableReader::tables(std::string_view key) {
    std::vector<TableReader> out;
    const toml::node* node = find(key);
    if (!node) return out;
    const toml::array* array = node->as_array();
    // Catches a single [train] header, which parses as a table and not as an array of them.
    if (!array) fail(key, fmt::format("should be written [[{}]], not {}", key, typeName(*node)));
    for (const toml::node& element : *array) {
        const toml::table* t = element.as_table();
        if (!t) failAt(element, fmt::format("each [[{}]] should be a table", key));
        out.emplace_back(*t, file_, fmt::format("[[{}]]", key));
    }
    return out;
}

// A field that is read only in some cases must be read or refused before this call, or it is
// reported here as misspelt.
void TableReader::done() const {
    for (const auto& [key, node] : *table_) {
        if (read_.count(key.str()) == 0) {
            failAt(node, fmt::format("{} has no field '{}' (misspelt?)", what_, key.str()));
        }
    }
}

}  // namespace railhop::content
