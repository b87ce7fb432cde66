#include "engine/scene/node.h"

#include <algorithm>
#include <deque>

#include "engine/actions/action.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace engine {

namespace {

constexpr std::uint8_t kFullOpacity = 255;

std::uint32_t& drawCounter() {
    static std::uint32_t counter = 0;
    return counter;
}

std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(a * b / 255);
}

}  // namespace

Node* Node::create() {
    return make<Node>();
}

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // Timers are keyed by address, and listeners would otherwise wait for their weak owner to read as gone.
    if (Director::exists()) {
        Director& director = Director::instance();
        director.scheduler().unscheduleAllForTarget(this);
        director.actions().removeAllFrom(this);
        director.events().removeListenersOf(this);
    }
}

// Tree -------------------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->z_ : 0);
}

void Node::addChild(Node* child, int z) {
    if (child == nullptr) {
        logWarning("addChild: a null child for node '{}'", name_);
        return;
    }
    if (child->parent_ != nullptr) {
        logWarning("addChild: node '{}' already has a parent", child->name_);
        return;
    }
    for (const Node* p = this; p != nullptr; p = p->parent_) {
        if (p == child) {
            logWarning("addChild: node '{}' cannot become its own descendant", child->name_);
            return;
        }
    }
    insertChild(child, z);
    if (running_) child->enterTree();
}

void Node::addChild(Node* child, int z, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, z);
}

void Node::addChild(Node* child, int z, std::string_view name) {
    if (child) child->name_ = name;
    addChild(child, z);
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->arrival_ = nextArrival_++;
    child->markTransformDirty();
    if (!children_.empty()) {
        const Node* last = children_.back();
        if (last->z_ > z || (last->z_ == z && last->arrival_ > child->arrival_)) childrenSorted_ = false;
    }
    children_.push_back(child);
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : kFullOpacity);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (child == nullptr || child->parent_ != this) return;
    // Keeps the child alive through its exit callbacks, which may remove it again or drop other handles.
    Ref<Node> keep(child);
    if (running_ && child->running_) child->exitTree();
    if (cleanupChild) child->cleanup();
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;  // an exit callback already took it out
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    removeChild(childByTag(tag), cleanupChild);
}

void Node::removeAllChildren(bool cleanupChildren) {
    while (!children_.empty()) {
        Node* child = children_.back();
        std::size_t before = children_.size();
        removeChild(child, cleanupChildren);
        if (children_.size() == before) {
            // Should not happen, but a child that refuses to leave must not hang the loop.
            logError("removeAllChildren: child '{}' of '{}' did not leave", child->name_, name_);
            break;
        }
    }
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

Node* Node::childByTag(int tag) const {
    for (Node* child : children()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::childByName(std::string_view name) const {
    for (Node* child : children()) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

Node* Node::findDescendant(std::string_view name) const {
    std::deque<const Node*> queue{this};
    while (!queue.empty()) {
        const Node* node = queue.front();
        queue.pop_front();
        for (Node* child : node->children()) {
            if (child->name_ == name) return child;
            queue.push_back(child);
        }
    }
    return nullptr;
}

const std::vector<Node*>& Node::children() const {
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (childrenSorted_) return;
    std::sort(children_.begin(), children_.end(),
              [](const Node* a, const Node* b) { return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_; });
    childrenSorted_ = true;
}

Scene* Node::scene() const {
    const Node* root = this;
    while (root->parent_)
        root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// Placement --------------------------------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    if (p == position_) return;
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setIgnoreAnchorForPosition(bool ignore) {
    if (ignore == ignoreAnchor_) return;
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float sx, float sy) {
    if (sx == scaleX_ && sy == scaleY_) return;
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setLocalZOrder(int z) {
    if (z == z_) return;
    z_ = z;
    if (parent_) parent_->childrenSorted_ = false;
}

Rect Node::boundingBox() const {
    return toParentTransform().applyToRect({Vec2{}, contentSize_});
}

void Node::markTransformDirty() {
    transformDirty_ = true;
    drawDirty_ = true;
}

// Transforms -------------------------------------------------------------------------------------------------

const Affine& Node::toParentTransform() const {
    if (!transformDirty_) return toParent_;
    Vec2 anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Rotation and scale turn about the anchor; the position places the anchor, or the bottom-left corner
    // when the anchor is ignored for placement.
    Vec2 origin = ignoreAnchor_ ? position_ + anchorPoints : position_;
    Affine t = Affine::translation(origin.x, origin.y);
    if (rotation_ != 0) t = t * Affine::rotation(rotation_);
    if (scaleX_ != 1 || scaleY_ != 1) t = t * Affine::scaling(scaleX_, scaleY_);
    if (anchorPoints.x != 0 || anchorPoints.y != 0) t = t * Affine::translation(-anchorPoints.x, -anchorPoints.y);
    toParent_ = t;
    transformDirty_ = false;
    return toParent_;
}

Affine Node::toWorldTransform() const {
    Affine t = toParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_)
        t = p->toParentTransform() * t;
    return t;
}

// Look -------------------------------------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    drawDirty_ = true;
}

bool Node::isVisibleOnScreen() const {
    if (!running_) return false;
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

bool Node::isClippedAt(Vec2 world) const {
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        if (p->clipsOut(world)) return true;
    }
    return false;
}

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    std::uint8_t parentOpacity = parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : kFullOpacity;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    displayedOpacity_ = multiply(opacity_, parentOpacity);
    colorDirty_ = true;
    onDisplayedColorChanged();
    if (cascadeOpacity_) {
        for (Node* child : children_)
            child->updateDisplayedOpacity(displayedOpacity_);
    }
}

void Node::setCascadeOpacity(bool cascade) {
    if (cascade == cascadeOpacity_) return;
    cascadeOpacity_ = cascade;
    for (Node* child : children_)
        child->updateDisplayedOpacity(cascade ? displayedOpacity_ : kFullOpacity);
}

void Node::setColor(Color3B color) {
    color_ = color;
    Color3B parentColor = parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::white();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(Color3B parentColor) {
    displayedColor_ = {multiply(color_.r, parentColor.r), multiply(color_.g, parentColor.g),
                       multiply(color_.b, parentColor.b)};
    colorDirty_ = true;
    onDisplayedColorChanged();
    if (cascadeColor_) {
        for (Node* child : children_)
            child->updateDisplayedColor(displayedColor_);
    }
}

void Node::setCascadeColor(bool cascade) {
    if (cascade == cascadeColor_) return;
    cascadeColor_ = cascade;
    for (Node* child : children_)
        child->updateDisplayedColor(cascade ? displayedColor_ : Color3B::white());
}

// Lifecycle --------------------------------------------------------------------------------------------------

// Callbacks may add or remove children while the walk runs, so it goes over a kept copy, and skips those that
// left the node meanwhile.
template <class F>
void Node::forEachChildSafely(F&& f) {
    if (children_.empty()) return;
    std::vector<Ref<Node>> snapshot(children().begin(), children().end());
    for (const Ref<Node>& child : snapshot) {
        if (child->parent_ == this) f(child.get());
    }
}

void Node::onEnter() {
    running_ = true;
    resume();
    forEachChildSafely([](Node* child) {
        if (!child->running_) child->onEnter();
    });
}

void Node::onEntryFinished() {
    forEachChildSafely([](Node* child) {
        if (child->running_) child->onEntryFinished();
    });
}

void Node::onExitStarted() {
    forEachChildSafely([](Node* child) {
        if (child->running_) child->onExitStarted();
    });
}

void Node::onExit() {
    pause();
    forEachChildSafely([](Node* child) {
        if (child->running_) child->onExit();
    });
    running_ = false;
}

void Node::enterTree() {
    onEnter();
    if (running_) onEntryFinished();
}

void Node::exitTree() {
    onExitStarted();
    if (running_) onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    forEachChildSafely([](Node* child) { child->cleanup(); });
}

// Actions ----------------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) return nullptr;
    Director::instance().actions().add(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::instance().actions().removeAllFrom(this);
}

void Node::stopAction(Action* action) {
    if (action) Director::instance().actions().remove(action);
}

void Node::stopActionByTag(int tag) {
    Director::instance().actions().removeByTag(tag, this);
}

Action* Node::actionByTag(int tag) const {
    return Director::instance().actions().byTag(tag, this);
}

std::size_t Node::runningActionCount() const {
    return Director::instance().actions().countFor(this);
}

// Timers -----------------------------------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    Director::instance().scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}

void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}

void Node::update(float dt) {
    (void)dt;
}

void Node::schedule(std::function<void(float)> callback, float interval, std::string_view key) {
    schedule(std::move(callback), interval, Scheduler::kForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                    std::string_view key) {
    Director::instance().scheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, std::string_view key) {
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(std::string_view key) {
    Director::instance().scheduler().unschedule(key, this);
}

bool Node::isScheduled(std::string_view key) const {
    return Director::instance().scheduler().isScheduled(key, this);
}

void Node::unscheduleAll() {
    Director::instance().scheduler().unscheduleAllForTarget(this);
}

void Node::pause() {
    Director& director = Director::instance();
    director.scheduler().pauseTarget(this);
    director.actions().pauseTarget(this);
    director.events().pauseListenersOf(this);
}

void Node::resume() {
    Director& director = Director::instance();
    director.scheduler().resumeTarget(this);
    director.actions().resumeTarget(this);
    director.events().resumeListenersOf(this);
}

// Drawing ----------------------------------------------------------------------------------------------------

void Node::resetDrawOrder() {
    drawCounter() = 0;
}

void Node::takeDrawOrder() {
    drawOrder_ = ++drawCounter();
}

void Node::visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags) {
    if (!visible_) return;
    std::uint32_t flags = parentFlags;
    if (drawDirty_ || !(parentTransform == parentWorld_)) flags |= kTransformDirty;
    if (colorDirty_) flags |= kColorDirty;
    if (flags & kTransformDirty) {
        world_ = parentTransform * toParentTransform();
        parentWorld_ = parentTransform;
    }
    drawDirty_ = false;
    colorDirty_ = false;

    const std::vector<Node*>& kids = children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->z_ < 0; ++i)
        kids[i]->visit(renderer, world_, flags);
    takeDrawOrder();
    draw(renderer, world_, flags);
    for (; i < kids.size(); ++i)
        kids[i]->visit(renderer, world_, flags);
}

void Node::assignDrawOrder() {
    if (!visible_) return;
    const std::vector<Node*>& kids = children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->z_ < 0; ++i)
        kids[i]->assignDrawOrder();
    takeDrawOrder();
    for (; i < kids.size(); ++i)
        kids[i]->assignDrawOrder();
}

void Node::draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) {
    (void)renderer;
    (void)transform;
    (void)flags;
}

}  // namespace engine
