/*
 * Offers itself to what enters its volume and, when used, looks in the player's record for the
 * required item. With the item it switches on what it held back and then itself off; without it,
 * or with no record at all, only a log line follows.
 */
#include "game/adventure/UsableEnviroPiece.h"

#include "game/frame/RPGPlayerData.h"
#include "game/player/Interactions.h"
#include "game/player/Player.h"
#include "platform/Log.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(UsableEnviroPiece)

void UsableEnviroPiece::Fields(FieldList& f) {
    f.Add("requiredItem", &UsableEnviroPiece::requiredItem)
        .Add("thingsToEnableOnUnlock", &UsableEnviroPiece::thingsToEnableOnUnlock);
}

void UsableEnviroPiece::Interact() {
    RPGPlayerData* record = RPGPlayerData::Instance();
    std::string item(EnumName(requiredItem));
    if (record && record->OwnedAbstractItems().Contains(requiredItem)) {
        // The key stays owned: the piece is back at the next scene start and opens again.
        for (const auto& thing : thingsToEnableOnUnlock)
            if (GameObject* o = thing.Get()) o->SetActive(true);
        // Switching off withdraws the offer through OnDisable; the player's interaction is then
        // cleared so that it no longer points at this piece.
        GetGameObject()->SetActive(false);
        if (Player* player = Player::Instance()) player->SetInteraction(nullptr);
        Log::Info("UNLOCKING USING {}", item);
    } else {
        Log::Info("YOU NEED ITEM {}", item);
    }
}

void UsableEnviroPiece::OnVolumeEntered(Collider* other) { Interactions::ApproachInteraction(other, this); }
void UsableEnviroPiece::OnVolumeLeft(Collider* other) { Interactions::LeaveInteraction(other, this); }
// Covers a piece that goes while the player is still inside its volume, without relying on a leave
// event.
void UsableEnviroPiece::OnDisable() { Interactions::WithdrawOffer(this); }
void UsableEnviroPiece::OnDestroy() { Interactions::WithdrawOffer(this); }

}  // namespace gn::game
