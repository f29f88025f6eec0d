/*
 * Gathers pushed events into frames, turns those frames into text and back, and feeds them to
 * Input again. Events wait in a list until endFrame closes them into a frame with its length, so
 * an event belongs to the frame that ends after it was taken. The reader stops at the first line
 * it can't accept and returns nothing, though header lines met before that stay in the caller's
 * list.
 */
#include "engine/input/input_recording.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {
namespace {

constexpr std::string_view kFormat = "railhop-input 1";

// Nine significant digits bring every float back bit for bit.
std::string exact(float v) { return fmt::format("{:.9g}", v); }

// The whole word must be used up, so "1.5x" fails. from_chars also accepts "inf" and "nan", which
// the finite check turns away.
bool number(std::string_view word, float& out) {
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && p == word.data() + word.size() && std::isfinite(out);
}

bool whole(std::string_view word, int& out) {
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && p == word.data() + word.size();
}

// The next word of `line` from `at`, which moves past it and its space.
std::string_view word(std::string_view line, size_t& at) {
    const size_t end = std::min(line.find(' ', at), line.size());
    std::string_view w = line.substr(at, end - at);
    at = end + 1;
    return w;
}

}  // namespace

void InputRecording::endFrame() {
    // A recording made without a Time gives its frames length 0. The clear that follows matters
    // because a moved-from vector may hold anything.
    frames_.push_back({time_ ? time_->unscaledDeltaTime : 0, std::move(taken_)});
    taken_.clear();
}

void InputRecording::keepFirst(size_t count) {
    if (count < frames_.size()) frames_.resize(count);
    taken_.clear();
}

void InputRecording::dropFromLastFrame(const std::function<bool(const InputEvent&)>& drop) {
    if (!frames_.empty()) std::erase_if(frames_.back().events, drop);
}

std::string InputRecording::write(const std::vector<std::string>& header) const {
    std::string text(kFormat);
    text += '\n';
    for (const std::string& line : header) text += line + '\n';
    for (const Frame& f : frames_) {
        text += "f " + exact(f.delta) + '\n';
        for (const InputEvent& e : f.events) {
            // The kind is written as its number, so reordering Kind changes what saved recordings
            // mean. The key comes last because it may hold spaces: pressing space gives "e 6 0 0 0
            // space".
            text += fmt::format("e {} {} {} {} {}\n", static_cast<int>(e.kind), e.id, exact(e.position.x),
                                exact(e.position.y), e.key);
        }
    }
    return text;
}

std::optional<InputRecording> InputRecording::read(std::string_view text, std::vector<std::string>& header,
                                                   std::string& error) {
    InputRecording recording;
    std::istringstream in{std::string(text)};
    std::string line;
    int number_ = 0;
    const auto fail = [&](const std::string& what) {
        error = fmt::format("line {}: {}", number_, what);
        return std::nullopt;
    };
    if (!std::getline(in, line) || line != kFormat) {
        number_ = 1;
        return fail(fmt::format("not a recording of this game's input (it should begin '{}')", kFormat));
    }
    number_ = 1;
    // Must name the last Kind, or events of kinds added after it are refused.
    constexpr int kLastKind = static_cast<int>(InputEvent::Kind::ControllerDisconnected);
    while (std::getline(in, line)) {
        ++number_;
        if (line.starts_with("f ")) {
            float delta = 0;
            if (!number(std::string_view(line).substr(2), delta) || delta < 0 || delta > 1) {
                return fail("a frame's length should be 0 to 1 seconds");
            }
            recording.frames_.push_back({delta, {}});
        } else if (line.starts_with("e ")) {
            if (recording.frames_.empty()) return fail("an event before any frame");
            size_t at = 2;
            InputEvent e;
            int kind = 0;
            float x = 0, y = 0;
            if (!whole(word(line, at), kind) || kind < 0 || kind > kLastKind || !whole(word(line, at), e.id) ||
                !number(word(line, at), x) || !number(word(line, at), y)) {
                return fail("an event should be 'e KIND ID X Y KEY'");
            }
            e.kind = static_cast<InputEvent::Kind>(kind);
            e.position = {x, y};
            // Takes the rest of the line, so "pad left stick up" stays whole; an event without a
            // key leaves nothing here.
            if (at < line.size()) e.key = line.substr(at);
            recording.frames_.back().events.push_back(std::move(e));
        } else if (recording.frames_.empty()) {
            // Only lines before the first frame count as header, and one starting with "f " or "e
            // " is never taken as such.
            header.push_back(line);
        } else {
            return fail("neither a frame ('f') nor an event ('e')");
        }
    }
    return recording;
}

void ReplayInputBackend::poll(Input& input) {
    if (finished()) return;
    // Goes through push, so a recording running on this Input takes the replayed events too. Ask
    // deltaOfNextFrame before this poll, which moves on to the following frame.
    for (const InputEvent& e : recording_.frames()[next_].events) input.push(e);
    ++next_;
}

float ReplayInputBackend::deltaOfNextFrame() const {
    return finished() ? 0 : recording_.frames()[next_].delta;
}

}  // namespace engine
