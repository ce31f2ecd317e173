// Plays a controller's state machine on the parts of its object's model: parameters set
// by game code pick states, states play clips, clips pose the parts and call the object's
// methods at their events. Evaluated once a frame after Update (AnimationSystem).
//
// Parameters and the current state survive SetActive(false) only with
// keepAnimatorStateOnDisable; otherwise disabling resets them, so a trigger set right
// after the object is activated again is kept for its first evaluation.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"

namespace gn {

struct AnimatorStateInfo {
    std::string name;          // the state's short name
    int shortNameHash = 0;
    int fullPathHash = 0;      // of "Base Layer.<name>"
    float normalizedTime = 0;  // whole part counts loops
    float length = 0;          // seconds of one pass at the state's speed
    float speed = 1;
    bool loop = false;
    // "Idle" or "Base Layer.Idle".
    bool IsName(const std::string& stateName) const;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
    GN_COMPONENT(Animator, Behaviour)
public:
    static void Fields(FieldList& f);
    ~Animator() override;

    float speed = 1.0f;
    bool keepAnimatorStateOnDisable = false;
    // UnscaledTime keeps animating while the game is paused (time scale 0), e.g. windows.
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    const AnimatorController* RuntimeAnimatorController() const { return controller_; }
    // Another controller (another model's) at run time: binds afresh and starts over.
    void SetRuntimeAnimatorController(const AnimatorController* controller);

    static int StringToHash(const std::string& name) { return AnimatorNameHash(name); }
    void SetTrigger(const std::string& name);
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name);
    void ResetTrigger(int id);
    void SetBool(const std::string& name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(const std::string& name) const;
    bool GetBool(int id) const;
    void SetFloat(const std::string& name, float value);
    void SetFloat(int id, float value);
    float GetFloat(const std::string& name) const;
    float GetFloat(int id) const;
    void SetInteger(const std::string& name, int value);
    void SetInteger(int id, int value);
    int GetInteger(const std::string& name) const;
    int GetInteger(int id) const;
    bool HasParameter(const std::string& name) const;

    // There is one layer (0); other layers read as an empty state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    int LayerCount() const { return 1; }
    // Jumps to a state now (cancelling any transition); the pose follows at the next
    // evaluation. normalizedTime < 0 keeps the time if already in that state, else 0.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = -1.0f);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = -1.0f);
    // Finds the parts again, takes their current pose as the default pose, and restarts
    // the state machine with default parameters.
    void Rebind();
    // Advances by deltaTime seconds (times speed) and poses the parts now; the
    // AnimationSystem calls it each frame with the game's (or the unscaled) delta.
    void Evaluate(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Parts not found when bound (for checks and tools).
    const std::vector<std::string>& MissingParts() const { return missingParts_; }

private:
    friend class AnimationSystem;
    struct Playback {
        int state = -1;
        double normalizedTime = 0.0;
        bool fresh = true;  // entered this frame: events at the start time still fire
    };
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Binding {
        Ref<Component> target;
        float defaults[4] = {0, 0, 0, 0};
    };

    void EnsureReady();
    void Bind();
    void ResetStateMachine();
    void ResetParameters();
    int ParameterIndex(const std::string& name, AnimatorControllerParameterType type, bool& typeMismatch) const;
    int ParameterIndex(int hash) const;
    ParameterValue* Parameter(const std::string& name, AnimatorControllerParameterType type);
    ParameterValue* Parameter(int hash, AnimatorControllerParameterType type);
    const ParameterValue* Parameter(const std::string& name, AnimatorControllerParameterType type) const;
    const ParameterValue* Parameter(int hash, AnimatorControllerParameterType type) const;
    void WarnParameter(const std::string& name) const;

    float StateSpeed(int state) const;
    float StateLength(int state) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool ExitTimeReached(const AnimatorStateTransition& t, double before, double after, bool fresh) const;
    // Fires the events of a state's clip between two normalized times; false if the
    // animator went away (destroyed, disabled or given another controller) meanwhile.
    bool FireEvents(int state, double before, double after, bool fresh);
    bool TryTransitions(double before, double after, bool fresh);
    void StartTransition(int transitionIndex);
    void Sample(int state, double normalizedTime, float* out) const;
    void ApplyPose(float weight);
    AnimatorStateInfo InfoFor(const Playback& p) const;

    const AnimatorController* controller_ = nullptr;
    const AnimatorController* bound_ = nullptr;  // controller the bindings were made for
    uint32_t generation_ = 0;                    // bumped whenever the controller changes
    bool ready_ = false;
    bool registered_ = false;
    std::vector<ParameterValue> parameters_;
    std::vector<Binding> bindings_;
    std::vector<float> poseA_, poseB_;
    std::vector<std::string> missingParts_;
    Playback current_;
    Playback next_;
    int transition_ = -1;  // index while blending into next_
    double transitionElapsed_ = 0.0;
    double transitionDuration_ = 0.0;
    mutable std::set<std::string> warned_;
};

template <>
struct EnumTraits<AnimatorUpdateMode> {
    static const std::vector<std::pair<std::string, AnimatorUpdateMode>>& Values() {
        static const std::vector<std::pair<std::string, AnimatorUpdateMode>> v = {
            {"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}};
        return v;
    }
};

}  // namespace gn
