/*
 * Flattens the object trees under the canvases into arrays, then turns these into a list of
 * graphics on the screen. walkAll() and walk() record each node's groups and graphics as index
 * ranges into shared vectors. laidOut() runs over the nodes in order, handing areas, alpha and
 * raycast state down from parent to child. The ranges fit only the vectors filled by the same
 * walk, so a new walk refills them all.
 */
#include "engine/ui/ui_elements.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const UiElements::Tree* UiElements::treeOf(const Canvas& canvas) const {
    for (const Tree& t : trees_) {
        if (t.canvas == &canvas) return &t;
    }
    return nullptr;
}

void UiElements::walkAll(const std::vector<const Canvas*>& canvases) {
    ++walks_;
    known_ = true;
    revision_ = GameObject::treeRevision();
    trees_.clear();
    nodes_.clear();
    groups_.clear();
    graphics_.clear();
    for (const Canvas* canvas : canvases) {
        Tree tree{canvas, static_cast<std::uint32_t>(nodes_.size()), 0, static_cast<std::uint32_t>(groups_.size()), 0};
        // walk() starts at the canvas's own object, so groups further up are gathered here and
        // kept with the tree.
        for (const Transform* t = canvas->transform().parent(); t; t = t->parent()) {
            for (const CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>()) groups_.push_back(g);
        }
        tree.groupsEnd = static_cast<std::uint32_t>(groups_.size());
        walk(canvas->gameObject(), *canvas, -1);
        tree.nodesEnd = static_cast<std::uint32_t>(nodes_.size());
        trees_.push_back(tree);
    }
}

// Appends the nodes of the tree under `object`, parents before children.
void UiElements::walk(const GameObject& object, const Canvas& canvas, int parent) {
    // An inactive object ends this branch, so nothing beneath it gets a node either.
    if (!object.activeInHierarchy()) return;
    Node node{&object.transform(), nullptr, parent, static_cast<std::uint32_t>(groups_.size()), 0,
              static_cast<std::uint32_t>(graphics_.size()), 0, nullptr};
    for (const auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        const Component* p = c.get();
        if (const auto* r = dynamic_cast<const RectTransform*>(p)) {
            node.rect = r;
        } else if (const auto* g = dynamic_cast<const Graphic*>(p)) {
            if (g->enabled()) graphics_.push_back(g);
        } else if (const auto* b = dynamic_cast<const Button*>(p)) {
            node.button = b;
        } else if (const auto* group = dynamic_cast<const CanvasGroup*>(p)) {
            groups_.push_back(group);
        } else if (p != &canvas && dynamic_cast<const Canvas*>(p)) {
            // A canvas further down draws its own part of the tree.
            groups_.resize(node.groupsBegin);
            // Whatever was gathered from this object before its canvas turned up is dropped, so
            // the order of components does not matter. No node is added and the children are not
            // visited.
            graphics_.resize(node.graphicsBegin);
            return;
        }
    }
    node.groupsEnd = static_cast<std::uint32_t>(groups_.size());
    // Checked after the loop because the RectTransform may come after the graphics. The node
    // stays, as its children still need a parent.
    if (!node.rect) graphics_.resize(node.graphicsBegin);
    node.graphicsEnd = static_cast<std::uint32_t>(graphics_.size());
    const int index = static_cast<int>(nodes_.size());
    // Added before the children, so a parent's index is lower than theirs and laidOut() finds its
    // layout ready.
    nodes_.push_back(node);
    for (const Transform* child : object.transform().children()) walk(child->gameObject(), canvas, index);
}

UiElements::GroupState UiElements::applied(GroupState state, std::uint32_t begin, std::uint32_t end) const {
    for (std::uint32_t i = begin; i < end; ++i) {
        const CanvasGroup& g = *groups_[i];
        // Tested on each use rather than during the walk, so switching a group on or off needs no
        // new walk. Alphas multiply: 0.5 above and 0.5 here make 0.25.
        if (!g.enabled()) continue;
        state.alpha *= g.alpha;
        state.raycast = state.raycast && g.blocksRaycasts;
    }
    return state;
}

const std::vector<UiElements::Element>& UiElements::laidOut(const std::vector<const Canvas*>& canvases) {
    if (!known_ || revision_ != GameObject::treeRevision()) walkAll(canvases);
    elements_.clear();
    for (const Canvas* canvas : canvases) {
        const Tree* tree = treeOf(*canvas);
        // Elements already listed survive this walk, as they hold component pointers and no
        // indices into the refilled vectors.
        if (!tree) {
            walkAll(canvases);  // a canvas shown for the first time
            tree = treeOf(*canvas);
        }
        layouts_.resize(tree->nodesEnd - tree->nodesBegin);
        const GroupState above = applied({}, tree->groupsBegin, tree->groupsEnd);
        for (std::uint32_t i = tree->nodesBegin; i < tree->nodesEnd; ++i) {
            const Node& node = nodes_[i];
            // Layouts are reused from canvas to canvas and count from the tree's start: node 12 of
            // a tree beginning at 10 uses slot 2.
            Layout& layout = layouts_[i - tree->nodesBegin];
            if (node.parent < 0) {
                layout = {RectTransform::layoutRectOf(node.transform->gameObject()), above};
            } else {
                const Layout& up = layouts_[static_cast<std::uint32_t>(node.parent) - tree->nodesBegin];
                // Without a RectTransform the children are laid out in an empty rectangle.
                layout = {node.rect ? node.rect->rectWithin(up.area) : Rect{}, up.group};
            }
            layout.group = applied(layout.group, node.groupsBegin, node.groupsEnd);
            if (node.graphicsBegin == node.graphicsEnd) continue;
            const Rect onScreen = RectTransform::bounds(layout.area, node.transform->localToWorldMatrix());
            for (std::uint32_t g = node.graphicsBegin; g < node.graphicsEnd; ++g) {
                const Graphic* graphic = graphics_[g];
                elements_.push_back({graphic, node.button, onScreen, layout.group.alpha,
                                     graphic->raycastTarget && layout.group.raycast});
            }
        }
    }
    return elements_;
}

}  // namespace engine
