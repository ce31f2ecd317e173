// Components used by the platform core tests.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/GameObject.h"

namespace gn::test {

// Appends "<label>.<Hook>" to a shared journal for every hook it receives.
class Recorder : public Behaviour {
    GN_COMPONENT(Recorder, Behaviour)
public:
    static inline std::vector<std::string> journal;
    static std::string Take();  // the journal joined by spaces, then cleared

    std::string label = "r";
    bool logUpdates = false;
    // Optional misbehaviour inside hooks, to show hooks may change state safely.
    bool deactivateInAwake = false;
    bool disableSelfInOnEnable = false;
    bool destroySelfInStart = false;
    static void Fields(FieldList& f);
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Ping();  // callable by name
};

enum class TestKind { Small = 0, Large = 5, Huge = 9 };

struct TestRecord {
    int count = 0;
    std::string label;
    Ref<GameObject> target;
    static void Fields(FieldList& f);
};

// Every kind of authored field, for loading and cloning tests.
class Linker : public Behaviour {
    GN_COMPONENT(Linker, Behaviour)
public:
    static void Fields(FieldList& f);
    int number = 1;
    float speed = 2.5f;
    bool flag = false;
    std::string text = "default";
    Vector3 offset{0.0f};
    Quaternion turn{1, 0, 0, 0};
    Color tint;
    TestKind kind = TestKind::Small;
    std::vector<int> numbers;
    std::vector<TestRecord> records;
    Ref<GameObject> target;
    Ref<Recorder> recorder;
    Ref<Transform> anchor;
    std::vector<Ref<GameObject>> list;
    int runtimeOnly = 0;  // not a field: a clone starts with the default
    int minimum = 0;      // OnValidate rejects negative values
    void OnValidate() override;
};

// A plain component without hooks: never ticks.
class Inert : public Component {
    GN_COMPONENT(Inert, Component)
public:
    Inert() = default;
    int value = 0;
    static void Fields(FieldList& f);
};

}  // namespace gn::test

template <>
struct gn::EnumTraits<gn::test::TestKind> {
    static const std::vector<std::pair<std::string, gn::test::TestKind>>& Values();
};
