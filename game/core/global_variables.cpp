/*
 * Lets shared game state be read and written as text under field names. A table pairs each name
 * with functions instantiated for that one variable, and these pass it to the toText or fromText
 * overload for its type. A lookup hands out a reference to the table's entry, whose set either
 * stores the parsed value or throws. An entry without a setter is a constant. The variables stay
 * where they are declared, so a write through the table is what direct readers see next.
 */
#include "game/core/global_variables.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

#include "game/core/front_end_state.h"

namespace railhop {
namespace {

// Accepts only text that is a decimal int32 from end to end: from_chars takes a leading minus but
// no plus sign or leading spaces, and reports overflow as an error. "12" gives 12; "12x" stops
// before the end and "2147483648" is out of range, so both give nullopt.
std::optional<std::int32_t> parseInt(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

std::string toText(std::int32_t value) {
    return std::to_string(value);
}
std::string toText(const std::string& value) {
    return value;
}
std::string toText(bool value) {
    return value ? "1" : "0";
}

// A number that no declared value has is written in decimal, so an eMENU_STATE holding 2 reads as
// "2" and not as an empty string.
template <NamedEnum E>
std::string toText(E value) {
    std::string_view name = enumName(value);
    return name.empty() ? toText(static_cast<std::int32_t>(value)) : std::string(name);
}

// The field is assigned only once the whole text has parsed, so refused text leaves the old value
// in place. The flag and enumeration overloads keep the same rule.
bool fromText(std::string_view text, std::int32_t& field) {
    auto value = parseInt(text);
    if (value) field = *value;
    return value.has_value();
}

bool fromText(std::string_view text, bool& field) {
    if (text != "0" && text != "1") return false;
    field = text == "1";
    return true;
}

bool fromText(std::string_view text, std::string& field) {
    field = text;
    return true;
}

// By name, or by the number of a declared value.
template <NamedEnum E>
bool fromText(std::string_view text, E& field) {
    // Names are tried before numbers. For eMENU_STATE, "Settings" and "1" both store Settings,
    // while "2" is refused because the enumeration skips that number.
    std::optional<E> value = parseEnum<E>(text);
    if (!value) {
        if (auto number = parseInt(text); number && !enumName(static_cast<E>(*number)).empty()) {
            value = static_cast<E>(*number);
        }
    }
    if (value) field = *value;
    return value.has_value();
}

// The variable is a template argument, not a captured value, so each instantiation is a plain
// function whose address fits the table's Getter pointer. The setter below works the same way.
template <auto* Field>
std::string get() {
    return toText(*Field);
}

template <auto* Field>
bool set(std::string_view text) {
    return fromText(text, *Field);
}

template <auto* Field>
constexpr GlobalField state(std::string_view name) {
    return {name, &get<Field>, &set<Field>};
}

// The null setter is what isConstant and GlobalField::set test. The const variables must be listed
// this way, since set<Field> would try to assign to them.
template <auto* Field>
constexpr GlobalField constant(std::string_view name) {
    return {name, &get<Field>, nullptr};
}

using G = GlobalVariables;

// Lookup takes the first row with a matching name, so a repeated name would hide the later row. A
// new field can be reached by name only once it has a row here.
const GlobalField kFields[] = {
    state<&G::mGameState>("mGameState"),
    state<&G::mCurrentScene>("mCurrentScene"),
    state<&G::mCameraMode>("mCameraMode"),
    state<&G::mMenuState>("mMenuState"),
    state<&G::mInsTrigger>("mInsTrigger"),
    state<&G::mInsState>("mInsState"),
    state<&G::mInsSubState>("mInsSubState"),
    state<&G::sSceneToBeLoaded>("sSceneToBeLoaded"),
    state<&G::iInvisibleLayer>("iInvisibleLayer"),
    state<&G::iNextLevelToUnlock>("iNextLevelToUnlock"),
    state<&G::iCurrentLevel>("iCurrentLevel"),
    state<&G::iTotalLevels>("iTotalLevels"),
    state<&G::iTotalTrainsAvalaiable>("iTotalTrainsAvalaiable"),
    state<&G::i_CurrentTrainSelected>("i_CurrentTrainSelected"),
    state<&LevelSelectionRecord::PlayingTheme>("PlayingTheme"),
    state<&LevelSelectionRecord::FromComplete>("FromComplete"),

    constant<&G::sSoundsString>("sSoundsString"),
    constant<&G::sTotalUnlockedLevels>("sTotalUnlockedLevels"),
    constant<&G::sTotalTrainsUnlocked>("sTotalTrainsUnlocked"),
    constant<&G::sTrainsUnlockedString>("sTrainsUnlockedString"),
    constant<&G::sTotalCoinsAvaliable>("sTotalCoinsAvaliable"),
    constant<&G::sTotalScoreInGame>("sTotalScoreInGame"),
    constant<&G::sTotalStarsGained>("sTotalStarsGained"),
    constant<&G::sStarsGainedInEachLevel>("sStarsGainedInEachLevel"),

    constant<&G::iTrain1Cost>("iTrain1Cost"),
    constant<&G::iTrain2Cost>("iTrain2Cost"),
    constant<&G::iTrain3Cost>("iTrain3Cost"),
    constant<&G::iTrain4Cost>("iTrain4Cost"),
    constant<&G::iTrain5Cost>("iTrain5Cost"),
    constant<&G::iTrain6Cost>("iTrain6Cost"),
    constant<&G::iTrain7Cost>("iTrain7Cost"),
    constant<&G::iTrain8Cost>("iTrain8Cost"),
    constant<&G::iTrain9Cost>("iTrain9Cost"),
    constant<&G::iTrain10Cost>("iTrain10Cost"),

    constant<&G::iRequiredStarsForLevel6>("iRequiredStarsForLevel6"),
    constant<&G::iRequiredStarsForLevel11>("iRequiredStarsForLevel11"),
    constant<&G::iRequiredStarsForLevel16>("iRequiredStarsForLevel16"),
    constant<&G::iRequiredStarsForLevel21>("iRequiredStarsForLevel21"),
    constant<&G::iRequiredStarsForLevel26>("iRequiredStarsForLevel26"),
    constant<&G::iRequiredStarsForLevel31>("iRequiredStarsForLevel31"),
    constant<&G::iRequiredStarsForLevel36>("iRequiredStarsForLevel36"),
    constant<&G::iRequiredStarsForLevel41>("iRequiredStarsForLevel41"),
    constant<&G::iRequiredStarsForLevel46>("iRequiredStarsForLevel46"),
    constant<&G::iRequiredCoinsForLevel6>("iRequiredCoinsForLevel6"),
    constant<&G::iRequiredCoinsForLevel11>("iRequiredCoinsForLevel11"),
    constant<&G::iRequiredCoinsForLevel16>("iRequiredCoinsForLevel16"),
    constant<&G::iRequiredCoinsForLevel21>("iRequiredCoinsForLevel21"),
    constant<&G::iRequiredCoinsForLevel26>("iRequiredCoinsForLevel26"),
    constant<&G::iRequiredCoinsForLevel31>("iRequiredCoinsForLevel31"),
    constant<&G::iRequiredCoinsForLevel36>("iRequiredCoinsForLevel36"),
    constant<&G::iRequiredCoinsForLevel41>("iRequiredCoinsForLevel41"),
    constant<&G::iRequiredCoinsForLevel46>("iRequiredCoinsForLevel46"),
};

}  // namespace

void GlobalField::set(std::string_view text) const {
    // This test must come first, because calling through the null setter of a constant would be
    // undefined behaviour.
    if (!set_) throw std::invalid_argument(fmt::format("global {} is a constant and cannot be set", name_));
    if (!set_(text))
        throw std::invalid_argument(fmt::format("global {}: '{}' is not a value it can hold", name_, text));
}

// Matches the exact, case-sensitive name by a linear scan. The reference points into the static
// table, so callers may keep it.
const GlobalField& globalField(std::string_view name) {
    for (const auto& field : kFields) {
        if (field.name() == name) return field;
    }
    throw std::invalid_argument(fmt::format("there is no global field '{}'", name));
}

std::span<const GlobalField> globalFields() {
    return kFields;
}

}  // namespace railhop
