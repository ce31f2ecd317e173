// Rescuing a survivor from the world: the figure at the base, the base's list, the save
// and a reload, places with objects missing, and the fright during raids.
#include <gtest/gtest.h>

#include <filesystem>

#include "SurvivorKit.h"
#include "game/adventure/ZombieRaidSpawner.h"
#include "game/player/Interactions.h"
#include "game/player/Player.h"
#include "game/survivors/SurvivorFrightened.h"
#include "game/survivors/SurvivorPickUp.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/CapsuleCollider.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::SurvivorKit;
namespace fs = std::filesystem;

// Plays rescues in a small hand-built adventure: a SurvivorPickUp waiting in the world hands its
// survivor to the PlayerBaseController, which records it and switches the objects of the matching
// place. The save then carries the list of survivors, and the figures are switched again from that
// list on loading, so places must be registered before the adventure begins. The fright tests
// stand apart from this: they raise the raid event by hand and read the animator's bool. This
// helper copies the base's list into a vector, in its order, so that it can be compared whole.
std::vector<Survivors> AtBase(PlayerBaseController* base) {
    return {base->CurrentSurvivorsAtBase().begin(), base->CurrentSurvivorsAtBase().end()};
}

// The base's place for one survivor: its figure, a thing its rescue lights up and one it
// takes away, all under one root as the scene part has them.
struct BasePlace {
    GameObject* figure;
    GameObject* enable;
    GameObject* disable;
};

// Figure and lights start off and the tarp stays on as created, so each of the three has a visible
// change to make. The base's entry and the returned struct point at the same objects, which lets a
// test watch what the base switches.
BasePlace AddPlace(HeadlessWorld& w, PlayerBaseController* base, Survivors who) {
    BasePlace p{w.Create("Figure"), w.Create("Lights"), w.Create("Tarp")};
    p.figure->SetActive(false);
    p.enable->SetActive(false);
    base->survivors.emplace_back(who, p.figure, p.enable, p.disable);
    return p;
}

// The object may come back switched off: on being enabled the pick-up looks its survivor up at the
// base and hides if it is already there.
SurvivorPickUp* Waiting(HeadlessWorld& w, Survivors who) {
    GameObject* g = w.Create("Waiting");
    // Off while the component is set up, so that the lookup on enabling sees the right survivorID
    // and not the default one.
    g->SetActive(false);
    auto* pick = g->AddComponent<SurvivorPickUp>();
    pick->survivorID = who;
    pick->survivorPhrase = "test.rescued";
    g->SetActive(true);
    return pick;
}

TEST(SurvivorRescue, TheRescuedSurvivorStandsAtTheBaseAndTheWorldFigureIsGone) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    SurvivorKit k(w, assets);
    BasePlace place = AddPlace(w, k.a.base, Survivors::Nurse);
    SurvivorPickUp* pick = Waiting(w, Survivors::Nurse);
    // The player's collider is passed in by hand, so no physics step is needed to make the offer.
    pick->OnVolumeEntered(k.a.rig.object->GetComponent<CapsuleCollider>());
    ASSERT_EQ(Interactions::HeldOffer(), pick) << "walking up offers the rescue";

    pick->Interact();

    EXPECT_EQ(AtBase(k.a.base), (std::vector{Survivors::Nurse}));
    EXPECT_TRUE(place.figure->ActiveSelf());
    EXPECT_TRUE(place.enable->ActiveSelf());
    EXPECT_FALSE(place.disable->ActiveSelf());
    EXPECT_FALSE(pick->GetGameObject()->ActiveSelf());
    // The English text of test.rescued from the kit's phrases, reached through the pick-up's
    // survivorPhrase.
    EXPECT_EQ(k.Shown(), "Thank you!");
    EXPECT_TRUE(k.info->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Time::timeScale, 1.0f) << "the rescue does not stop the night";
    // Interact was called directly, so the held offer is gone because the figure was switched off,
    // which withdraws it.
    EXPECT_EQ(Interactions::HeldOffer(), nullptr);
}

// Thief, save, nurse, quit: only the thief may come back. The places are registered in both worlds
// because the save holds the survivors' identities and not the objects to switch.
TEST(SurvivorRescue, ARescueComesBackAfterASaveAndAReloadAndIsLostWithoutASave) {
    gn::test::TestAssets assets;
    std::string kept = gn::test::MakeTempDir("survivors-kept");
    {
        HeadlessWorld w;
        SurvivorKit k(w, assets);
        AddPlace(w, k.a.base, Survivors::Nurse);
        AddPlace(w, k.a.base, Survivors::Thief);
        // A rescue needs no offer beforehand; Interact alone carries it out.
        Waiting(w, Survivors::Thief)->Interact();
        ASSERT_TRUE(k.a.save->SaveGameToFile());
        // Rescued after the last save, then the game is left: this one is lost.
        Waiting(w, Survivors::Nurse)->Interact();
        // Copied after the nurse's rescue on purpose: if a rescue wrote the file by itself, she
        // would turn up in the reloaded list below.
        fs::copy(w.DataDir(), kept, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    HeadlessWorld w;
    fs::copy(kept, w.DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove_all(kept);
    // The kit must not begin yet. Loading happens in Begin and switches the figures of the places
    // known by then, so both places are added first.
    SurvivorKit k(w, assets, {.begin = false});
    BasePlace nurse = AddPlace(w, k.a.base, Survivors::Nurse);
    BasePlace thief = AddPlace(w, k.a.base, Survivors::Thief);
    k.a.Begin();
    ASSERT_TRUE(w.GetLog().Contains("LOAD SUCCESS"));
    EXPECT_EQ(AtBase(k.a.base), (std::vector{Survivors::Thief}));
    EXPECT_TRUE(thief.figure->ActiveSelf());
    // Loading repeats the whole switch of a rescue, including the things it takes away, and not
    // just the figure.
    EXPECT_FALSE(thief.disable->ActiveSelf());
    EXPECT_FALSE(nurse.figure->ActiveSelf());
    // The lost survivor can wait in the world again.
    SurvivorPickUp* again = Waiting(w, Survivors::Nurse);
    EXPECT_TRUE(again->GetGameObject()->ActiveSelf());
}

TEST(SurvivorRescue, RescuingTheSameSurvivorTwiceKeepsOneEntry) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    SurvivorKit k(w, assets);
    BasePlace place = AddPlace(w, k.a.base, Survivors::Barman);
    k.a.base->AddSurvivor(Survivors::Barman);
    // Undone by hand, so that the second AddSurvivor has something to switch. The list must stay
    // at one entry while the objects are set again.
    place.enable->SetActive(false);
    k.a.base->AddSurvivor(Survivors::Barman);
    EXPECT_EQ(AtBase(k.a.base), (std::vector{Survivors::Barman}));
    EXPECT_TRUE(place.enable->ActiveSelf()) << "the objects are switched again";
}

// The base has no places at all here. The survivor must still enter the list, or the rescue would
// be lost from the next save, and the log names the one without a place.
TEST(SurvivorRescue, ASurvivorWithoutAPlaceAtTheBaseIsStillRescuedAndLogged) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    SurvivorKit k(w, assets);
    Waiting(w, Survivors::Sniper)->Interact();
    EXPECT_EQ(AtBase(k.a.base), (std::vector{Survivors::Sniper}));
    EXPECT_TRUE(w.GetLog().ContainsSubstring("no place for the survivor Sniper"));
}

TEST(SurvivorRescue, APlaceWithoutObjectsToSwitchSkipsThem) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    SurvivorKit k(w, assets);
    GameObject* figure = w.Create("Figure");
    figure->SetActive(false);
    // Only the figure is given, so the objects to enable and disable keep their empty defaults.
    k.a.base->survivors.emplace_back(Survivors::Trainer, figure);
    // Not even a figure: AddSurvivor has to pass over the null and still list the nurse.
    k.a.base->survivors.emplace_back(Survivors::Nurse, nullptr);
    k.a.base->AddSurvivor(Survivors::Trainer);
    k.a.base->AddSurvivor(Survivors::Nurse);
    EXPECT_TRUE(figure->ActiveSelf());
    // The list keeps the order of the rescues.
    EXPECT_EQ(AtBase(k.a.base), (std::vector{Survivors::Trainer, Survivors::Nurse}));
}

TEST(SurvivorRescue, ASurvivorAlreadyAtTheBaseDoesNotWaitInTheWorld) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    SurvivorKit k(w, assets);
    AddPlace(w, k.a.base, Survivors::AmmoMaker);
    k.a.base->AddSurvivor(Survivors::AmmoMaker);
    SurvivorPickUp* pick = Waiting(w, Survivors::AmmoMaker);
    EXPECT_FALSE(pick->GetGameObject()->ActiveSelf());
    // The counterpart: a survivor who is not at the base stays visible, so the pick-up does not
    // simply hide whenever it is enabled.
    SurvivorPickUp* other = Waiting(w, Survivors::Nurse);
    EXPECT_TRUE(other->GetGameObject()->ActiveSelf());
}

TEST(SurvivorRescue, TheOfferIsWithdrawnWhenTheWaitingFigureGoes) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    SurvivorKit k(w, assets);
    SurvivorPickUp* pick = Waiting(w, Survivors::Trainer);
    pick->OnVolumeEntered(k.a.rig.object->GetComponent<CapsuleCollider>());
    ASSERT_EQ(Interactions::HeldOffer(), pick);
    // The offer has to go within this call. A holder that kept it would let the player use a
    // figure that is no longer there.
    pick->GetGameObject()->SetActive(false);
    EXPECT_EQ(Interactions::HeldOffer(), nullptr);
}

// A figure with the fright bool, as the survivors' animator has it.
struct FrightRig {
    GameObject* figure;
    Animator* animator;
    SurvivorFrightened* fright;
};

// Builds a figure whose animator has a single Bool parameter and no transitions, so the bool
// changes only when the component sets it. With active false the figure is returned before it was
// ever switched on.
FrightRig Frightened(HeadlessWorld& w, gn::test::TestAssets& assets, bool active) {
    assets.Write("anims/test/Fright.json", R"({"parameters": [{"name": "isFrightened", "type": "Bool"}],
        "defaultState": "Idle", "states": [{"name": "Idle"}], "transitions": []})");
    GameObject* g = w.Create("Figure");
    // Kept off until the animator has its controller and the fright component is attached, so that
    // the first enabling finds both ready.
    g->SetActive(false);
    auto* animator = g->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(AnimatorController::Load("test/Fright"));
    auto* fright = g->AddComponent<SurvivorFrightened>();
    g->SetActive(active);
    return {g, animator, fright};
}

TEST(SurvivorFrightened, CalmUntilARaidBeginsAndCalmAgainWhenItEnds) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    FrightRig r = Frightened(w, assets, true);
    EXPECT_FALSE(r.animator->GetBool("isFrightened"));
    // The event is static and is raised directly, so no spawner is needed in the world.
    ZombieRaidSpawner::OnRaidStateChanged(true);
    EXPECT_TRUE(r.animator->GetBool("isFrightened"));
    ZombieRaidSpawner::OnRaidStateChanged(false);
    EXPECT_FALSE(r.animator->GetBool("isFrightened"));
    EXPECT_EQ(r.fright->frightenedAnimationID, Animator::StringToHash("isFrightened"));
}

// The component follows changes of the raid and does not ask for its state when enabled, and it
// listens only while its figure is on. A raid under way at the moment of switching on is therefore
// not noticed.
TEST(SurvivorFrightened, AFigureSwitchedOnDuringARaidStaysCalmAndAnOffOneDoesNotListen) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    FrightRig r = Frightened(w, assets, false);
    ZombieRaidSpawner::OnRaidStateChanged(true);
    r.figure->SetActive(true);
    EXPECT_FALSE(r.animator->GetBool("isFrightened"));
    r.figure->SetActive(false);
    // Both the end of one raid and the beginning of the next fall while the figure is off; had it
    // still been listening, the bool would be true when it returns.
    ZombieRaidSpawner::OnRaidStateChanged(false);
    ZombieRaidSpawner::OnRaidStateChanged(true);
    r.figure->SetActive(true);
    EXPECT_FALSE(r.animator->GetBool("isFrightened")) << "the raid began while it was off";
    // Now it is on and hears the end of a raid whose beginning it missed, which must leave it
    // calm.
    ZombieRaidSpawner::OnRaidStateChanged(false);
    EXPECT_FALSE(r.animator->GetBool("isFrightened"));
}

}  // namespace
}  // namespace gn::game
