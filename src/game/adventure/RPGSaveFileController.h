// The adventure save in the scene: at scene start it loads the adventure file (or begins
// a new adventure when there is none, or when the file is damaged, which is kept aside),
// copies the player's money, ammunition, inventory, gun levels, the night count and the
// base's survivors into the record and writes it when asked, and applies the death
// penalty. It is the adventure's side of the game-over window.
#pragma once
#include <vector>

#include "game/arena/ArenaServices.h"
#include "game/frame/Enumerations.h"
#include "game/frame/SavedList.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace gn::game {

class MiscItem;

class RPGSaveFileController : public Behaviour, public IAdventureDeath {
    GN_COMPONENT(RPGSaveFileController, Behaviour)
public:
    static void Fields(FieldList& f);
    void OnValidate() override;

    // After every successful write.
    Event<> OnSaveSuccess;
    // After a load, before the value correction.
    Event<> OnGameLoaded;

    // False when the file could not be read; the caller starts a new adventure then.
    bool LoadSaveFile();
    void InitiateNewSaveFile();
    // False (logged) when nothing was written: the write failed, or the save was deleted
    // for good in this scene.
    bool SaveGameToFile();
    void TryCorrectingOldSaveErrors();
    void ReadjustBadValues();
    static SavedList<Items> ConvertItemsToEnumList(const std::vector<const MiscItem*>& items);
    // kinds may be null: every resource then comes back as the first resource record.
    std::vector<const MiscItem*> ConvertItemEnumsToItemsList(const SavedList<Items>& items,
                                                             const SavedList<CraftingResources>* kinds = nullptr) const;
    void SaveWeaponValues();
    void LoadWeaponValues();
    bool IsDeathPermanent() const override;
    void ForceDeleteSave() override;
    void ApplyDeathPenalty() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    int startingStrengthValue = 1;
    int startingAgilityValue = 1;
    int startingEnduranceValue = 3;
    std::vector<const MiscItem*> miscItemList;

private:
    bool saveDeleted_ = false;
};

}  // namespace gn::game
