// The adventure scene of tests/game/adventure with what survivors need around them: the
// HUD's information window and the windows services open, a voice that records what
// it was asked to say, and the phrases of the tests.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/adventure/InformationWindowController.h"
#include "game/player/PlayerInputController.h"
#include "game/survivors/SurvivorController.h"
#include "game/survivors/SurvivorServices.h"
#include "tests/game/adventure/AdventureKit.h"

namespace gn::game::test {

// Sets up everything a survivor test needs in one object: phrases, the adventure, HUD windows, an
// input controller and a voice that writes each request into the kit's list instead of playing it.
// The order matters: phrases are written before the adventure is built, the windows are hung on
// the HUD before it begins, and the static service slots are emptied when the kit goes. The voice
// only borrows the list, so it must be removed while the list still exists.
struct RecordingVoice : ISurvivorVoice {
    std::vector<std::pair<PeopleSounds, float>>* said;
    explicit RecordingVoice(std::vector<std::pair<PeopleSounds, float>>* out) : said(out) {}
    void PlayPeopleSound(PeopleSounds sound, float pitch) override { said->emplace_back(sound, pitch); }
};

struct SurvivorKit {
    gn::test::HeadlessWorld& w;
    AdventureKit a;
    InformationWindowController* info = nullptr;
    GameObject* levelUpWindow = nullptr;
    GameObject* weaponLevelUpWindow = nullptr;
    GameObject* craftingWindow = nullptr;
    PlayerInputController* input = nullptr;
    std::vector<std::pair<PeopleSounds, float>> said;

    // The comma expression writes the phrases before AdventureKit's constructor runs, and Later
    // holds back its begin until the windows are attached. With begin set to false the caller adds
    // what it needs and calls a.Begin() itself.
    SurvivorKit(gn::test::HeadlessWorld& world, gn::test::TestAssets& assets, AdventureOptions o = {})
        : w(world), a(world, (WritePhrases(assets), assets), Later(o)) {
        GameObject* hud = a.hud->GetGameObject();
        GameObject* window = w.Create("InfoWindow", hud);
        window->SetActive(false);
        info = window->AddComponent<InformationWindowController>();
        a.hud->infoWindow = Ref<GameObject>(window);
        levelUpWindow = Window("LevelUpWindow", a.hud->levelUpWindow);
        weaponLevelUpWindow = Window("WeaponLevelUpWindow", a.hud->weaponLevelUpWindow);
        craftingWindow = Window("CraftingWindow", a.hud->craftingWindow);
        // The interaction button's holder, which keeps the offer a figure makes.
        input = hud->AddComponent<PlayerInputController>();
        SurvivorServices::voice.Install(std::make_unique<RecordingVoice>(&said));
        // Reads the caller's own option, which Later left unchanged because it works on a copy.
        if (o.begin) a.Begin();
    }
    // The slots are static and outlive the kit. Emptying the voice here, before the members are
    // destroyed, keeps it from pointing at a dead list; the offer slot is emptied for tests that
    // fill it.
    ~SurvivorKit() {
        SurvivorServices::voice.Reset();
        SurvivorServices::rewardedOffer.Reset();
    }

    // A survivor's figure carrying the service T, active unless said otherwise.
    template <class T>
    T* Figure(const std::string& name, bool active = true) {
        GameObject* g = w.Create(name);
        // Off until the common fields are set, so that enabling sees them. Fields particular to T
        // are set by the test afterwards, when an active figure is already on.
        g->SetActive(false);
        T* service = g->template AddComponent<T>();
        service->information = "test.info";
        service->sound = PeopleSounds::FemaleCough;
        service->pitch = 1.3f;
        g->SetActive(active);
        return service;
    }

    const std::string& Shown() const { return info->CurrentText(); }
    // Raises the event directly, so a test can pass many nights without playing one.
    void EndNight() { a.night->OnNightEnded(); }

    static void WritePhrases(gn::test::TestAssets& assets) {
        assets.Write("text/survivors_test.json", R"({
            "test.info": {"English": "Information", "Polish": "Informacja"},
            "test.rescued": {"English": "Thank you!", "Polish": "Dziękuję!"},
            "test.give": {"English": "Take it", "Polish": "Weź"},
            "test.none": {"English": "Nothing today", "Polish": "Dziś nic"},
            "test.video": {"English": "Watch for a bonus", "Polish": "Obejrzyj po premię"}})");
    }

private:
    static AdventureOptions Later(AdventureOptions o) {
        o.begin = false;
        return o;
    }
    // The slot is the HUD's own field, taken by reference, so the game code and the test hold the
    // same window.
    GameObject* Window(const char* name, Ref<GameObject>& slot) {
        GameObject* g = w.Create(name, a.hud->GetGameObject());
        g->SetActive(false);
        slot = Ref<GameObject>(g);
        return g;
    }
};

}  // namespace gn::game::test
