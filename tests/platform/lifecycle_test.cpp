/*
 * Checks the order of a component's lifecycle hooks: a recorder notes what it receives in one
 * static journal, and the test steps a headless world and compares the text.
 */
#include <gtest/gtest.h>

#include "platform/core/Registration.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "support/HeadlessWorld.h"

namespace gn {

// Records every hook it receives into a shared journal.
class Recorder : public Behaviour {
    GN_COMPONENT(Recorder, Behaviour)
public:
    static inline std::vector<std::string> journal;
    std::string label = "r";
    static void Fields(FieldList& f) { f.Add("label", &Recorder::label); }
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override {
        if (logUpdates) journal.push_back(label + ".Update");
    }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    bool logUpdates = false;
};
GN_REGISTER(Recorder)

namespace {

using test::HeadlessWorld;

std::string Joined() {
    std::string s;
    // The separator is added once there is text, so entries "a" and "b" give "a b"; clearing
    // afterwards makes the next check see new entries only.
    for (auto& j : Recorder::journal) s += (s.empty() ? "" : " ") + j;
    Recorder::journal.clear();
    return s;
}

TEST(Lifecycle, AddComponentOnActiveObjectAwakesAndEnablesAtOnceStartsNextFrame) {
    HeadlessWorld w;
    Recorder::journal.clear();
    auto* g = w.Create("A");
    // Both hooks run inside this call, before the label changes, so they are journalled under the
    // default "r" and the later ones under "a".
    auto* r = g->AddComponent<Recorder>();
    r->label = "a";
    EXPECT_EQ(Joined(), "r.Awake r.OnEnable");
    r->logUpdates = true;
    w.Step();
    EXPECT_EQ(Joined(), "a.Start a.Update");
}

}  // namespace
}  // namespace gn
