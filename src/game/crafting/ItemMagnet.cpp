#include "game/crafting/ItemMagnet.h"

#include <algorithm>

#include "game/player/Player.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"

namespace gn::game {

GN_REGISTER(ItemMagnet)

void ItemMagnet::Fields(FieldList& f) { f.Add("magnetStrength", &ItemMagnet::magnetStrength); }

void ItemMagnet::Update() {
    Player* player = Player::Instance();
    if (!player) return;
    Transform* self = GetTransform();
    Vector3 goal = player->GetTransform()->Position();
    Vector3 gap = goal - self->Position();
    float distance = Vec3::Magnitude(gap);
    if (distance < 1e-4f) return;  // arrived: the player's body collects it
    self->LookAt(goal);
    // Never past the player, or a fast coin would circle round them.
    self->SetPosition(self->Position() + self->Forward() * std::min(magnetStrength * Time::deltaTime, distance));
}

}  // namespace gn::game
