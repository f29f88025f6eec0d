/*
 * Runs a Runtime frame by frame through two registered scenes to check when a load takes effect,
 * what survives it and how an asynchronous load reports progress. A requested load changes nothing
 * until a frame runs, so the tests call frame before they look for the new objects.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

struct Counter : Behaviour {
    // Static, so the count can still be read once the component is gone; SetUp must zero it, or
    // one test's count would leak into the next.
    static inline int destroyed = 0;
    void onDestroy() override { ++destroyed; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Counter::destroyed = 0;
        rt.registerScene("A", [](Scene& s) { s.createObject("a").addComponent<Counter>(); });
        rt.registerScene("B", std::vector<SceneBuilder>{
                                  [](Scene& s) { s.createObject("b1"); },
                                  [](Scene& s) { s.createObject("b2"); },
                                  [](Scene& s) { s.createObject("b3"); },
                              });
    }
    Runtime rt;
};

TEST_F(SceneTest, LoadingReplacesAllButKeptObjectsAtTheEndOfTheFrame) {
    rt.loadScene("A");
    rt.frame(0);
    // Made while A is active, so the keep mark is what spares it when "a" is destroyed.
    GameObject& keeper = rt.createObject("keeper");
    keeper.keepAcrossLoads();
    rt.loadScene("B");
    EXPECT_NE(rt.find("a"), nullptr) << "the old scene lasts until the end of the frame";
    rt.frame(0);
    EXPECT_EQ(rt.find("a"), nullptr);
    EXPECT_EQ(Counter::destroyed, 1);
    EXPECT_NE(rt.find("b3"), nullptr);
    EXPECT_EQ(rt.find("keeper"), &keeper);
    EXPECT_EQ(rt.activeScene().name(), "B");
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    rt.loadScene("A");
    rt.frame(0);
    auto load = rt.loadSceneAsync("B");
    ASSERT_TRUE(load);
    load->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        rt.frame(0);
        progress.push_back(load->progress());
    }
    // B has three builders, and the values fit one per frame: 0.9 * 1/3 = 0.3 after the first and
    // 0.9 after the third, where progress holds until activation is allowed.
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[4], 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_NE(rt.find("a"), nullptr) << "the old scene stays until activation";
    EXPECT_EQ(rt.find("b1"), nullptr) << "a scene being built is not findable";
    load->allowSceneActivation = true;
    rt.frame(0);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_NE(rt.find("b1"), nullptr);
    EXPECT_EQ(rt.find("a"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithALogLine) {
    Log::setEcho(false);
    EXPECT_FALSE(rt.loadScene("Nowhere"));
    EXPECT_EQ(rt.loadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(Log::contains("Nowhere"));
    Log::setEcho(true);
}

TEST_F(SceneTest, TagsAndFindSkipInactiveObjects) {
    GameObject& a = rt.createObject("x");
    a.setTag("Obstacle");
    GameObject& b = rt.createObject("x");
    b.setTag("Obstacle");
    // Both objects share name and tag, so a lookup that ignored the active state could return this
    // one or list two.
    a.setActive(false);
    EXPECT_EQ(rt.find("x"), &b);
    EXPECT_EQ(rt.findWithTag("Obstacle"), std::vector<GameObject*>{&b});
}

}  // namespace
}  // namespace engine
