#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/overlay.h"
#include "engine/ui/ui_draw_item.h"

namespace engine {

class FontAtlas;
class TextureLibrary;
class UiSystem;
struct Texture;

// Draws the UI system's draw list over the frame: images (plain, stretched,
// nine-sliced by their texture's border, or filled horizontally, vertically
// or round the clock), texts, screen textures and texts, and the
// immediate-mode GUI labels. Everything under a button, the button's own
// image first, takes its look: lighter under the mouse, darker and pushed
// in while pressed, grey and faded when it can't be used.
class UiPainter final : public OverlayPainter {
public:
    static constexpr int kDefaultFontSize = 14;  // texts and labels that ask for the font's own size

    // Without a font texts are left out, and the log says so once.
    UiPainter(const UiSystem& ui, std::unique_ptr<FontAtlas> font);
    ~UiPainter() override;

    void paint(Overlay& overlay, TextureLibrary& textures, Vec2 screenSize) override;
    void paint(Overlay& overlay, TextureLibrary& textures, const std::vector<UiDrawItem>& items);

private:
    struct Look;

    Look lookOf(const UiDrawItem& item) const;
    void image(Overlay& overlay, const TextureLibrary& textures, const UiDrawItem& item, const Look& look);
    void text(Overlay& overlay, const UiDrawItem& item, const Look& look);
    const std::string& pageName(int page);

    const UiSystem* ui_;
    std::unique_ptr<FontAtlas> font_;
    std::vector<std::string> pageNames_;
    std::set<std::string> reportedMissing_;
    bool reportedNoFont_ = false;
};

}  // namespace engine
