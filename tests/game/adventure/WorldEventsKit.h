// A scene for world events and messages built in code: the base (with its survivors'
// list), the information window with its text and OK button, the message queue on an
// "Events" object, and a few phrases in English and Polish.
#pragma once
#include <string>
#include <vector>

#include "game/adventure/AdventurePause.h"
#include "game/adventure/EventAppearSomething.h"
#include "game/adventure/InformationWindowController.h"
#include "game/adventure/MessagesAggregator.h"
#include "game/adventure/PlayerBaseController.h"
#include "platform/core/Time.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/HeadlessWorld.h"
#include "support/TestAssets.h"

namespace gn::game::test {

struct EventSetup {
    int day = 1;
    bool repeat = false;
    bool disappear = false;
    const char* message = nullptr;
    bool binoculars = false;
    bool survivor = false;
    Survivors who = Survivors::Trainer;
    bool withObject = true;
};

struct WorldEventsKit {
    gn::test::TestAssets assets;
    gn::test::HeadlessWorld w;
    PlayerBaseController* base = nullptr;
    InformationWindowController* window = nullptr;
    Text* text = nullptr;
    Button* ok = nullptr;
    GameObject* events = nullptr;
    MessagesAggregator* queue = nullptr;

    explicit WorldEventsKit(bool withQueue = true) {
        assets.Write("text/events.json", R"({
            "evA": {"English": "The first news.", "Polish": "Pierwsza wiadomość."},
            "evB": {"English": "The second news.", "Polish": "Druga wiadomość."},
            "evC": {"English": "The third news.", "Polish": "Trzecia wiadomość."}})");
        Localisation::Unload();
        AdventurePause::openWindows = 0;
        Time::timeScale = 1.0f;
        base = w.Create("Base")->AddComponent<PlayerBaseController>();
        GameObject* win = w.Create("InformationWindow");
        win->SetActive(false);
        window = win->AddComponent<InformationWindowController>();
        text = w.Create("Text", win)->AddComponent<Text>();
        ok = w.Create("OK", win)->AddComponent<Button>();
        window->textInfo = Ref<Text>(text);
        window->okButton = Ref<Button>(ok);
        events = w.Create("Events");
        if (withQueue) {
            events->SetActive(false);
            queue = events->AddComponent<MessagesAggregator>();
            queue->infoWindow = Ref<InformationWindowController>(window);
            events->SetActive(true);
        }
    }

    ~WorldEventsKit() {
        AdventurePause::openWindows = 0;
        Time::timeScale = 1.0f;
        if (Localisation::CurrentLanguage() != "English") Localisation::SetLanguage("English");
        Localisation::Unload();
    }

    // An event under "Events" and, unless told otherwise, its object (off, as authored).
    EventAppearSomething* Event(const EventSetup& s, const std::string& name = "Thing") {
        GameObject* holder = w.Create(name + "Event", events);
        auto* e = holder->AddComponent<EventAppearSomething>();
        e->dayRequiredToTriggerEvent = s.day;
        e->isRepeatingEvent = s.repeat;
        e->disappearNextNight = s.disappear;
        e->hasInformation = s.message != nullptr;
        e->informationString = s.message ? s.message : "";
        e->infoRequiresBinocularNPC = s.binoculars;
        e->isSurvivorEvent = s.survivor;
        e->survivorID = s.who;
        if (s.withObject) {
            GameObject* thing = w.Create(name);
            thing->SetActive(false);
            e->objectToSpawn = Ref<GameObject>(thing);
        }
        return e;
    }

    void Rescue(Survivors who) { base->CurrentSurvivorsAtBase().Add(who); }
    bool Shown() const { return window->GetGameObject()->ActiveSelf(); }
    std::string ShownText() const { return Shown() ? text->GetText() : std::string(); }

    // Presses OK and lets the frame end, as a player would; returns what was read.
    std::string Dismiss() {
        std::string read = ShownText();
        ok->Press();
        w.Step();
        return read;
    }
    // Every message the player reads by pressing OK until the window stays closed.
    std::vector<std::string> ReadAll() {
        std::vector<std::string> read;
        for (int guard = 0; Shown() && guard < 20; ++guard) read.push_back(Dismiss());
        return read;
    }
};

}  // namespace gn::game::test
