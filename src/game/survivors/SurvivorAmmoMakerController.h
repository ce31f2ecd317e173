// The ammunition maker at the base: after every night he has a box ready for one of the
// five weapons, which the player may take once. Nothing is ready on the day he is
// rescued or the scene starts, nor after he was switched off and on again.
#pragma once
#include <optional>
#include <string>

#include "game/frame/Ammunition.h"
#include "game/survivors/SurvivorController.h"

namespace gn::game {

class SurvivorAmmoMakerController : public SurvivorController {
    GN_COMPONENT(SurvivorAmmoMakerController, SurvivorController)
public:
    static void Fields(FieldList& f);

    void Interact() override;
    void RefillAmmo();
    void OnEnable() override;

    const std::optional<Ammunition>& PreparedAmmo() const { return preparedAmmo; }
    bool HasClaimedAmmoToday() const { return hasClaimedAmmoToday; }

    int minAmmo = 10;
    // Excluded: offers run from minAmmo to maxAmmo - 1, plus the adventure's luck.
    int maxAmmo = 30;
    std::string claimAmmoString;
    std::string claimedAmmoString;
    // None until the first night end after enabling.
    std::optional<Ammunition> preparedAmmo;
    bool hasClaimedAmmoToday = true;

protected:
    bool RenewsDaily() const override { return true; }
    void NightEnded() override { RefillAmmo(); }
};

}  // namespace gn::game
