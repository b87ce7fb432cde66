/// The scene-graph node: a transform, children ordered by z, opacity and colour that may cascade, and the
/// timers and actions that run while the node is part of the running scene.
///
/// A parent owns its children. Children draw by z order, then by order of addition; negative z draws below the
/// node itself. A node added to a running parent is entered at once (enter, then entry finished).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"

namespace engine {

class Action;
class Renderer;

/// Why a node is being drawn again: set on a node whose transform changed, passed down to its children.
enum DrawFlags : std::uint32_t { kTransformDirty = 1u, kColorDirty = 2u };

class Node : public Object {
public:
    static Node* create();
    Node();
    ~Node() override;

    // Tree ---------------------------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void addChild(Node* child, int z, std::string_view name);
    /// `cleanup` also stops the child's actions and timers, as for a node that is thrown away.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    /// The first direct child with that tag or name, or null.
    Node* childByTag(int tag) const;
    Node* childByName(std::string_view name) const;
    template <class T>
    T* childByName(std::string_view name) const {
        return dynamic_cast<T*>(childByName(name));
    }
    /// Breadth-first search below this node: the shallowest match, the first in drawing order among equals.
    Node* findDescendant(std::string_view name) const;
    /// Children in drawing order.
    const std::vector<Node*>& children() const;
    std::size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    /// The scene this node is in, or null.
    class Scene* scene() const;

    // Placement ----------------------------------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 anchorPoint() const { return anchor_; }
    /// When set, the position names the bottom-left corner whatever the anchor (layers and scenes).
    void setIgnoreAnchorForPosition(bool ignore);
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size size);
    Size contentSize() const { return contentSize_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    /// The x scale; callers that scale uniformly read this.
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    /// Clockwise, in degrees.
    void setRotation(float degrees);
    float rotation() const { return rotation_; }
    void setLocalZOrder(int z);
    int localZOrder() const { return z_; }
    /// The rectangle in the parent's space.
    Rect boundingBox() const;

    // Transforms ---------------------------------------------------------------------------------------------
    const Affine& toParentTransform() const;
    Affine toWorldTransform() const;
    Affine fromWorldTransform() const { return toWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return fromWorldTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return toWorldTransform().apply(local); }

    // Look ---------------------------------------------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    /// Visible here and in every ancestor, and part of a running scene.
    bool isVisibleOnScreen() const;
    /// True when this node clips what it contains and the world point lies outside its clip area; hit tests
    /// ask every ancestor through `isClippedAt`, so a child shown only in part takes touches only there.
    virtual bool clipsOut(Vec2 world) const {
        (void)world;
        return false;
    }
    bool isClippedAt(Vec2 world) const;
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t opacity() const { return opacity_; }
    std::uint8_t displayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacity(bool cascade);
    bool cascadesOpacity() const { return cascadeOpacity_; }
    virtual void setColor(Color3B color);
    Color3B color() const { return color_; }
    Color3B displayedColor() const { return displayedColor_; }
    void setCascadeColor(bool cascade);

    // Identity -----------------------------------------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setName(std::string_view name) { name_ = name; }
    const std::string& name() const { return name_; }
    static constexpr int kNoTag = -1;

    // Lifecycle ----------------------------------------------------------------------------------------------
    /// Called when the node joins the running scene; overrides call the base first.
    virtual void onEnter();
    /// When the scene's entry fade has finished, or right after `onEnter` without one.
    virtual void onEntryFinished();
    /// When the scene starts to leave, before its exit fade.
    virtual void onExitStarted();
    /// When the node leaves the running scene; overrides call the base last.
    virtual void onExit();
    bool isRunning() const { return running_; }
    /// Stops actions and timers, here and below.
    virtual void cleanup();

    // Actions ------------------------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    std::size_t runningActionCount() const;

    // Timers -------------------------------------------------------------------------------------------------
    /// Calls `update(dt)` every frame while running.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    /// `interval` 0 means every frame; `repeat` counts calls after the first (-1 forever), so repeat 0 runs once.
    void schedule(std::function<void(float)> callback, float interval, std::string_view key);
    void schedule(std::function<void(float)> callback, float interval, int repeat, float delay, std::string_view key);
    void scheduleOnce(std::function<void(float)> callback, float delay, std::string_view key);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    void unscheduleAll();
    /// Pauses or resumes this node's timers, actions and touch listeners.
    void pause();
    void resume();

    // Drawing ------------------------------------------------------------------------------------------------
    /// Draws the subtree: children below zero, the node, then the others.
    virtual void visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags);
    /// Draws the node alone, with its world transform.
    virtual void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags);
    /// What the node shows, for the test driver's description of the screen: its text and its picture.
    virtual std::string inspectText() const { return {}; }
    virtual std::string inspectPicture() const { return {}; }
    /// Order of the last frame's drawing; touch dispatch uses it to find the topmost listener.
    std::uint32_t drawOrder() const { return drawOrder_; }
    /// Starts the count of a new frame's drawing; the director calls it before visiting the scene.
    static void resetDrawOrder();
    /// Numbers this subtree as `visit` would without drawing it, for frames made without a surface.
    void assignDrawOrder();
    /// The world transform of the last visit.
    const Affine& worldTransform() const { return world_; }

protected:
    /// For subclasses whose look depends on the displayed colour or opacity.
    virtual void onDisplayedColorChanged() {}
    void markTransformDirty();
    void updateDisplayedOpacity(std::uint8_t parentOpacity);
    void updateDisplayedColor(Color3B parentColor);

private:
    void insertChild(Node* child, int z);
    void sortChildren() const;
    void enterTree();
    void exitTree();
    void takeDrawOrder();
    template <class F>
    void forEachChildSafely(F&& f);

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenSorted_ = true;
    std::uint32_t arrival_ = 0;
    std::uint32_t nextArrival_ = 0;
    std::uint32_t drawOrder_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    int z_ = 0;
    bool ignoreAnchor_ = false;
    mutable Affine toParent_;
    mutable bool transformDirty_ = true;
    bool drawDirty_ = true;
    bool colorDirty_ = true;
    Affine world_;
    Affine parentWorld_;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    Color3B displayedColor_;
    bool cascadeColor_ = false;

    int tag_ = kNoTag;
    std::string name_;
    bool running_ = false;
};

}  // namespace engine
