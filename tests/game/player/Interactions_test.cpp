// The offer protocol: one offer at a time, the first object reached keeps it, and an offer
// whose object went away without withdrawing never blocks the next one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/IInteractable.h"
#include "game/player/Interactions.h"
#include "game/player/ItemPickupSelector.h"
#include "game/player/PlayerFixture.h"
#include "game/player/PlayerInputController.h"
#include "platform/core/Registration.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"

namespace gn::game {

// An object that offers itself; `withdraws` says whether it takes its offer back when it
// is switched off or destroyed, as every real implementer does.
class TestOffer : public Behaviour, public IInteractable {
    GN_COMPONENT(TestOffer, Behaviour)
public:
    int interactions = 0;
    // Stage overwrites this right after AddComponent. It is read only when the object is disabled
    // or destroyed, so setting it that late still takes effect.
    bool withdraws = true;
    void Interact() override { ++interactions; }
    // The collider is passed on unfiltered. Telling the player from a zombie is left to
    // Interactions, which is what the zombie rows below check.
    void OnVolumeEntered(Collider* other) override { Interactions::ApproachInteraction(other, this); }
    void OnVolumeLeft(Collider* other) override { Interactions::LeaveInteraction(other, this); }
    void OnDisable() override {
        if (withdraws) Interactions::WithdrawOffer(this);
    }
    void OnDestroy() override {
        if (withdraws) Interactions::WithdrawOffer(this);
    }
};
GN_REGISTER(TestOffer)

namespace {

using gn::test::HeadlessWorld;

// Builds a HUD with its controller and button, a player rig, a zombie collider and two offering
// objects. Volume callbacks are called directly, so no test here depends on bodies moving or
// overlapping.
struct Stage {
    HeadlessWorld w;
    // Built from w, so it must stay declared after it: members are constructed in this order and
    // destroyed in reverse.
    test::PlayerRig<> rig{w};
    PlayerInputController* input = nullptr;
    Button* button = nullptr;
    Collider* zombie = nullptr;
    // Raw pointers that dangle once an object is destroyed. Test the matching entry of objects
    // before dereferencing one.
    TestOffer* offers[2] = {};
    Ref<GameObject> objects[2];

    explicit Stage(bool withdraws) {
        GameObject* hud = w.Create("HUD");
        // The HUD stays inactive while it is assembled, so the controller already has its button
        // reference when the HUD is switched on.
        hud->SetActive(false);
        input = hud->AddComponent<PlayerInputController>();
        button = w.Create("Interact", hud)->AddComponent<Button>();
        input->interactionButton = Ref<Button>(button);
        hud->SetActive(true);
        GameObject* z = w.Create("Zombie");
        z->SetTag("Zombie");
        zombie = z->AddComponent<BoxCollider>();
        for (int i = 0; i < 2; ++i) {
            GameObject* g = w.Create(i == 0 ? "A" : "B");
            offers[i] = g->AddComponent<TestOffer>();
            offers[i]->withdraws = withdraws;
            objects[i] = Ref<GameObject>(g);
        }
        w.Step();
    }
    Collider* PlayerCollider() { return rig.object->GetComponent<CapsuleCollider>(); }
    // Reads the button object's own flag, so the answer does not depend on whether the parent HUD
    // is active.
    bool ButtonShown() { return button->GetGameObject()->ActiveSelf(); }
    // Asks the controller for its current offer and maps the pointer to a letter. "?" means an
    // offer that matches no live object, which no row expects, so it fails the comparison.
    std::string Held() {
        IInteractable* held = input->Interaction();
        if (!held) return "-";
        if (objects[0] && held == offers[0]) return "A";
        if (objects[1] && held == offers[1]) return "B";
        return "?";
    }
    // Steps, space separated: +A / -A the player enters / leaves A's volume, zA / yA a
    // zombie enters / leaves it, xA destroys A, oA / nA switches A off / on, tap presses
    // the button, key presses F, step runs a frame.
    void Run(const std::string& steps) {
        size_t at = 0;
        while (at < steps.size()) {
            size_t end = steps.find(' ', at);
            // The last step has no space after it. For "+A xA" the first pass takes "+A" and sets
            // at to 3; the second finds no space, takes "xA" up to 5 and sets at to 6, which ends
            // the loop.
            if (end == std::string::npos) end = steps.size();
            std::string s = steps.substr(at, end - at);
            at = end + 1;
            if (s == "tap") {
                button->Press();
            } else if (s == "key") {
                Input::PressKey("f");
                // One frame runs with the key down and one after the release, so a later key step
                // counts as a new press.
                w.Step();
                Input::ReleaseKey("f");
                w.Step();
            } else if (s == "step") {
                w.Step();
            } else {
                // A fatal failure leaves only Run; the calling test carries on with its own
                // checks. A doubled space in a script yields an empty step and fails here.
                ASSERT_EQ(s.size(), 2u) << s;
                // 'A' gives 0 and 'B' gives 1. The letter indexes two-element arrays directly, so
                // no other name may be used.
                int i = s[1] - 'A';
                TestOffer* o = offers[i];
                switch (s[0]) {
                    case '+': o->OnVolumeEntered(PlayerCollider()); break;
                    case '-': o->OnVolumeLeft(PlayerCollider()); break;
                    case 'z': o->OnVolumeEntered(zombie); break;
                    case 'y': o->OnVolumeLeft(zombie); break;
                    // The frame lets the destruction complete before the next step in the script.
                    case 'x': Destroy(objects[i].Get()); w.Step(); break;
                    // No frame runs here. That lets "+A oA nA" switch A back on before anything
                    // has looked at the stale offer.
                    case 'o': objects[i]->SetActive(false); break;
                    case 'n': objects[i]->SetActive(true); break;
                    default: FAIL() << "unknown step " << s;
                }
            }
        }
    }
};

struct OfferCase {
    const char* name;
    bool withdraws;
    const char* steps;
    const char* held;  // "A", "B" or "-"
    // Expected Interact calls on each object over the whole script.
    int tapsA, tapsB;
};

TEST(Interactions, OfferSequences) {
    // The last two rows differ by one tap. In "+A oA tap nA" the tap meets a switched-off offer,
    // which is dropped, so switching A on again does not restore it. In "+A oA nA" nothing looks
    // in between and A is still held.
    const OfferCase cases[] = {
        {"first entered keeps the offer", true, "+A +B", "A", 0, 0},
        {"leaving the second changes nothing", true, "+A +B -B", "A", 0, 0},
        {"leaving the first clears it though the player stands in the second", true, "+A +B -A", "-", 0, 0},
        {"the second is offered only when entered again", true, "+A +B -A +B", "B", 0, 0},
        {"a zombie neither offers", true, "zA", "-", 0, 0},
        {"nor clears", true, "+A yA", "A", 0, 0},
        {"the button acts on the held offer", true, "+A +B tap", "A", 1, 0},
        {"so do the F key", true, "+B key", "B", 0, 1},
        {"nothing held, nothing acts", true, "+A -A tap key", "-", 0, 0},
        {"a withdrawing offer switched off is gone at once", true, "+A oA", "-", 0, 0},
        {"and destroyed", true, "+A xA +B", "B", 0, 0},
        {"destroyed without withdrawing counts as empty", false, "+A xA +B", "B", 0, 0},
        {"switched off without withdrawing counts as empty", false, "+A oA +B", "B", 0, 0},
        {"and its button cannot act on it", false, "+A oA tap nA", "-", 0, 0},
        {"switched off and on again without leaving is still held", false, "+A oA nA", "A", 0, 0},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s(c.withdraws);
        s.Run(c.steps);
        // Checked before any further frame, so the controller must discount a stale offer at the
        // moment it is asked.
        EXPECT_EQ(s.Held(), c.held);
        s.w.Step();  // the button follows a stale offer within one frame
        EXPECT_EQ(s.ButtonShown(), std::string(c.held) != "-");
        // A destroyed object is skipped because its offers pointer is no longer valid; its count
        // goes unchecked in the xA rows.
        if (s.objects[0]) EXPECT_EQ(s.offers[0]->interactions, c.tapsA);
        if (s.objects[1]) EXPECT_EQ(s.offers[1]->interactions, c.tapsB);
    }
}

TEST(Interactions, ButtonIsShownExactlyWhileAnOfferIsHeld) {
    Stage s(false);
    EXPECT_FALSE(s.ButtonShown());
    s.Run("+A");
    EXPECT_TRUE(s.ButtonShown()) << "at once, not a frame later";
    s.Run("-A");
    EXPECT_FALSE(s.ButtonShown());
    s.Run("+A oA step");
    EXPECT_FALSE(s.ButtonShown()) << "an offer switched off without withdrawing hides the button";
    EXPECT_EQ(s.input->StoredInteraction(), nullptr) << "and is forgotten";
    // The HUD switched off and on (a window came and went) while the player stands at B.
    s.Run("+B");
    // No volume is entered again afterwards, so the offer itself has to survive the HUD being off,
    // and the button must be right without a frame passing.
    s.input->GetGameObject()->SetActive(false);
    s.input->GetGameObject()->SetActive(true);
    EXPECT_TRUE(s.ButtonShown());
    EXPECT_EQ(s.Held(), "B");
}

// Ten frames at 3 degrees give 30 for both frame times. Scaling by time would give 0.5 degrees at
// 1/60 and 1.5 at 1/20, so either run would catch it.
TEST(ItemPickupSelector, TurnsAFixedAmountEveryFrameWhateverTheFrameTime) {
    for (float dt : {1.0f / 60.0f, 1.0f / 20.0f}) {
        HeadlessWorld w(dt);
        auto* marker = w.Create("Marker")->AddComponent<ItemPickupSelector>();
        marker->rotationSpeed = {0, 3, 0};
        w.Step(10);
        EXPECT_NEAR(marker->GetTransform()->EulerAngles().y, 30.0f, 1e-3f) << "dt " << dt;
    }
}

}  // namespace
}  // namespace gn::game
