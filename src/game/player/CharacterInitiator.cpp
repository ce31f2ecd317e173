/*
 * Turns the chosen roster entry into a dressed player in one pass through Start: pick the record,
 * fall back if its body is absent, show the body, hand it to the animator controller, equip the
 * weapon, then fill the stats. Bodies are found by object name throughout, so the names in
 * playerModels must match those in the records. The mode decides the last step: outside an
 * adventure the record is applied at once, while in one a routine waits for the adventure record.
 */
#include "game/player/CharacterInitiator.h"

#include "game/frame/GlobalVariables.h"
#include "game/frame/PlayerData.h"
#include "game/frame/RPGPlayerData.h"
#include "game/frame/Utilities.h"
#include "game/player/EasyStats.h"
#include "game/player/ModelPartSocket.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/player/PlayerGear.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Model.h"

namespace gn::game {

GN_REGISTER(CharacterInitiator)

void CharacterInitiator::Fields(FieldList& f) {
    f.Add("characterList", &CharacterInitiator::characterList)
        .Add("playerModels", &CharacterInitiator::playerModels)
        .Add("mainPlayerModelContainers", &CharacterInitiator::mainPlayerModelContainers)
        .Add("weaponEquipper", &CharacterInitiator::weaponEquipper);
}

// Throws at the first problem found. The bodies are checked for null before the roster is matched
// against them, so a failed name lookup means a wrong name and not an empty slot.
void CharacterInitiator::OnValidate() {
    if (!characterList) throw ValidationFailure("characterList: names no roster");
    for (size_t i = 0; i < playerModels.size(); ++i)
        if (!playerModels[i]) throw ValidationFailure("playerModels[" + std::to_string(i) + "]: names no object");
    const auto& roster = characterList->CharactersList();
    for (size_t i = 0; i < roster.size(); ++i) {
        const PlayableCharacter* c = roster[i];
        std::string entry = "characterList[" + std::to_string(i) + "] (" + c->Id() + ")";
        GameObject* model = FindModel(c->CharacterModelName());
        if (!model)
            throw ValidationFailure(entry + ": no object of playerModels is named \"" + c->CharacterModelName() + "\"");
        if (!HasHand(model))
            throw ValidationFailure(entry + ": the body \"" + c->CharacterModelName() +
                                    "\" has no hand (a ModelPartSocket joining it) to hold a melee weapon");
    }
}

bool CharacterInitiator::HasHand(GameObject* body) const {
    // A socket joins its body's part when it loads, so it may still sit where it was
    // authored (naming the body's model) or already be inside the body.
    const Model* model = body->GetComponent<Model>();
    // The search starts at this component's object, so a socket placed elsewhere in the scene does
    // not count.
    for (ModelPartSocket* socket : GetGameObject()->GetComponentsInChildren<ModelPartSocket>(true))
        if ((model && socket->model.Get() == model) || socket->GetTransform()->IsChildOf(body->GetTransform()))
            return true;
    return false;
}

// The name must match exactly; the first of several bodies with one name wins, and null means no
// match.
GameObject* CharacterInitiator::FindModel(const std::string& modelName) const {
    for (const auto& m : playerModels)
        if (GameObject* g = m.Get(); g && g->Name() == modelName) return g;
    return nullptr;
}

// The choice for this run comes before the profile's, and LauraCraft stands in when neither
// exists. Null means an absent or empty roster; a character the roster lacks gives its first entry
// instead.
const PlayableCharacter* CharacterInitiator::LoadCharacterFromSave() const {
    if (!characterList || characterList->CharactersList().empty()) return nullptr;
    PlayableCharacters selected = PlayableCharacters::LauraCraft;
    if (characterForThisRun_)
        selected = *characterForThisRun_;
    else if (const PlayerData* profile = PlayerData::Instance())
        selected = profile->SelectedCharacter();
    if (const PlayableCharacter* c = characterList->Find(selected)) return c;
    const PlayableCharacter* first = characterList->CharactersList().front();
    Log::Warn("The roster {} has no character {}; playing as {} instead", characterList->Id(),
              EnumName(selected), first->CharacterName());
    return first;
}

// The player's own reference comes first; the search through the parents serves objects without a
// Player or with that reference unset.
PlayerAnimatorController* CharacterInitiator::AnimatorController() const {
    if (Player* p = GetComponentInParent<Player>(); p && p->playerAnimator) return p->playerAnimator.Get();
    return GetComponentInParent<PlayerAnimatorController>();
}

EasyStats* CharacterInitiator::Stats() const {
    if (Player* p = GetComponentInParent<Player>(); p && p->Stats()) return p->Stats();
    return GetComponentInParent<EasyStats>();
}

void CharacterInitiator::DisableAllModelParents() {
    for (auto& c : mainPlayerModelContainers)
        if (GameObject* g = c.Get()) g->SetActive(false);
}

void CharacterInitiator::DisableAllModels() {
    for (auto& m : playerModels)
        if (GameObject* g = m.Get()) g->SetActive(false);
}

// Everything is switched off first, so that earlier bodies do not stay visible beside the new one.
// An unknown name therefore hides them all, and shownModel_ keeps its earlier value.
void CharacterInitiator::UpdatePlayerModel(const std::string& modelName) {
    DisableAllModelParents();
    DisableAllModels();
    GameObject* model = FindModel(modelName);
    if (!model) return;
    model->SetActive(true);
    // The containers were switched off above, and a body under an inactive parent would stay
    // hidden.
    if (Transform* parent = model->GetTransform()->Parent()) parent->GetGameObject()->SetActive(true);
    shownModel_ = Ref<GameObject>(model);
}

void CharacterInitiator::UpdatePlayerModelInAnimator(const std::string& modelName) {
    GameObject* model = FindModel(modelName);
    PlayerAnimatorController* controller = AnimatorController();
    if (!model || !controller) return;
    // Each body is its own rig of parts, so its animator sits on the body; a shared
    // animator on the container serves bodies that have none of their own.
    Animator* animator = model->GetComponent<Animator>();
    if (!animator)
        if (Transform* parent = model->GetTransform()->Parent()) animator = parent->GetGameObject()->GetComponent<Animator>();
    controller->SetCurrentAnimator(animator);
    controller->SetCurrentModel(model);
}

// Gun values go to the gun that the stats hold at this moment and are dropped if there is none, so
// call this after the weapon is equipped, as Start does. The setters apply their limits on the
// way: 150 health points under a limit of 100 give a maximum of 100.
void CharacterInitiator::UpdateAllPlayerStats(const PlayableCharacter& character) {
    EasyStats* stats = Stats();
    if (!stats) return;
    stats->SetMaxPlayerHealth(character.HealthPoints());
    stats->SetPlayerHealth(character.HealthPoints());
    stats->SetMovementSpeed(static_cast<float>(character.MovementSpeed()));
    stats->SetMinigunDamage(character.Damage());
    stats->SetMinigunShootingRate(character.ShootingRate());
    stats->SetMinigunBulletSpread(character.BulletSpread());
    stats->SetMoney(character.Money());
    stats->SetBombs(character.Bombs());
    stats->SetCharacterName(character.CharacterName());
    ApplyAllAdditionalItems(character);
}

// Start reaches this through UpdateAllPlayerStats, so an adventure start does not apply the
// record's items.
void CharacterInitiator::ApplyAllAdditionalItems(const PlayableCharacter& character) {
    for (const Item* item : character.Items()) Utilities::ApplyItemOnHitEffects(item);
}

void CharacterInitiator::Start() {
    const PlayableCharacter* character = LoadCharacterFromSave();
    if (!character) {
        Log::Warn("CharacterInitiator on '{}': no roster to dress the player from", GetGameObject()->Name());
        return;
    }
    // Replacing the record, and not just the body, keeps name, weapon and stats in step with the
    // model shown.
    if (!FindModel(character->CharacterModelName())) {
        // Checked at load for the roster, so only a character set up by code lands here.
        const PlayableCharacter* first = characterList->CharactersList().front();
        Log::Warn("No player model is named \"{}\" (character {}); playing as {} instead",
                  character->CharacterModelName(), character->CharacterName(), first->CharacterName());
        character = first;
    }
    character_ = character;
    UpdatePlayerModel(character->CharacterModelName());
    UpdatePlayerModelInAnimator(character->CharacterModelName());

    PlayerWeapons* weapons = weaponEquipper.Get();
    // Comes after the body is switched and before the weapon is equipped, so that the weapon goes
    // to the hand of the body now shown.
    if (weapons) weapons->AdjustHandReference();
    bool adventure = GlobalVariables::GameMode == GameMode::Adventure;
    // An adventure starts with the Katana whatever the record says, and the record's sub-weapon is
    // then tested against the Katana, not against the character's own weapon.
    Weapons weapon = adventure ? Weapons::Katana : character->Weapon();
    if (weapons) weapons->EquipWeapon(weapon);
    if (character->SubWeapon() != SubWeapons::None && weapons) {
        if (weapons->IsMeleeWeapon(weapon))
            weapons->ApplyWeaponSubType(character->SubWeapon());
        else
            Log::Warn("{} carries {}, not a melee weapon: the look {} is not shown", character->CharacterName(),
                      EnumName(weapon), EnumName(character->SubWeapon()));
    }
    if (adventure)
        StartRoutine(AdventureStatsRoutine());
    else
        UpdateAllPlayerStats(*character);
}

// Asks again at the end of each frame until the adventure record for this scene is there, with no
// time limit. It then sets health and money once and ends, even if no stats are found; speed and
// gun values are not touched.
Routine CharacterInitiator::AdventureStatsRoutine() {
    co_await WaitEndOfFrame{};
    for (;;) {
        if (const RPGPlayerData* record = RPGPlayerData::LoadedForScene()) {
            if (EasyStats* stats = Stats()) {
                stats->SetMaxPlayerHealth(record->Endurance());
                stats->SetPlayerHealth(record->Endurance());
                stats->SetMoney(record->Money());
            }
            co_return;
        }
        co_await WaitEndOfFrame{};
    }
}

}  // namespace gn::game
