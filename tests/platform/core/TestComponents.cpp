/*
 * Registers three components with the engine and gives the engine their fields by name, along with
 * the value names of one enum. Recorder's hooks and Ping each append to one static journal, which
 * every Recorder shares, so entries from several objects keep the order in which they ran. A test
 * reads that order back with Take, which also empties the journal for the next check.
 */
#include "TestComponents.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

namespace gn {

const std::vector<std::pair<std::string, test::TestKind>>& EnumTraits<test::TestKind>::Values() {
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const std::vector<std::pair<std::string, test::TestKind>> v = {
        {"Small", test::TestKind::Small}, {"Large", test::TestKind::Large}, {"Huge", test::TestKind::Huge}};
    return v;
}

namespace test {

GN_REGISTER(Recorder)
GN_REGISTER(Linker)
GN_REGISTER(Inert)

std::string Recorder::Take() {
    std::string s;
    // The space goes in front of each entry but the first: "a.Awake" and "a.Start" give "a.Awake
    // a.Start", and an empty journal gives an empty string.
    for (auto& j : journal) s += (s.empty() ? "" : " ") + j;
    journal.clear();
    return s;
}

void Recorder::Fields(FieldList& f) {
    f.Add("label", &Recorder::label)
        .Add("logUpdates", &Recorder::logUpdates)
        .Add("deactivateInAwake", &Recorder::deactivateInAwake)
        .Add("disableSelfInOnEnable", &Recorder::disableSelfInOnEnable)
        .Add("destroySelfInStart", &Recorder::destroySelfInStart)
        .Method("Ping", &Recorder::Ping);
}

void Recorder::Awake() {
    // Written before SetActive, so entries from hooks that this call sets off directly come after
    // ".Awake".
    journal.push_back(label + ".Awake");
    if (deactivateInAwake) GetGameObject()->SetActive(false);
}
void Recorder::OnEnable() {
    journal.push_back(label + ".OnEnable");
    if (disableSelfInOnEnable) SetEnabled(false);
}
void Recorder::Start() {
    journal.push_back(label + ".Start");
    if (destroySelfInStart) Destroy(GetGameObject());
}
void Recorder::Update() {
    if (logUpdates) journal.push_back(label + ".Update");
}
void Recorder::LateUpdate() {
    if (logUpdates) journal.push_back(label + ".LateUpdate");
}
void Recorder::FixedUpdate() {
    if (logUpdates) journal.push_back(label + ".FixedUpdate");
}
void Recorder::OnDisable() { journal.push_back(label + ".OnDisable"); }
void Recorder::OnDestroy() { journal.push_back(label + ".OnDestroy"); }
void Recorder::Ping() { journal.push_back(label + ".Ping"); }

void TestRecord::Fields(FieldList& f) {
    f.Add("count", &TestRecord::count).Add("label", &TestRecord::label).Add("target", &TestRecord::target);
}

void Linker::Fields(FieldList& f) {
    f.Add("number", &Linker::number)
        .Add("speed", &Linker::speed)
        .Add("flag", &Linker::flag)
        .Add("text", &Linker::text)
        .Add("offset", &Linker::offset)
        .Add("turn", &Linker::turn)
        .Add("tint", &Linker::tint)
        .Add("kind", &Linker::kind)
        .Add("numbers", &Linker::numbers)
        .Add("records", &Linker::records)
        .Add("target", &Linker::target)
        .Add("recorder", &Linker::recorder)
        .Add("anchor", &Linker::anchor)
        .Add("list", &Linker::list)
        .Add("minimum", &Linker::minimum);
}

void Linker::OnValidate() {
    // Zero passes; -1 throws.
    if (minimum < 0) throw ValidationFailure("minimum must not be negative");
}

void Inert::Fields(FieldList& f) { f.Add("value", &Inert::value); }

}  // namespace test
}  // namespace gn
