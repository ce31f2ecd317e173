// The player is dressed as the selected character when a game scene starts: the roster
// as shipped, each character in the arena (body, stats, weapon, HUD), the adventure
// waiting for its record, the fallbacks and the checks made when the scene loads.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/arena/CanvasController.h"
#include "game/combat/BulletScript.h"
#include "game/combat/WeaponEquipper.h"
#include "game/frame/Item.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/PlayerData.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/CharacterInitiator.h"
#include "game/player/Characters.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/player/PlayerGear.h"
#include "platform/animation/Animator.h"
#include "platform/core/AssetError.h"
#include "platform/core/DataAssets.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Model.h"
#include "platform/render/ModelAsset.h"
#include "platform/ui/Text.h"
#include "support/HeadlessWorld.h"
#include "support/TestAssets.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using gn::test::TestAssets;

// The run's character, the game mode, both player records and the loaded data assets are static
// and outlive a test's world. They are therefore put back around each test, so that the order of
// the tests does not matter.
class CharacterSetup : public ::testing::Test {
protected:
    void SetUp() override {
        // The shipped roster and the scratch ones share ids such as characters/Gerald, so a record
        // loaded for one test must not answer for another.
        DataAssets::UnloadAllForTests();
        CharacterInitiator::SetCharacterForThisRun(std::nullopt);
        GlobalVariables::GameMode = GameMode::Arena;
    }
    void TearDown() override {
        CharacterInitiator::SetCharacterForThisRun(std::nullopt);
        GlobalVariables::GameMode = GameMode::Arena;
        RPGPlayerData::SetInstance(nullptr);
        PlayerData::SetInstance(nullptr);
        DataAssets::UnloadAllForTests();
    }
};

// The roster comes from the same store the game reads, so its record pointers can be compared
// directly with the one the set-up holds.
const Characters& Roster() { return *DataAssets::Get<Characters>("roster/Characters"); }

TEST_F(CharacterSetup, TheRosterListsEveryCharacterOnceInTheEnumerationsOrderWithABody) {
    const auto& list = Roster().CharactersList();
    // The size is fixed first because the loop below relies on there being exactly one entry for
    // each enumeration value.
    ASSERT_EQ(list.size(), static_cast<size_t>(EnumCount<PlayableCharacters>()));
    for (size_t i = 0; i < list.size(); ++i) {
        const PlayableCharacter* c = list[i];
        SCOPED_TRACE(c->Id());
        // An entry's position equals its enumeration value, so an inserted or reordered character
        // fails here.
        EXPECT_EQ(EnumValue(c->CharacterID()), static_cast<int32_t>(i));
        EXPECT_EQ(c->Id(), "characters/" + EnumName(c->CharacterID())) << "one record per member, named after it";
        EXPECT_TRUE(ModelAsset::Exists("characters/" + c->CharacterModelName()));
        // The arena test below counts on this: with a spread of 0, the gun is left with the stats'
        // minimum spread.
        EXPECT_EQ(c->BulletSpread(), 0.0f);
        // A sub-weapon is only a look for a melee weapon, so a character who has one must carry a
        // melee weapon.
        if (c->SubWeapon() != SubWeapons::None) EXPECT_TRUE(PlayableCharacter::IsMeleeWeapon(c->Weapon()));
        if (c->CharacterID() == PlayableCharacters::LauraCraft)
            EXPECT_EQ(c->CharacterUnlockCost(), 0) << "every profile starts with it";
        else
            EXPECT_GT(c->CharacterUnlockCost(), 0) << "only the starter is free";
        // Comparing with the earlier entries only still covers each pair of names once.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(list[j]->CharacterName(), c->CharacterName());
    }
}

TEST_F(CharacterSetup, TheLineupShowsEveryBodyOfTheRosterInItsOrder) {
    HeadlessWorld w;
    w.LoadScene("CharacterLineup");
    w.Step(1);
    std::vector<GameObject*> bodies;
    // Only root objects with a Model count as bodies, so other roots in the scene do not disturb
    // the numbering.
    for (GameObject* g : w.GetWorld().ActiveScene()->RootGameObjects())
        if (g->GetComponent<Model>()) bodies.push_back(g);
    const auto& list = Roster().CharactersList();
    // Equal sizes are required before the loop, which uses the same index for both lists.
    ASSERT_EQ(bodies.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(bodies[i]->Name(), list[i]->CharacterModelName());
        EXPECT_EQ(bodies[i]->GetComponent<Model>()->model, "characters/" + list[i]->CharacterModelName());
        EXPECT_NE(bodies[i]->GetComponent<Animator>(), nullptr);
    }
}

// Takes a pointer to the counter's member, so one helper serves both counters. A missing HUD or
// counter gives a marker text, which shows up as a readable mismatch instead of a null access.
std::string HudText(Ref<Text> CanvasController::*counter) {
    CanvasController* hud = CanvasController::Instance();
    return hud && (hud->*counter) ? (hud->*counter)->GetText() : "<no counter>";
}

// Loads the whole arena once for each character of the shipped roster. The expected values are
// worked out from the record and the stats' limits rather than written down, so changed numbers in
// the data need no change here.
TEST_F(CharacterSetup, EachCharacterStartsTheArenaWithItsBodyStatsWeaponAndCounters) {
    for (const PlayableCharacter* c : Roster().CharactersList()) {
        SCOPED_TRACE(c->Id());
        // The choice has to be made before the scene is loaded, since the set-up reads it while
        // the scene starts.
        CharacterInitiator::SetCharacterForThisRun(c->CharacterID());
        HeadlessWorld w;
        w.LoadScene("Main");
        w.Step(2);
        Player* player = Player::Instance();
        ASSERT_NE(player, nullptr);
        auto* setup = player->GetComponent<CharacterInitiator>();
        ASSERT_NE(setup, nullptr);
        // This compares the record itself, not just its id, so the set-up must use the shared
        // roster rather than a copy.
        EXPECT_EQ(setup->Character(), c);

        // Only its body is shown, and the animation flags act on it.
        ASSERT_NE(setup->ShownModel(), nullptr);
        EXPECT_EQ(setup->ShownModel()->Name(), c->CharacterModelName());
        for (const auto& m : setup->playerModels)
            EXPECT_EQ(m->ActiveInHierarchy(), m.Get() == setup->ShownModel()) << m->Name();
        auto* animation = player->GetComponent<PlayerAnimatorController>();
        // Were the animator still that of a hidden body, the flags would be set without anything
        // visible moving.
        EXPECT_EQ(animation->CurrentAnimator(), setup->ShownModel()->GetComponent<Animator>());
        EXPECT_EQ(animation->currentModel.Get(), setup->ShownModel());

        // The melee weapon sits in the shown body's hand, whatever is equipped.
        auto* equipper = player->GetComponent<WeaponEquipper>();
        Transform* hand = equipper->ActiveHand();
        ASSERT_NE(hand, nullptr);
        // The nearest Model above the hand tells whose hand it is: a hand of a hidden body would
        // carry the weapon out of sight.
        EXPECT_EQ(hand->GetComponentInParent<Model>(), setup->ShownModel()->GetComponent<Model>());
        // The weapon list is indexed by enumeration value. The katana is looked up even for
        // characters who carry a gun, because its model is moved to the hand in either case.
        EXPECT_EQ(equipper->WeaponList()[EnumValue(Weapons::Katana)].WeaponModelRef()->GetTransform()->Parent(), hand);

        // Its weapon, carrying its numbers within the stats' limits.
        EasyStats* stats = player->Stats();
        EXPECT_EQ(equipper->CurrentWeapon(), c->Weapon());
        PlayerGun* gun = stats->CurrentGun();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun, player->GetGunController());
        EXPECT_TRUE(gun->GetGameObject()->ActiveInHierarchy());
        // Damage and shooting rate have lower limits only: a record below the minimum is raised to
        // it, and one above is kept.
        EXPECT_EQ(gun->BulletDamage(), std::max(c->Damage(), stats->minimumGunDamage));
        EXPECT_FLOAT_EQ(gun->ShootingRate(), std::max(c->ShootingRate(), stats->minimumShootingRate));
        EXPECT_FLOAT_EQ(gun->BulletSpread(), stats->minimumBulletSpread) << "the character's spread is 0";

        // Health has an upper limit only, and the player starts with full health, so the current
        // and the maximum values are the same number.
        int health = std::min(c->HealthPoints(), stats->maxHealthPoints);
        EXPECT_EQ(stats->MaxPlayerHealth(), health);
        EXPECT_EQ(stats->GetPlayerHealth(), health);
        // Movement speed is limited at both ends; the record's value is converted to float so that
        // clamp gets three values of one type.
        EXPECT_FLOAT_EQ(stats->MovementSpeed(), std::clamp(static_cast<float>(c->MovementSpeed()),
                                                           stats->minimumMovementSpeed, stats->maximumMovementSpeed));
        EXPECT_EQ(stats->Money(), c->Money());
        EXPECT_EQ(stats->Bombs(), c->Bombs());
        EXPECT_EQ(stats->CharacterName(), c->CharacterName());
        EXPECT_EQ(HudText(&CanvasController::bombsCounter), std::to_string(c->Bombs()));
        EXPECT_EQ(HudText(&CanvasController::cashCounter), std::to_string(c->Money()));

        // Every player bullet carries the on-hit effects of the character's items, in order.
        std::vector<OnHitEffects> expected;
        // The effects are joined item by item: items with the effects A, B and then C must give A,
        // B, C, since comparing the vectors also compares the order.
        for (const Item* item : c->Items())
            expected.insert(expected.end(), item->OnHitEffects().begin(), item->OnHitEffects().end());
        auto bullets = FindObjectsOfType<BulletScript>(true);
        // With no bullets found, the loop below would pass without having checked anything.
        ASSERT_FALSE(bullets.empty());
        for (BulletScript* bullet : bullets) EXPECT_EQ(bullet->BulletEffects(), expected);
    }
}

TEST_F(CharacterSetup, WithoutARunChoiceTheProfilesSelectedCharacterIsPlayed) {
    auto profile = std::make_unique<PlayerData>();
    profile->SetSelectedCharacter(PlayableCharacters::Gerald);
    // Ownership goes to PlayerData here and the local pointer is empty afterwards, so the checks
    // below go through Instance().
    PlayerData::SetInstance(std::move(profile));
    HeadlessWorld w;
    w.LoadScene("Main");
    w.Step(2);
    auto* setup = Player::Instance()->GetComponent<CharacterInitiator>();
    EXPECT_EQ(setup->Character()->CharacterID(), PlayableCharacters::Gerald);
    EXPECT_EQ(setup->ShownModel()->Name(), "Gerald");
    EXPECT_EQ(PlayerData::Instance()->SelectedCharacter(), PlayableCharacters::Gerald);

    // The command line's choice wins for the run and is not written into the profile.
    CharacterInitiator::SetCharacterForThisRun(PlayableCharacters::Ghost);
    w.LoadScene("Main");
    w.Step(2);
    EXPECT_EQ(Player::Instance()->GetComponent<CharacterInitiator>()->ShownModel()->Name(), "Ghost");
    // Still Gerald: writing the run's choice into the profile would change which character the
    // player finds selected next time.
    EXPECT_EQ(PlayerData::Instance()->SelectedCharacter(), PlayableCharacters::Gerald);
}

// The look and the weapon are settled at the start, while health and money wait for the record.
// The test therefore goes through three stages: a stale record that must be ignored, the scene's
// own record that must be taken, and a later change that must not be.
TEST_F(CharacterSetup, TheAdventureEquipsTheKatanaAndTakesHealthAndMoneyFromTheRecordOnceItHasLoaded) {
    GlobalVariables::GameMode = GameMode::Adventure;
    CharacterInitiator::SetCharacterForThisRun(PlayableCharacters::Gerald);
    // A record left from an earlier game is not this scene's.
    auto stale = std::make_unique<RPGPlayerData>();
    stale->SetEndurance(9);
    stale->SetMoney(900);
    // The values 9 and 900 are chosen to stand out: either of them turning up in the stats would
    // show that the stale record was read.
    RPGPlayerData::SetInstance(std::move(stale));

    HeadlessWorld w;
    w.LoadScene("Main");
    w.Step(1);
    Player* player = Player::Instance();
    EasyStats* stats = player->Stats();
    // Taken after the first frame, these are what the player has while waiting, and the later
    // checks compare against them.
    int healthBefore = stats->GetPlayerHealth(), maxBefore = stats->MaxPlayerHealth();
    std::string nameBefore = stats->CharacterName();
    EXPECT_EQ(player->GetComponent<WeaponEquipper>()->CurrentWeapon(), Weapons::Katana);
    EXPECT_EQ(player->GetComponent<CharacterInitiator>()->ShownModel()->Name(), "Gerald") << "the look still follows";
    w.Step(5);
    EXPECT_EQ(stats->MaxPlayerHealth(), maxBefore) << "waits for the record of this scene";
    // Neither the 900 of the stale record nor the character's own starting money is given out in
    // the adventure.
    EXPECT_EQ(stats->Money(), 0);

    auto record = std::make_unique<RPGPlayerData>();
    record->SetEndurance(7);
    record->SetMoney(123);
    // The record is put in place before it is announced, so that whoever reacts to the
    // announcement finds the new values.
    RPGPlayerData::SetInstance(std::move(record));
    GameObject* save = GameObject::Create("AdventureSave");
    // The announcement is tied to an object created in the current scene; that is what sets this
    // record apart from the stale one, which was never announced for it.
    RPGPlayerData::PublishLoadedForScene(save);
    w.Step(2);
    // Endurance becomes the maximum health and fills the current health as well.
    EXPECT_EQ(stats->MaxPlayerHealth(), 7);
    EXPECT_EQ(stats->GetPlayerHealth(), 7);
    EXPECT_EQ(stats->Money(), 123);
    EXPECT_EQ(stats->CharacterName(), nameBefore) << "the adventure does not name the character";
    // Had the player started with 7 health, the checks above could pass without the record being
    // read.
    EXPECT_NE(healthBefore, 7);

    // Once taken, the routine is done: later changes to the record are not copied again.
    RPGPlayerData::Instance()->SetMoney(5);
    w.Step(3);
    EXPECT_EQ(stats->Money(), 123);
}

// A small roster of two in a scratch assets folder, for the fallbacks and load checks.
const char* const kModel = R"({"materials": {"Cloth": {"color": "#808080"}}, "parts": [
 {"name": "Hips", "primitive": "Cube", "position": [0, 1, 0], "meshScale": [0.4, 0.2, 0.2], "material": "Cloth"}]})";

// Builds the JSON of one character. The id serves as both name and characterID, so it must be a
// member of PlayableCharacters. The model is separate, which lets a test pair a character with a
// different body. Items and bullet spread are left out.
std::string Record(const char* id, const char* model, const char* weapon = "Minigun", const char* sub = "None") {
    return std::string(R"({"type": "PlayableCharacter", "characterName": ")") + id +
           R"(", "characterUnlockCost": 5, "healthPoints": 4, "movementSpeed": 5, "damage": 2, "shootingRate": 0.2,
 "money": 7, "bombs": 1, "weapon": ")" + weapon + R"(", "subWeapon": ")" + sub + R"(", "characterID": ")" + id +
           R"(", "characterModelName": ")" + model + "\"}";
}

// Writes three bodies but only two characters: Gerald comes first and is thus the fallback, and
// Bare is a body for the test of a missing hand. A test may overwrite any of these files, as long
// as it does so before loading the scene or the prefab.
struct SmallRoster {
    TestAssets assets;
    SmallRoster() {
        assets.Write("models/characters/Gerald.json", kModel);
        assets.Write("models/characters/Ghost.json", kModel);
        assets.Write("models/characters/Bare.json", kModel);
        assets.Write("data/characters/Gerald.json", Record("Gerald", "Gerald"));
        assets.Write("data/characters/Ghost.json", Record("Ghost", "Ghost"));
        assets.Write("data/roster/Small.json",
                     R"({"type": "Characters", "characters": ["characters/Gerald", "characters/Ghost"]})");
    }
    // A player with one body per model name, each in its own container.
    void WritePlayer(const std::vector<std::string>& models) {
        // Three lists grow side by side: the child objects, the paths to the bodies and the paths
        // to their containers. Their order follows the given models, so index 1 means the same
        // body in each.
        std::string children, paths, containers;
        for (const std::string& m : models) {
            // One test is enough for all three lists, because they are filled together; the commas
            // go in before every entry but the first.
            if (!children.empty()) children += ", ", paths += ", ", containers += ", ";
            // Every body but "Bare" has a hand.
            std::string hand = m == "Bare" ? "" : R"(, "children": [{"name": "Grip", "components": [
 {"type": "ModelPartSocket", "part": "Hips"}]}])";
            children += R"({"name": "Bodies)" + m + R"(", "children": [{"name": ")" + m +
                        R"(", "components": [{"type": "Model", "model": "characters/)" + m + R"("}])" + hand + "}]}";
            // Paths start below the prefab's root: Gerald becomes "BodiesGerald/Gerald", with the
            // container "BodiesGerald" as its parent.
            paths += "\"Bodies" + m + "/" + m + "\"";
            containers += "\"Bodies" + m + "\"";
        }
        assets.Write("prefabs/Dressed.json", R"({"name": "Dressed", "components": [{"type": "CharacterInitiator",
 "characterList": "roster/Small", "playerModels": [)" + paths + R"(], "mainPlayerModelContainers": [)" +
                                                 containers + R"(]}], "children": [)" + children + "]}");
        // The scene merely places the prefab, so the body references are resolved within the
        // prefab itself.
        assets.Write("scenes/Dressed.json", R"({"objects": [{"prefab": "Dressed"}]})");
    }
};

// Records what the set-up asks of the weapons, in order.
class WeaponsRecorder : public PlayerWeapons {
    GN_COMPONENT(WeaponsRecorder, PlayerWeapons)
public:
    // One list for all three kinds of call, so that a test can compare their order and not just
    // whether they happened.
    std::vector<std::string> calls;
    Weapons current = Weapons::Minigun;
    Weapons CurrentWeapon() const override { return current; }
    void EquipWeapon(Weapons weapon) override {
        // The recorded weapon also becomes the current one, so set-up code that asks after
        // equipping gets a consistent answer.
        current = weapon;
        calls.push_back("equip " + EnumName(weapon));
    }
    void AdjustHandReference() override { calls.push_back("hand"); }
    void ApplyWeaponSubType(SubWeapons subType) override { calls.push_back("look " + EnumName(subType)); }
    // Only the Katana counts as melee here, which is enough for Butcher's Katana and the Cleaver
    // look that goes with it.
    bool IsMeleeWeapon(Weapons weapon) const override { return weapon == Weapons::Katana; }
};
GN_REGISTER(WeaponsRecorder)

TEST_F(CharacterSetup, TheMeleeWeaponGoesToTheShownHandBeforeTheWeaponAndItsLookAreChosen) {
    struct Case {
        GameMode mode;
        PlayableCharacters character;
        std::vector<std::string> calls;
    };
    // Gerald's record names a Minigun, which the arena equips and the adventure replaces with the
    // Katana. Butcher's look comes after the weapon in both modes, and a character whose
    // sub-weapon is None gets no look call at all.
    const Case cases[] = {
        {GameMode::Arena, PlayableCharacters::Gerald, {"hand", "equip Minigun"}},
        {GameMode::Arena, PlayableCharacters::Butcher, {"hand", "equip Katana", "look Cleaver"}},
        {GameMode::Adventure, PlayableCharacters::Gerald, {"hand", "equip Katana"}},
        {GameMode::Adventure, PlayableCharacters::Butcher, {"hand", "equip Katana", "look Cleaver"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.mode) + " " + EnumName(c.character));
        // Each case writes its own folder with the same ids, so the records read for the previous
        // case have to go first.
        DataAssets::UnloadAllForTests();
        SmallRoster roster;
        roster.assets.Write("models/characters/Butcher.json", kModel);
        roster.assets.Write("data/characters/Butcher.json", Record("Butcher", "Butcher", "Katana", "Cleaver"));
        // Replaces the list of two written by the constructor; WritePlayer then provides a body
        // for each of the three, as the load check demands.
        roster.assets.Write("data/roster/Small.json", R"({"type": "Characters", "characters": ["characters/Gerald",
 "characters/Ghost", "characters/Butcher"]})");
        roster.WritePlayer({"Gerald", "Ghost", "Butcher"});
        GlobalVariables::GameMode = c.mode;
        CharacterInitiator::SetCharacterForThisRun(c.character);
        HeadlessWorld w;
        w.LoadScene(roster.assets.Root() + "/scenes/Dressed.json");
        GameObject* dressed = GameObject::Find("Dressed");
        // The recorder is added once the scene is loaded, so it has to be assigned to the set-up
        // by hand before Start.
        auto* weapons = dressed->AddComponent<WeaponsRecorder>();
        auto* setup = dressed->GetComponent<CharacterInitiator>();
        setup->weaponEquipper = Ref<PlayerWeapons>(weapons);
        // Start is called directly and no frame is stepped, so the recorded list holds the calls
        // of a single set-up.
        setup->Start();
        EXPECT_EQ(weapons->calls, c.calls);
        EXPECT_EQ(setup->ShownModel()->Name(), EnumName(c.character));
    }
}

TEST_F(CharacterSetup, ACharacterMissingFromTheRosterFallsBackToTheFirstEntryWithOneLogLine) {
    SmallRoster roster;
    roster.WritePlayer({"Gerald", "Ghost"});
    // Butcher is a valid member of the enumeration but is not in the small roster, so it is the
    // lookup that fails, not the name.
    CharacterInitiator::SetCharacterForThisRun(PlayableCharacters::Butcher);
    HeadlessWorld w;
    w.LoadScene(roster.assets.Root() + "/scenes/Dressed.json");
    w.Step(1);
    auto* setup = GameObject::Find("Dressed")->GetComponent<CharacterInitiator>();
    ASSERT_NE(setup->Character(), nullptr);
    EXPECT_EQ(setup->Character()->CharacterID(), PlayableCharacters::Gerald);
    EXPECT_EQ(setup->ShownModel()->Name(), "Gerald");
    // The containers follow the order given to WritePlayer: 0 holds Gerald and 1 holds Ghost.
    ASSERT_EQ(setup->mainPlayerModelContainers.size(), 2u);
    EXPECT_TRUE(setup->mainPlayerModelContainers[0]->ActiveSelf());
    EXPECT_FALSE(setup->mainPlayerModelContainers[1]->ActiveSelf()) << "the other body's container is hidden";
    // Counts the matching lines rather than looking for one, because a message repeated by a
    // second lookup should fail too.
    size_t lines = std::count_if(w.GetLog().Lines().begin(), w.GetLog().Lines().end(), [](const std::string& l) {
        return l.find("has no character Butcher") != std::string::npos;
    });
    EXPECT_EQ(lines, 1u);
    // The first entry, Gerald, has no sub-weapon and carries a gun: nothing else is logged.
    EXPECT_FALSE(w.GetLog().ContainsSubstring("not a melee weapon"));
}

TEST_F(CharacterSetup, ABodyNameWithNoPlayerModelFallsBackToTheFirstEntry) {
    // Only code can hand the set-up such a roster: the load check refuses it in a file.
    SmallRoster roster;
    roster.WritePlayer({"Gerald", "Ghost"});
    HeadlessWorld w;
    w.LoadScene(roster.assets.Root() + "/scenes/Dressed.json");
    auto* setup = GameObject::Find("Dressed")->GetComponent<CharacterInitiator>();
    // Ghost's body placement renamed after the check, as a broken hand-built scene would be.
    ASSERT_EQ(setup->playerModels.size(), 2u);
    // The load check has already passed with the right name, so from here on only the set-up
    // itself can meet the missing body.
    setup->playerModels[1]->SetName("Phantom");
    CharacterInitiator::SetCharacterForThisRun(PlayableCharacters::Ghost);
    // The choice of Ghost was made after loading; this call makes the set-up look for that body by
    // name and turn to the first entry instead.
    setup->Start();
    EXPECT_EQ(setup->Character()->CharacterID(), PlayableCharacters::Gerald);
    EXPECT_EQ(setup->ShownModel()->Name(), "Gerald");
    // The message gives the name that was looked for, not the name the object now has.
    EXPECT_TRUE(w.GetLog().ContainsSubstring("No player model is named \"Ghost\""));
}

TEST_F(CharacterSetup, TheRosterIsCheckedAgainstTheBodiesWhenTheSceneLoads) {
    struct Case {
        const char* what;
        std::vector<std::string> bodies;
        const char* rosterText;  // replaces the small roster when set
        const char* ghostRecord;  // replaces Ghost's record when set
        std::vector<const char*> expected;
    };
    // Kept in a named string because the table below stores only its c_str(), which must stay
    // valid for the whole loop.
    const std::string sabreGhost = Record("Ghost", "Ghost", "Shotgun", "Machete");
    // Each case breaks one thing: Ghost has no body; Ghost's body is Bare, which is found but has
    // no Grip; Gerald is at index 2 as well as 0; Ghost's Shotgun is given the Machete look. The
    // expected parts name the entry or file as well as the reason, so that whoever edits the data
    // can find the spot.
    const Case cases[] = {
        {"an entry without a body", {"Gerald"}, nullptr, nullptr,
         {"characterList[1] (characters/Ghost)", "no object of playerModels is named \"Ghost\""}},
        {"a body without a hand", {"Gerald", "Bare"}, nullptr, R"({"type": "PlayableCharacter", "characterName": "Ghost",
 "characterUnlockCost": 5, "healthPoints": 4, "movementSpeed": 5, "damage": 2, "shootingRate": 0.2, "money": 7, "bombs": 1,
 "weapon": "Minigun", "characterID": "Ghost", "characterModelName": "Bare"})",
         {"characterList[1] (characters/Ghost)", "the body \"Bare\" has no hand"}},
        {"a character listed twice", {"Gerald", "Ghost"},
         R"({"type": "Characters", "characters": ["characters/Gerald", "characters/Ghost", "characters/Gerald"]})", nullptr,
         {"roster/Small.json", "characters[2] (characters/Gerald)", "already listed as characters[0]"}},
        {"a melee look on a gun", {"Gerald", "Ghost"}, nullptr, sabreGhost.c_str(),
         {"characters/Ghost.json", "subWeapon", "Shotgun is not a melee weapon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataAssets::UnloadAllForTests();
        SmallRoster roster;
        // The replacements go over the constructor's files before anything is read; a null leaves
        // the ordinary file in place.
        if (c.rosterText) roster.assets.Write("data/roster/Small.json", c.rosterText);
        if (c.ghostRecord) roster.assets.Write("data/characters/Ghost.json", c.ghostRecord);
        roster.WritePlayer(c.bodies);
        HeadlessWorld w;
        try {
            // Asking for the prefab is enough to run the check, so no scene is loaded and no
            // player is set up.
            w.GetWorld().GetSystem<PrefabLibrary>().Get("Dressed");
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "the broken roster was taken";
        } catch (const AssetError& e) {
            std::string message = e.what();
            // The parts are searched for one by one, so the wording between them may change
            // without breaking the test.
            for (const char* part : c.expected) EXPECT_NE(message.find(part), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace gn::game
