/*
 * Keeps the furniture standing in the scene and the list of placed furniture in the player's
 * record in step. A piece put down waits in pendingSaves_ until the end of the frame, when
 * SaveItemRoutine appends its entry and gives the piece the matching link. Moving or destroying a
 * piece takes its entry out first, while a loaded save runs the other way, from entries to new
 * pieces. entryLinks_ runs parallel to the record's list, so SyncLinks has to match the two before
 * either changes. currentCraftedItem is shared by selecting and carrying, and IsPickedUp tells the
 * two states apart.
 */
#include "game/crafting/CraftingController.h"

#include <algorithm>
#include <cmath>

#include "game/arena/CanvasController.h"
#include "game/crafting/CraftedItemController.h"
#include "game/crafting/CraftingServices.h"
#include "game/crafting/ItemInspectionWindow.h"
#include "game/frame/CraftableItem.h"
#include "game/frame/GlobalVariables.h"
#include "game/player/ItemPickupSelector.h"
#include "game/player/Player.h"
#include "platform/Log.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace gn::game {

GN_REGISTER(CraftingController)

void CraftingController::Fields(FieldList& f) {
    f.Add("saveController", &CraftingController::saveController)
        .Add("allCraftableItems", &CraftingController::allCraftableItems)
        .Add("itemSelectArrow", &CraftingController::itemSelectArrow)
        .Add("carryDistance", &CraftingController::carryDistance)
        .Add("placementMarker", &CraftingController::placementMarker);
}

void CraftingController::OnValidate() {
    for (size_t i = 0; i < allCraftableItems.size(); ++i)
        if (!allCraftableItems[i])
            throw ValidationFailure("allCraftableItems[" + std::to_string(i) + "]: names no furniture record");
    // Written as a negated comparison so that NaN is refused as well: NaN >= 0 is false. Both 0
    // and 10 pass.
    if (!(carryDistance >= 0.0f) || carryDistance > 10.0f)
        throw ValidationFailure("carryDistance: must lie in 0..10 metres");
}

namespace {

// Takes null, so callers can pass the result of a Ref's Get() straight in and test only the
// returned component.
CraftedItemController* PieceOf(GameObject* obj) { return obj ? obj->GetComponent<CraftedItemController>() : nullptr; }

// The world box round a piece's colliders (enabled or not: a carried piece has them
// off); a point at its position when it has none.
Bounds CollisionBounds(GameObject* obj) {
    // Tells the first collider's box from the starting point. Encapsulating from the start would
    // stretch the box to the pivot: a collider reaching from 1 to 2 above the pivot would come out
    // as 0 to 2.
    bool any = false;
    Bounds out(obj->GetTransform()->Position(), Vector3(0.0f));
    for (Collider* c : obj->GetComponentsInChildren<Collider>(true)) {
        if (c->IsTrigger()) continue;
        ColliderShape s = c->Shape();
        Vector3 size = s.size;
        if (s.kind == ColliderShape::Sphere) size = Vector3(2.0f * s.radius);
        if (s.kind == ColliderShape::Capsule) {
            size = Vector3(2.0f * s.radius);
            // A capsule is never shorter than its two end caps: radius 0.5 with height 0.4 still
            // measures 1.0 along its axis.
            size[s.direction] = std::max(s.height, 2.0f * s.radius);
        }
        // A mesh is measured from its own vertices, which replace both the centre and the size the
        // shape reported. Without vertices the reported values stand.
        if (s.kind == ColliderShape::Mesh && s.vertices && !s.vertices->empty()) {
            Bounds m((*s.vertices)[0], Vector3(0.0f));
            for (const Vector3& v : *s.vertices) m.Encapsulate(v);
            s.center = m.center;
            size = m.Size();
        }
        // Shapes are given in their collider's local space, and a child collider has its own
        // transform, so each box goes to world space before it joins the others.
        Bounds b = Bounds(s.center, size).Transformed(c->GetTransform()->LocalToWorldMatrix());
        if (any) out.Encapsulate(b);
        else out = b;
        any = true;
    }
    return out;
}

// A null root owns nothing, so CanPlaceHere can pass a missing player without a test of its own.
bool BelongsTo(const Collider* c, const Transform* root) {
    return root && (c->GetTransform() == root || c->GetTransform()->IsChildOf(root));
}

// The order x, y, z is what LoadItemsFromSave and the position comparison in
// RemoveItemFromBaseData read back as indexes 0 to 2.
SavedList<float> Triple(const Vector3& v) {
    SavedList<float> out;
    out.Add(v.x);
    out.Add(v.y);
    out.Add(v.z);
    return out;
}

}  // namespace

void CraftingController::Awake() {
    if (!instance.Claim(this)) {
        // A second controller gives way; its object stays.
        Destroy(this);
        return;
    }
    // Follows the claim, so a second controller never becomes the installed layout. Through this
    // interface other code can call RemoveItemFromBaseData.
    BaseLayout::Installation().Install(this);
    // In the creation hook, before any Start: the save loads in its Start, and a
    // subscription made later (first enable of a disabled object) would miss it.
    if (ICraftingAdventure* adventure = CraftingServices::Adventure().Get())
        if (Event<>* loaded = adventure->GameLoadedEvent(saveController.Get()))
            loaded_ = Connect(*loaded, [this] { LoadItemsFromSave(); });
    // A scene that names no save object stays silent; the warning is for one that names an object
    // on which no loaded-save event was found.
    if (!loaded_.Connected() && saveController)
        Log::Warn("{}: {} has no adventure save to rebuild the base from", GetGameObject()->Name(),
                  saveController->Name());
}

void CraftingController::OnEnable() {
    selected_ = Connect(CraftedItemController::OnItemSelected, [this](GameObject* o) { SelectCraftedItem(o); });
    invisible_ = Connect(CraftedItemController::OnItemBecameInvisible, [this](GameObject* o) { TryDeselectingItem(o); });
}

// Leaves loaded_ connected: the subscription made in Awake has to outlast a disabled spell, or a
// save loaded meanwhile would not be rebuilt.
void CraftingController::OnDisable() {
    selected_.Disconnect();
    invisible_.Disconnect();
}

void CraftingController::OnDestroy() {
    BaseLayout::Installation().Uninstall(this);
    instance.Release(this);
}

const CraftableItem* CraftingController::FindRecord(CraftableItems kind) const {
    for (const CraftableItem* r : allCraftableItems)
        if (r && r->ItemType() == kind) return r;
    return nullptr;
}

// The pointer leads into the record itself, so callers fetch it afresh instead of keeping it:
// another record may be current after a load. Even a mere lookup creates the empty list.
SavedList<CraftedPlacedItem>* CraftingController::PlacedList() {
    RPGPlayerData* record = RPGPlayerData::Instance();
    if (!record) return nullptr;
    if (!record->ItemsInBase()) record->ItemsInBase().emplace();
    return &*record->ItemsInBase();
}

void CraftingController::SyncLinks() {
    SavedList<CraftedPlacedItem>* list = PlacedList();
    const RPGPlayerData* record = RPGPlayerData::Instance();
    size_t count = list ? static_cast<size_t>(list->Count()) : 0;
    // A record replaced by a load, or a list changed by someone else: the old links mean
    // nothing, and the exact comparison takes over for those entries.
    if (record != linkedRecord_ || entryLinks_.size() != count) {
        // Zero can stand for "no owner" because nextLink_ starts at 1 and only counts up. A change
        // that leaves the length the same is not noticed here, which is why RemoveItemFromBaseData
        // also compares the kind.
        entryLinks_.assign(count, 0);
        linkedRecord_ = record;
    }
}

uint64_t CraftingController::AppendEntry(const CraftedPlacedItem& entry) {
    // Must come before the Add. Afterwards the list would be one longer than entryLinks_, say 3
    // against 2, and SyncLinks would wipe the links of all the pieces.
    SyncLinks();
    SavedList<CraftedPlacedItem>* list = PlacedList();
    if (!list) return 0;
    list->Add(entry);
    uint64_t link = nextLink_++;
    entryLinks_.push_back(link);
    return link;
}

CraftedPlacedItem CraftingController::EntryFor(GameObject* obj) {
    CraftedPlacedItem entry;
    if (CraftedItemController* piece = PieceOf(obj)) entry.SetItemType(piece->ItemType());
    entry.SetPlacedPosition(Triple(obj->GetTransform()->Position()));
    entry.SetPlacedRotation(Triple(obj->GetTransform()->EulerAngles()));
    return entry;
}

void CraftingController::PickUp(GameObject* obj) {
    if (CraftedItemController* piece = PieceOf(obj)) piece->PickItemUp();
}

GameObject* CraftingController::CraftNewItem(const GameObject* itemTemplate) {
    if (!itemTemplate) {
        Log::Error("{}: no furniture template to craft", GetGameObject()->Name());
        return nullptr;
    }
    CraftingServices::PlayMiscSound(MiscellanousSounds::AnvilHits);
    // A selection (not a carried piece: the crafting window refuses then) gives way.
    if (GameObject* current = currentCraftedItem.Get()) {
        if (CraftedItemController* piece = PieceOf(current); piece && !piece->IsPickedUp()) {
            // Cleared at once instead of through TryDeselectingItem, whose routine ends with the
            // frame: the new piece takes this slot within the same call.
            currentCraftedItem.Reset();
            HideSelectionArrow();
        }
    }
    Player* player = Player::Instance();
    // Without a player the copy appears at the controller's own position.
    Vector3 at = player ? player->GetTransform()->Position() : GetTransform()->Position();
    GameObject* copy = Instantiate(itemTemplate, at, Quat::identity);
    if (!copy->ActiveSelf()) copy->SetActive(true);
    // Set before PickUp, so the copy is already the current piece while PickItemUp runs.
    currentCraftedItem.Reset(copy);
    if (!PieceOf(copy)) {
        Log::Error("{}: the furniture template {} has no CraftedItemController", GetGameObject()->Name(),
                   itemTemplate->Name());
        return copy;
    }
    PickUp(copy);
    return copy;
}

// A tap on the selected piece lets it go. A tap on another piece while one is selected or carried
// does nothing, since the slot has to be empty first.
void CraftingController::SelectCraftedItem(GameObject* obj) {
    if (!obj) return;
    if (obj == currentCraftedItem.Get()) TryDeselectingItem(obj);
    // Still set right after deselecting, which completes at the end of the frame.
    if (currentCraftedItem) return;
    if (ItemPickupSelector* arrow = itemSelectArrow.Get()) {
        Bounds b = CollisionBounds(obj);
        // extents.y is half the height, so for a piece 1 high the arrow stands 0.5 + 2 = 2.5 above
        // the piece's position.
        arrow->GetTransform()->SetPosition(obj->GetTransform()->Position() + Vector3(0.0f, b.extents.y + 2.0f, 0.0f));
        arrow->SetEnabled(true);
    }
    currentCraftedItem.Reset(obj);
    if (Player* player = Player::Instance()) player->SetInteraction(PieceOf(obj));
}

void CraftingController::TryDeselectingItem(GameObject* obj) {
    // Only the selected piece's own leaving the view (or a second tap on it) lets it go:
    // any piece at the edge of the view would otherwise drop the selection as the camera
    // turns.
    if (obj && obj != currentCraftedItem.Get()) return;
    CraftedItemController* piece = PieceOf(currentCraftedItem.Get());
    // deselecting_ keeps a second request in the same frame from starting a second routine. A
    // carried piece is never let go this way.
    if (!piece || piece->IsPickedUp() || deselecting_) return;
    deselecting_ = true;
    StartRoutine(DeselectRoutine());
}

Routine CraftingController::DeselectRoutine() {
    // Until the frame ends the slot stays filled, so the tap that lets a piece go cannot select
    // one again in the same frame.
    co_await WaitEndOfFrame{};
    // Cleared before the early exit below; otherwise a piece picked up meanwhile would block every
    // later deselection.
    deselecting_ = false;
    // Picked up meanwhile (Move): a carried piece stays the current one.
    CraftedItemController* piece = PieceOf(currentCraftedItem.Get());
    if (piece && piece->IsPickedUp()) co_return;
    currentCraftedItem.Reset();
    if (Player* player = Player::Instance()) player->SetInteraction(nullptr);
    HideSelectionArrow();
}

void CraftingController::PlaceItemInBase(GameObject* obj) {
    if (!obj) return;
    // Queued before the current slot is emptied, so a save written later in this frame still finds
    // the piece through pendingSaves_.
    pendingSaves_.emplace_back(obj);
    StartRoutine(SaveItemRoutine(Ref<GameObject>(obj)));
    currentCraftedItem.Reset();
}

Routine CraftingController::SaveItemRoutine(Ref<GameObject> obj) {
    co_await WaitEndOfFrame{};
    auto pending = std::find_if(pendingSaves_.begin(), pendingSaves_.end(),
                                [&](const Ref<GameObject>& p) { return p.Get() == obj.Get(); });
    // Removed meanwhile (destroyed, moved again, taken by a trap): no entry.
    if (pending == pendingSaves_.end()) co_return;
    // The queued reference works as a ticket. If a piece is put down, moved and put down again
    // within one frame, two routines wait but one ticket is left: the first routine takes it, the
    // second finds none, and the piece gets a single entry.
    pendingSaves_.erase(pending);
    std::erase_if(pendingSaves_, [](const Ref<GameObject>& p) { return !p; });
    CraftedItemController* piece = PieceOf(obj.Get());
    // A destroyed piece reads as null, and that null can match another dead reference in the
    // search above. The missing component then ends the routine without an entry.
    if (!piece || piece->IsPickedUp()) co_return;
    // The entry takes the pose at the end of the frame, not the one at the moment of putting down.
    piece->SetBaseEntryLink(AppendEntry(EntryFor(obj.Get())));
}

void CraftingController::DisplayItemInfo() {
    GameObject* current = currentCraftedItem.Get();
    if (!current) return;
    CanvasController* hub = CanvasController::Instance();
    GameObject* window = hub ? hub->ItemInspectionWindow() : nullptr;
    ItemInspectionWindow* inspection = window ? window->GetComponent<ItemInspectionWindow>() : nullptr;
    if (!inspection) {
        Log::Warn("{}: no inspection window in the HUD", GetGameObject()->Name());
        return;
    }
    inspection->DisplayItemWindow(current);
}

void CraftingController::MoveItem() {
    GameObject* current = currentCraftedItem.Get();
    if (!current) return;
    // Comes before PickUp, while the piece still stands where it was recorded: the fallback search
    // compares exactly that position. currentCraftedItem stays set, because the piece is now the
    // carried one.
    RemoveItemFromBaseData(current);
    PickUp(current);
    HideSelectionArrow();
}

void CraftingController::DestroyItem() {
    GameObject* current = currentCraftedItem.Get();
    if (!current) return;
    // The entry goes while the object still exists, as its kind and position may be needed to find
    // it.
    RemoveItemFromBaseData(current);
    currentCraftedItem.Reset();
    Destroy(current);
    if (Player* player = Player::Instance()) player->SetInteraction(nullptr);
    HideSelectionArrow();
}

// Tries three ways in turn: the queue of pieces not yet recorded, the piece's link, then an exact
// match of kind and position. At most one entry is removed.
void CraftingController::RemoveItemFromBaseData(GameObject* obj) {
    CraftedItemController* piece = PieceOf(obj);
    if (!piece) return;
    // Not yet recorded (put down this frame): it simply will not be.
    size_t before = pendingSaves_.size();
    std::erase_if(pendingSaves_, [&](const Ref<GameObject>& p) { return p.Get() == obj; });
    // A queued piece has no entry yet. Searching on could remove the entry of another piece of the
    // same kind at the same spot.
    if (pendingSaves_.size() != before) return;
    SavedList<CraftedPlacedItem>* list = PlacedList();
    if (!list) return;
    // Has to run before the link is looked up, so that an index in entryLinks_ is also a valid
    // index in the list.
    SyncLinks();
    uint64_t link = piece->BaseEntryLink();
    piece->SetBaseEntryLink(0);
    if (link != 0) {
        auto it = std::find(entryLinks_.begin(), entryLinks_.end(), link);
        int32_t i = static_cast<int32_t>(it - entryLinks_.begin());
        // The end test comes first because i equals the list's length when the link is not found.
        // The kind test catches a list whose entries were exchanged without a change of length.
        if (it != entryLinks_.end() && (*list)[i].ItemType() == piece->ItemType()) {
            list->RemoveAt(i);
            entryLinks_.erase(it);
            return;
        }
    }
    // No link (or a stale one): the first entry of its kind at exactly its position.
    Vector3 p = obj->GetTransform()->Position();
    for (int32_t i = 0; i < list->Count(); ++i) {
        const CraftedPlacedItem& e = (*list)[i];
        if (e.ItemType() != piece->ItemType() || e.PlacedPosition().Count() < 3) continue;
        // Exact equality can succeed because Triple stored the coordinates unrounded. A piece that
        // has moved even slightly since finds no match, and the list stays as it is.
        if (e.PlacedPosition()[0] == p.x && e.PlacedPosition()[1] == p.y && e.PlacedPosition()[2] == p.z) {
            list->RemoveAt(i);
            // The same index goes from both, or every later link would point at its neighbour's
            // entry.
            entryLinks_.erase(entryLinks_.begin() + i);
            return;
        }
    }
}

void CraftingController::HideSelectionArrow() {
    if (ItemPickupSelector* arrow = itemSelectArrow.Get()) {
        // SetEnabled switches the component, not the whole object, so the arrow is also moved far
        // out of the way.
        arrow->GetTransform()->SetPosition(Vector3(-100.0f, -100.0f, -100.0f));
        arrow->SetEnabled(false);
    }
}

void CraftingController::LoadItemsFromSave() {
    SavedList<CraftedPlacedItem>* list = PlacedList();
    if (list) {
        // Gives entryLinks_ one slot per entry, which keeps the indexed write below in range.
        SyncLinks();
        for (int32_t i = 0; i < list->Count(); ++i) {
            const CraftedPlacedItem& e = (*list)[i];
            const CraftableItem* record = FindRecord(e.ItemType());
            if (!record || e.PlacedPosition().Count() < 3 || e.PlacedRotation().Count() < 3) {
                Log::Warn("The base's piece {} ({}) cannot be rebuilt and is left out", i, EnumName(e.ItemType()));
                // A skipped entry stays in the record, so the next save still holds it; it just
                // gets no piece and no new link.
                continue;
            }
            GameObject* tmpl = record->ItemTemplate();
            if (!tmpl) continue;
            const SavedList<float>& p = e.PlacedPosition();
            const SavedList<float>& r = e.PlacedRotation();
            GameObject* copy = Instantiate(tmpl, Vector3(p[0], p[1], p[2]), Quat::Euler(r[0], r[1], r[2]));
            if (!copy->ActiveSelf()) copy->SetActive(true);
            if (CraftedItemController* piece = PieceOf(copy)) {
                uint64_t link = nextLink_++;
                entryLinks_[static_cast<size_t>(i)] = link;
                piece->SetBaseEntryLink(link);
            }
        }
    }
    Log::Info("LOADED ITEMS FROM SAVE");
}

float CraftingController::HoldDistanceFor(GameObject* obj) const {
    if (!obj) return carryDistance;
    Bounds b = CollisionBounds(obj);
    float half = std::max(b.extents.x, b.extents.z);
    return carryDistance + std::max(0.0f, half - 0.5f);
}

bool CraftingController::CanPlaceHere(GameObject* obj) const {
    if (!obj) return false;
    Bounds b = CollisionBounds(obj);
    Vector3 mn = b.Min(), mx = b.Max();
    // Four corners and the centre at foot height: the centre catches a gap in the ground that the
    // corners span.
    for (const Vector3& corner : {Vector3(mn.x, mn.y, mn.z), Vector3(mx.x, mn.y, mn.z), Vector3(mn.x, mn.y, mx.z),
                                  Vector3(mx.x, mn.y, mx.z), Vector3(b.center.x, mn.y, b.center.z)})
        if (!CraftingServices::IsOnBaseGround(corner)) return false;
    // Something solid in the way: walls, fences, other pieces. The ground under the piece
    // (whatever tops out at its foot) and the player carrying it do not count; neither do
    // mesh colliders, which are the terrain.
    const Transform* player = Player::Instance() ? Player::Instance()->GetTransform() : nullptr;
    const float margin = 0.03f;
    // Shrunk by the margin on every side, so pieces standing flush against each other do not count
    // as overlapping. The lower limit of zero keeps a thin piece from getting a negative size:
    // 0.04 - 0.06 becomes 0.
    Bounds inner(b.center, glm::max(b.Size() - Vector3(2.0f * margin), Vector3(0.0f)));
    // The half diagonal makes the sphere cover the whole box, with 0.5 to spare: extents of 1, 0.5
    // and 1 give 1.5 + 0.5 = 2. This is just the coarse search; the box test below decides.
    float reach = glm::length(b.extents) + 0.5f;
    for (Collider* c : Physics::OverlapSphere(b.center, reach, Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
        if (c->IsTrigger() || BelongsTo(c, obj->GetTransform()) || BelongsTo(c, player)) continue;
        if (dynamic_cast<MeshCollider*>(c)) continue;
        Bounds other = c->GetBounds();
        if (other.Max().y <= mn.y + 0.05f) continue;
        if (other.Intersects(inner)) return false;
    }
    return true;
}

void CraftingController::Update() {
    GameObject* marker = placementMarker.Get();
    if (!marker) return;
    GameObject* current = currentCraftedItem.Get();
    CraftedItemController* piece = PieceOf(current);
    if (!piece || !piece->IsPickedUp()) {
        if (marker->ActiveSelf()) marker->SetActive(false);
        return;
    }
    // The footprint under the carried piece: green where it may stand, red where not.
    Bounds b = CollisionBounds(current);
    marker->GetTransform()->SetPosition(Vector3(b.center.x, b.Min().y + 0.03f, b.center.z));
    // At least 0.5 each way, so the footprint of a narrow piece can still be seen.
    marker->GetTransform()->SetLocalScale(Vector3(std::max(b.Size().x, 0.5f), 1.0f, std::max(b.Size().z, 0.5f)));
    if (!marker->ActiveSelf()) marker->SetActive(true);
    bool allowed = CanPlaceHere(current);
    if (Transform* ok = marker->GetTransform()->Find("Allowed")) ok->GetGameObject()->SetActive(allowed);
    if (Transform* no = marker->GetTransform()->Find("Refused")) no->GetGameObject()->SetActive(!allowed);
}

CraftingController::WrittenWithCarriedPieces::WrittenWithCarriedPieces() {
    CraftingController* crafting = Instance();
    // Without a controller or a record, record_ stays null and the destructor has nothing to undo.
    if (!crafting || !(record_ = RPGPlayerData::Instance())) return;
    if (!record_->ItemsInBase()) record_->ItemsInBase().emplace();
    std::vector<GameObject*> unrecorded;
    // A piece that is merely selected is already in the list or in the queue, so the current one
    // is added here only while carried.
    if (CraftedItemController* piece = PieceOf(crafting->currentCraftedItem.Get()); piece && piece->IsPickedUp())
        unrecorded.push_back(piece->GetGameObject());
    for (const Ref<GameObject>& p : crafting->pendingSaves_)
        if (p && std::find(unrecorded.begin(), unrecorded.end(), p.Get()) == unrecorded.end()) unrecorded.push_back(p.Get());
    for (GameObject* obj : unrecorded) {
        // Added past AppendEntry, so entryLinks_ stays shorter than the list until the destructor
        // runs. A SyncLinks call in between would see the difference and drop all links.
        record_->ItemsInBase()->Add(EntryFor(obj));
        ++added_;
    }
}

CraftingController::WrittenWithCarriedPieces::~WrittenWithCarriedPieces() {
    if (!record_ || !record_->ItemsInBase()) return;
    SavedList<CraftedPlacedItem>& list = *record_->ItemsInBase();
    // Takes the added entries off the tail, which holds as long as nothing else adds to or removes
    // from the list during the write.
    for (; added_ > 0 && list.Count() > 0; --added_) list.RemoveAt(list.Count() - 1);
}

}  // namespace gn::game
