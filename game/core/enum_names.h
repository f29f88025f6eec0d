#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace railhop {

template <typename E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised next to each enumeration with `static constexpr EnumEntry<E>
// entries[]`, one entry per declared value, so that scenario scripts and logs
// can write values by name.
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = requires {
    EnumNames<E>::entries;
};

template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> enumEntries() {
    return EnumNames<E>::entries;
}

// Empty for a number that names no declared value.
template <NamedEnum E>
constexpr std::string_view enumName(E value) {
    for (const auto& entry : EnumNames<E>::entries) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

template <NamedEnum E>
constexpr std::optional<E> parseEnum(std::string_view name) {
    for (const auto& entry : EnumNames<E>::entries) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace railhop
