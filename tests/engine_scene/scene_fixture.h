/// A running scene on a director without a surface, and a clock to advance by whole frames.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/object.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace engine::testing {

inline constexpr float kFrame = 1.0f / 60;

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director& d = director();
        d.events().setEnabled(true);
        d.setFrameSize({720, 1280});
        d.setDesignResolution({720, 1280}, ResolutionPolicy::ExactFit);
        scene = Scene::create();
        d.runWithScene(scene);
        d.step(0);  // enters the scene
    }
    void TearDown() override {
        director().shutdown();
        director().events().removeAllListeners();
    }

    static Director& director() { return Director::instance(); }
    static EventDispatcher& events() { return director().events(); }
    static Scheduler& scheduler() { return director().scheduler(); }

    /// Runs whole frames of 1/60 s until `seconds` have passed.
    static void advance(double seconds) {
        long frames = std::lround(seconds * 60);
        for (long i = 0; i < frames; ++i)
            director().step(kFrame);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            director().step(kFrame);
    }

    Ref<Scene> scene;
    std::vector<std::string> log;  // outlives the nodes, which may die in TearDown
};

/// A node that logs its lifecycle into a shared list, as "name:event".
class LoggingNode : public Node {
public:
    LoggingNode(std::string label, std::vector<std::string>& log) : label_(std::move(label)), log_(log) {}
    void onEnter() override {
        Node::onEnter();
        log_.push_back(label_ + ":enter");
    }
    void onEntryFinished() override {
        Node::onEntryFinished();
        log_.push_back(label_ + ":entered");
    }
    void onExitStarted() override {
        Node::onExitStarted();
        log_.push_back(label_ + ":exiting");
    }
    void onExit() override {
        log_.push_back(label_ + ":exit");
        Node::onExit();
    }
    ~LoggingNode() override { log_.push_back(label_ + ":gone"); }

private:
    std::string label_;
    std::vector<std::string>& log_;
};

}  // namespace engine::testing
