#pragma once

#include <string>

#include "engine/app/url_opener.h"

namespace engine {

// Opens addresses with the desktop's opener (xdg-open), started directly
// with an argument vector, never through a shell, and left to run on its own.
class DesktopUrlOpener final : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

    // False for an address isOpenableUrl refuses, or when the program
    // could not be started.
    bool open(const std::string& url) override;

private:
    std::string program_;
};

}  // namespace engine
