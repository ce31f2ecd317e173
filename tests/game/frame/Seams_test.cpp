/*
 * Checks two holders that remember which object currently fills a role. Installed keeps the latest
 * implementation of an interface, either a component that the world owns or an object handed over
 * in a unique_ptr, while SingleInstance keeps the first claimant and turns later ones away. Both
 * must answer null once the held component is destroyed, even if nobody uninstalled or released
 * it, and the tests step the world after Destroy before they expect that.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/frame/Installed.h"
#include "game/frame/SingleInstance.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registration.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using test::HeadlessWorld;

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};

class GreeterComponent : public Behaviour, public IGreeter {
    GN_COMPONENT(GreeterComponent, Behaviour)
public:
    static void Fields(FieldList&) {}
    // Components answer 1 and the owned greeter answers 2, so the result shows which kind the seam
    // called.
    int Greet() override { return 1; }
};
GN_REGISTER(GreeterComponent)

struct OwnedGreeter : IGreeter {
    int Greet() override { return 2; }
};

TEST(Installed, AnInstalledComponentIsNeverCalledOnceDestroyed) {
    HeadlessWorld w;
    auto* component = w.Create("Greeter")->AddComponent<GreeterComponent>();
    Installed<IGreeter> seam;
    EXPECT_EQ(seam.Get(), nullptr) << "nothing installed";
    seam.Install(component);
    ASSERT_EQ(seam.Get(), static_cast<IGreeter*>(component));
    EXPECT_EQ(seam.Get()->Greet(), 1);
    Destroy(component->GetGameObject());
    w.Step();
    EXPECT_EQ(seam.Get(), nullptr);
}

TEST(Installed, OnlyTheInstalledOneStepsDown) {
    HeadlessWorld w;
    auto* first = w.Create("First")->AddComponent<GreeterComponent>();
    auto* second = w.Create("Second")->AddComponent<GreeterComponent>();
    Installed<IGreeter> seam;
    seam.Install(first);
    seam.Install(second);  // the later one replaces
    // A component that was already replaced must not clear its successor, so uninstalling works
    // only for the one currently held.
    seam.Uninstall(first);
    EXPECT_EQ(seam.Get(), static_cast<IGreeter*>(second));
    seam.Uninstall(second);
    EXPECT_EQ(seam.Get(), nullptr);

    auto owned = std::make_unique<OwnedGreeter>();
    // Taken before the move, which leaves owned null. It points to a live object only until the
    // seam lets the greeter go, so it is not used after Install(second).
    IGreeter* kept = owned.get();
    seam.Install(std::move(owned));
    EXPECT_EQ(seam.Get(), kept);
    EXPECT_EQ(seam.Get()->Greet(), 2);
    seam.Install(second);  // an owned one is let go when a component takes over
    EXPECT_EQ(seam.Get(), static_cast<IGreeter*>(second));
}

class Unique : public Behaviour {
    GN_COMPONENT(Unique, Behaviour)
public:
    static void Fields(FieldList&) {}
};
GN_REGISTER(Unique)

TEST(SingleInstance, TheFirstClaimsAndALaterCopyGivesWay) {
    HeadlessWorld w;
    auto* first = w.Create("First")->AddComponent<Unique>();
    auto* second = w.Create("Second")->AddComponent<Unique>();
    SingleInstance<Unique> instance;
    EXPECT_TRUE(instance.Claim(first));
    EXPECT_TRUE(instance.Claim(first)) << "claiming again keeps it";
    EXPECT_FALSE(instance.Claim(second));
    // Claim merely refuses the second copy; this form also marks the refused copy's game object
    // for destruction and leaves the holder's alone.
    EXPECT_FALSE(instance.ClaimOrDestroyObject(second));
    EXPECT_TRUE(second->GetGameObject()->IsDestroying());
    EXPECT_FALSE(first->GetGameObject()->IsDestroying());
    instance.Release(second);  // not the holder: nothing changes
    EXPECT_EQ(instance.Get(), first);

    Destroy(first->GetGameObject());
    w.Step();
    EXPECT_EQ(instance.Get(), nullptr) << "a destroyed instance is gone without a release";
    // The role is free again after the holder's destruction, so a newcomer can claim it, and this
    // time the release comes from the holder and takes effect.
    auto* third = w.Create("Third")->AddComponent<Unique>();
    EXPECT_TRUE(instance.ClaimOrDestroyObject(third));
    instance.Release(third);
    EXPECT_EQ(instance.Get(), nullptr);
}

}  // namespace
}  // namespace gn::game
