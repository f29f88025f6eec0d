#pragma once

#include <optional>
#include <string>

namespace engine {

// Ints and strings by key. Absent keys read as the caller's default; a key
// holds one value of one kind, and reading it as the other kind gives the
// default. Every write is durable before the call returns.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual int getInt(const std::string& key, int fallback = 0) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback = {}) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;

    enum class Kind { Absent, Int, String };
    virtual Kind kindOf(const std::string& key) const = 0;
};

}  // namespace engine
