/*
 * Pins down when component hooks run, by having a recording component append its id and the hook's
 * name to a shared journal. The tests create, switch, destroy, load and clone objects, run frames,
 * and compare the journal with the exact order expected. Entries that a test does not care about
 * are cleared just before the step under test. A frame of zero length runs no fixed step, so those
 * journals hold no fixed entries.
 */
#include <fmt/format.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/clone_map.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

// Shared by all recorders and never emptied by them, so each test has to begin by clearing it. It
// is global so that it outlives a runtime whose components still write their last hooks.
std::vector<std::string> journal;

// Writes entries such as a:awake. The id is an ordinary field, so a cloned recorder writes under
// the same id as its original.
struct Recorder : Behaviour {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void awake() override { journal.push_back(id + ":awake"); }
    void onEnable() override { journal.push_back(id + ":enable"); }
    void start() override { journal.push_back(id + ":start"); }
    void fixedUpdate() override { journal.push_back(id + ":fixed"); }
    void update() override { journal.push_back(id + ":update"); }
    void lateUpdate() override { journal.push_back(id + ":late"); }
    void onDisable() override { journal.push_back(id + ":disable"); }
    void onDestroy() override { journal.push_back(id + ":destroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Runtime rt;
};

TEST_F(LifecycleTest, HooksRunInOrderAndStartPrecedesTheFirstUpdate) {
    GameObject& o = rt.createObject("o");
    o.addComponent<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable"}));
    journal.clear();
    // 0.02 s is one fixed step, which is why a single fixed entry appears, after start and before
    // update.
    rt.frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "a:fixed", "a:update", "a:late"}));
    journal.clear();
    rt.destroy(o);
    // Destruction is carried out by the next frame, and the object gets no further update in it.
    rt.frame(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:disable", "a:destroy"}));
}

// Starts come in the order the components woke, however late one of them was
// switched on, and only for a component that is on.
TEST_F(LifecycleTest, StartsFollowTheOrderOfWakingNotOfSwitchingOn) {
    GameObject& o = rt.createObject("o");
    auto& a = o.addComponent<Recorder>("a");
    // This one woke first but was off while b was added. It must still start before b once it is
    // on again.
    a.setEnabled(false);
    o.addComponent<Recorder>("b");
    auto& c = o.addComponent<Recorder>("c");
    c.setEnabled(false);
    a.setEnabled(true);
    journal.clear();
    rt.frame(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late"}));
    journal.clear();
    // The enable entry is written at once. Start waits for the frame, where it runs before the
    // updates of all three, including those that started earlier.
    c.setEnabled(true);
    rt.frame(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:enable", "c:start", "a:update", "b:update", "c:update", "a:late",
                                                 "b:late", "c:late"}));
}

// Does without the fixture because the runtime has to be destroyed inside the test, before the
// journal is checked.
TEST(RuntimeTeardownTest, LiveObjectsOfBothScenesGetTheirLastHooks) {
    journal.clear();
    {
        Runtime rt;
        rt.createObject("level").addComponent<Recorder>("level");
        GameObject& kept = rt.createObject("service");
        kept.addComponent<Recorder>("service");
        kept.keepAcrossLoads();
        rt.frame(0.02f);
        // Drops the wake, start and update entries, leaving those written as the runtime is torn
        // down at the closing brace.
        journal.clear();
    }
    // Objects of the level go first and the one kept across loads after them, each disabled before
    // it is destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"level:disable", "level:destroy", "service:disable", "service:destroy"}));
}

TEST_F(LifecycleTest, BuilderObjectsWakeOnlyOnceTheSceneIsLive) {
    rt.registerScene("level", [](Scene& s) {
        s.createObject("x").addComponent<Recorder>("x");
        GameObject& hidden = s.createObject("hidden");
        hidden.addComponent<Recorder>("h");
        // Switched off while the scene is still being built, so its recorder never wakes and h is
        // missing from the journal.
        hidden.setActive(false);
        journal.push_back("built");
    });
    ASSERT_TRUE(rt.loadScene("level"));
    rt.frame(0);
    // The built entry comes first, so adding a component inside a builder does not wake it there,
    // as it would in a live scene.
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "x:awake", "x:enable"}));
    journal.clear();
    rt.find("x");
    EXPECT_EQ(rt.find("hidden"), nullptr) << "find sees active objects only";
}

struct Spawner : Behaviour {
    int updates = 0;
    void update() override {
        // The counter limits this to the first update, so the second frame's journal shows one
        // spawned object and no more.
        if (updates++ == 0) gameObject().runtime().createObject("spawned").addComponent<Recorder>("s");
    }
};

TEST_F(LifecycleTest, ObjectSpawnedDuringUpdateStartsOnTheNextFrame) {
    rt.createObject("spawner").addComponent<Spawner>();
    rt.frame(0);
    // Waking and enabling happen inside the creating call, but the new object gets neither start,
    // update nor late update in the frame that made it.
    EXPECT_EQ(journal, (std::vector<std::string>{"s:awake", "s:enable"}));
    journal.clear();
    rt.frame(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"s:start", "s:update", "s:late"}));
}

// Requests destruction of its victim, if it has one, and then of its own object, all from within
// the update pass. An object can thus be asked for twice, by its neighbour and by itself.
struct Destroyer : Behaviour {
    GameObject* victim = nullptr;
    void update() override {
        if (victim) gameObject().runtime().destroy(*victim);
        gameObject().runtime().destroy(gameObject());
    }
};

TEST_F(LifecycleTest, DestroyingObjectsWhileUpdatesIterateIsSafe) {
    // Each destroyer takes out the next one and itself in the same pass.
    std::vector<GameObject*> objects;
    for (int i = 0; i < 50; ++i) {
        objects.push_back(&rt.createObject(fmt::format("d{}", i)));
        objects.back()->addComponent<Destroyer>();
        objects.back()->addComponent<Recorder>(std::to_string(i));
    }
    // Links each object to the next one. The last has no victim and removes itself alone.
    for (int i = 0; i + 1 < 50; ++i) objects[i]->getComponent<Destroyer>()->victim = objects[i + 1];
    rt.frame(0.0f);
    // By the end of this second frame every removal asked for in the first must have been carried
    // out.
    rt.frame(0.0f);
    EXPECT_EQ(rt.liveComponentCount(), 0);
    EXPECT_EQ(rt.activeScene().objects().size(), 0u);
    // The first object is nobody's victim, so its own request must lead to exactly one destroy
    // entry.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "0:destroy"), 1);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndWakesLateChildren) {
    GameObject& parent = rt.createObject("p");
    GameObject& child = rt.createObject("c", &parent.transform());
    parent.setActive(false);
    // The child's own flag is still on, but its parent is off, so waking is put off until the
    // parent is switched on.
    child.addComponent<Recorder>("c");
    EXPECT_TRUE(journal.empty()) << "an inactive object is not awoken";
    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:awake", "c:enable"}));
    journal.clear();
    parent.setActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // Switching a parent off changes whether the child is active in the hierarchy, not the child's
    // own flag, which is why it comes back with the parent.
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStartOrUpdate) {
    GameObject& o = rt.createObject("o");
    auto& r = o.addComponent<Recorder>("r");
    r.setEnabled(false);
    // Removes the awake, enable and disable entries, so whatever appears next comes from the
    // frame.
    journal.clear();
    rt.frame(0.0f);
    EXPECT_TRUE(journal.empty());
    r.setEnabled(true);
    rt.frame(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:enable", "r:start", "r:update", "r:late"}));
}

// Holds pointers of two kinds into the tree and one outside it. All three go through the clone
// map, which redirects those whose target was copied and leaves the others alone.
struct Holder : Behaviour {
    GameObject* wheel = nullptr;
    Recorder* wheelRecorder = nullptr;
    GameObject* outside = nullptr;
    void remapReferences(const CloneMap& map) override {
        map.remap(wheel);
        map.remap(wheelRecorder);
        map.remap(outside);
    }
};

TEST_F(LifecycleTest, CloneCopiesTheTreeAndRemapsInnerReferences) {
    GameObject& outside = rt.createObject("station");
    GameObject& train = rt.createObject("Train");
    GameObject& wheel = rt.createObject("Wheel", &train.transform());
    wheel.transform().setLocalPosition({0, 0, 2});
    auto& holder = train.addComponent<Holder>();
    holder.wheel = &wheel;
    holder.wheelRecorder = &wheel.addComponent<Recorder>("w");
    holder.outside = &outside;
    train.setActive(false);  // a template
    // The recorder woke when it was added and was disabled with the template. Without this its
    // entries would mix with those of the clone.
    journal.clear();

    GameObject& copy = rt.instantiate(train, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
    EXPECT_TRUE(journal.empty()) << "an inactive template clones inactive";
    copy.setActive(true);
    auto* h = copy.getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h->wheel, &wheel);
    // The clone's pointer must lead to the wheel under the clone, found here by name, not to the
    // template's wheel.
    EXPECT_EQ(h->wheel, &copy.transform().find("Wheel")->gameObject());
    EXPECT_EQ(h->wheelRecorder, h->wheel->getComponent<Recorder>());
    EXPECT_EQ(h->outside, &outside) << "references outside the tree are kept";
    // The clone stands at (5, 0, 0) without rotation and the wheel sits at (0, 0, 2) within it, so
    // the wheel ends up at x = 5 and z = 2.
    EXPECT_FLOAT_EQ(h->wheel->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(h->wheel->transform().position().z, 2.0f);
    // These come from the clone's recorder, which carries the copied id. The template is still
    // inactive and adds nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"w:awake", "w:enable"}));
}

}  // namespace
}  // namespace engine
