#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/rect.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class Transform;

// The graphics of the canvases in draw order, each where it shows on the
// screen, for hit tests and draw lists. Finding them means looking at every
// component of every object under a canvas, so the trees are walked again
// only once an object has changed parent, activity or components
// (GameObject::treeRevision); where things are, and their canvas groups'
// settings, are worked out anew for every call, as those change freely.
class UiElements {
public:
    struct Element {
        const Graphic* graphic;
        const Button* button;  // on the same object
        Rect screenRect;
        float alpha;
        bool raycast;
    };

    // `canvases` in draw order. The list lasts until the next call, which
    // overwrites it; its storage is kept, so calls allocate nothing once
    // it has grown.
    const std::vector<Element>& laidOut(const std::vector<const Canvas*>& canvases);
    // How many times the trees have been walked: for tests.
    int walks() const { return walks_; }

private:
    // An object of a canvas's tree that lays out or draws something.
    struct Node {
        const Transform* transform;
        const RectTransform* rect;  // null: lays nothing out, draws nothing
        int parent;                 // in nodes_; -1 for the canvas's own object
        std::uint32_t groupsBegin, groupsEnd;      // in groups_
        std::uint32_t graphicsBegin, graphicsEnd;  // in graphics_
        const Button* button;
    };
    struct Tree {
        const Canvas* canvas;
        std::uint32_t nodesBegin, nodesEnd;
        std::uint32_t groupsBegin, groupsEnd;  // those on the objects above the canvas
    };
    struct GroupState {
        float alpha = 1;
        bool raycast = true;
    };
    struct Layout {
        Rect area;  // where the children are laid out, in the node's space
        GroupState group;
    };

    const Tree* treeOf(const Canvas& canvas) const;
    void walkAll(const std::vector<const Canvas*>& canvases);
    void walk(const GameObject& object, const Canvas& canvas, int parent);
    GroupState applied(GroupState state, std::uint32_t begin, std::uint32_t end) const;

    bool known_ = false;
    std::uint64_t revision_ = 0;
    int walks_ = 0;
    std::vector<Tree> trees_;
    std::vector<Node> nodes_;
    std::vector<const CanvasGroup*> groups_;
    std::vector<const Graphic*> graphics_;
    std::vector<Layout> layouts_;  // one a node of the tree at hand
    std::vector<Element> elements_;
};

}  // namespace engine
