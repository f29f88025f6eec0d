#pragma once

#include <functional>
#include <type_traits>
#include <vector>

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

// Every value declared with a SharedState as it stands now; restoring puts
// them all back to it (to go through a stretch of play again from the same
// start).
class SharedStateSnapshot {
public:
    static SharedStateSnapshot take();
    void restore() const;
    // For SharedState: keeps one field's present value.
    void add(std::function<void()> putBack) { putBack_.push_back(std::move(putBack)); }

private:
    std::vector<std::function<void()>> putBack_;
};

// For SharedState: `save` adds its field's present value to a snapshot.
void addSharedStateSave(void (*save)(SharedStateSnapshot&));

template <auto* Field>
class SharedState {
public:
    using Value = std::remove_reference_t<decltype(*Field)>;

    SharedState() {
        initial();
        addSharedStateReset(&reset);
        addSharedStateSave(&save);
    }

private:
    static const Value& initial() {
        static const Value value = *Field;
        return value;
    }
    static void reset() { *Field = initial(); }
    static void save(SharedStateSnapshot& into) {
        into.add([value = *Field] { *Field = value; });
    }
};

}  // namespace engine
