#pragma once

namespace engine {
class Runtime;
}

namespace railhop::content {

// Builds the settings page on a persistent object, "SettingsPage", shut
// until the menu or the pause panel opens it. Add it after the systems.
void addSettingsPage(engine::Runtime& runtime);

}  // namespace railhop::content
