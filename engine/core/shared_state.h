#pragma once

#include <type_traits>

namespace engine {

// Process-wide values (a game's shared record, its components' singletons)
// that a fresh game starts from. Each such static field is declared with a
// SharedState next to it, which remembers the value the field starts the
// program with; resetSharedState() puts every one of them back:
//
//     static inline Train* Instance = nullptr;
//     static inline engine::SharedState<&Instance> InstanceReset;
//
// A new game runtime and every test start from there.
void resetSharedState();

// For shared values that are not a plain field (a table kept in a function,
// say): `reset` is called by every resetSharedState().
void addSharedStateReset(void (*reset)());

template <auto* Field>
class SharedState {
public:
    using Value = std::remove_reference_t<decltype(*Field)>;

    SharedState() {
        initial();
        addSharedStateReset(&reset);
    }

private:
    static const Value& initial() {
        static const Value value = *Field;
        return value;
    }
    static void reset() { *Field = initial(); }
};

}  // namespace engine
