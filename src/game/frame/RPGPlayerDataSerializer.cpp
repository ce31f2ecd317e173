/*
 * Turns the adventure record into a graph of binary objects and back, and moves the encoded bytes
 * between the current record and the save file. Encode hangs the record off a wrapper object and
 * each list off the record by reference. Decode walks the same shape: bad values are put right and
 * noted, while a wrong structure ends the decode. LoadFromFile replaces the current record and, if
 * anything was repaired or unknown, marks the file through PendingCopy. The next SaveToFile copies
 * a marked file aside before writing over it, so that mark is the state the two share.
 */
#include "game/frame/RPGPlayerDataSerializer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "game/frame/BinaryDecoding.h"
#include "game/frame/BinaryReader.h"
#include "game/frame/BinaryWriter.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace gn::game {

namespace {

// These names go into the file and are compared again on reading, so they belong to the format and
// not to the C++ types. If a list's class name changes, CheckElements refuses the lists saved
// under the old one.
constexpr const char* WrapperClass = "RPGPlayerDataSerializer";
constexpr const char* RecordClass = "RPGPlayerData";
constexpr const char* AmmunitionClass = "Ammunition";
constexpr const char* PlacedClass = "CraftedPlacedItem";
constexpr const char* CostClass = "CraftingMaterialCost";

using DecodeFailure = BinaryDecodeFailure;

using Notes = RPGPlayerDataSerializer::DecodeNotes;

// ---- writing ----

template <class E>
BinaryRef AddEnumList(BinaryGraph& g, const SavedList<E>& list, const char* enumName) {
    // All slots are written, the spare ones included, and count and version travel beside them. A
    // list of 3 enums with capacity 4 is stored as 4 slots and size 3, so it can be restored with
    // the same capacity.
    std::vector<BinaryValue> slots;
    slots.reserve(list.Slots().size());
    for (E e : list.Slots()) slots.push_back(BinaryValue::Number(EnumValue(e)));
    return g.AddList(BinaryKind::Enum, enumName, std::move(slots), list.Count(), list.Version());
}

// A null list still gets its member, with the full list type and a null reference. ListOf reads
// that as no list, which differs from a list of size 0.
template <class E>
void AddEnumListMember(BinaryGraph& g, BinaryRef owner, const char* name, const SavedList<E>* list,
                       const char* enumName) {
    g.AddReference(owner, name, BinaryType::List(BinaryKind::Enum, enumName),
                   list ? AddEnumList(g, *list, enumName) : NullRef);
}

BinaryRef AddFloatList(BinaryGraph& g, const SavedList<float>& list) {
    std::vector<BinaryValue> slots;
    for (float v : list.Slots()) slots.push_back(BinaryValue::Float(v));
    return g.AddList(BinaryKind::Single, {}, std::move(slots), list.Count(), list.Version());
}

// A list of the game's class: every slot in use is an object of its own, the rest null.
template <class T, class Fill>
void AddClassListMember(BinaryGraph& g, BinaryRef owner, const char* name, const SavedList<T>* list,
                        const char* className, Fill fill) {
    BinaryRef ref = NullRef;
    if (list) {
        std::vector<BinaryValue> slots(list->Slots().size(), BinaryValue::Reference(NullRef));
        // The list is added empty, ahead of its elements, and completed after the loop once their
        // references are known. With count 2 and capacity 4 the slots end as two references and
        // two nulls.
        ref = g.AddList(BinaryKind::Class, className, {}, 0, 0);
        for (int32_t i = 0; i < list->Count(); ++i) {
            BinaryRef item = g.AddClass(className);
            fill(item, (*list)[i]);
            slots[static_cast<size_t>(i)] = BinaryValue::Reference(item);
        }
        // The list is looked up by its reference after the last object has been added, so no C++
        // reference to it is held while the graph grows.
        BinaryObject& o = g.At(ref);
        o.slots = std::move(slots);
        o.size = list->Count();
        o.version = list->Version();
    }
    g.AddReference(owner, name, BinaryType::List(BinaryKind::Class, className), ref);
}

// Lets an absent optional list go to the list helpers as null. The pointer borrows from the
// optional and is good only while that list stays in place.
template <class T>
const T* Ptr(const std::optional<T>& o) {
    return o ? &*o : nullptr;
}

// ---- reading ----


// The list a member refers to; null when the member is absent or null.
const BinaryObject* ListOf(const BinaryGraph& g, const BinaryObject& o, const char* name) {
    // Absent and null are treated alike, so an older file without the member reads the same as one
    // that stored null. A member of any other type throws, which ends the whole decode and not
    // just this list.
    const BinaryMember* m = o.Find(name);
    if (!m || m->value.object == NullRef) return nullptr;
    if (m->type.kind != BinaryKind::List) throw DecodeFailure{std::string("member ") + name + " is not a list"};
    return &g.At(m->value.object);
}

// Throws unless the list holds the expected kind of element. A null elementName skips the name
// check, as for the plain Int32 levels. The allowance for an enum list stored as a class list
// needs size 0 and null in every slot, and the element name must still match.
void CheckElements(const BinaryObject& list, const char* name, BinaryKind element, const char* elementName) {
    // A list that never held an element cannot say whether its elements are enums.
    bool fits = list.element == element ||
                (element == BinaryKind::Enum && list.element == BinaryKind::Class && list.size == 0 &&
                 std::all_of(list.slots.begin(), list.slots.end(), [](const BinaryValue& v) { return v.object == NullRef; }));
    if (!fits || (elementName && list.elementName != elementName))
        throw DecodeFailure{std::string("member ") + name + " is a list of another element type"};
}

// Packs the surviving elements at the front, keeps the stored capacity and version, and fills the
// rest with default values. If 3 of 5 elements survive in a list of capacity 8, the result has
// count 3 and capacity 8.
template <class T>
SavedList<T> Rebuilt(const std::vector<T>& kept, size_t capacity, int32_t version) {
    std::vector<T> slots = kept;
    slots.resize(std::max(capacity, kept.size()), T{});
    return SavedList<T>::Restore(std::move(slots), static_cast<int32_t>(kept.size()), version);
}

// One note covers the whole list however many entries went. Nothing is added for zero, because
// LoadFromFile takes an empty repairs list to mean that the file can be written over without a
// copy.
void NoteDropped(Notes& notes, const char* name, int dropped) {
    if (dropped > 0) notes.repairs.push_back(std::to_string(dropped) + " entries of " + name + " were out of range and dropped");
}

// Gives nullopt for an absent or null list and an empty list for a stored empty one; callers rely
// on the difference. Values that EnumFromValue rejects are dropped and counted, so later entries
// move up and their indices change.
template <class E>
std::optional<SavedList<E>> ReadEnumList(const BinaryGraph& g, const BinaryObject& o, const char* name,
                                         const char* enumName, Notes& notes) {
    const BinaryObject* list = ListOf(g, o, name);
    if (!list) return std::nullopt;
    CheckElements(*list, name, BinaryKind::Enum, enumName);
    std::vector<E> kept;
    int dropped = 0;
    // Only the slots in use are read. Whatever the spare slots held is replaced by default values
    // in Rebuilt.
    for (int32_t i = 0; i < list->size; ++i) {
        E e;
        if (EnumFromValue(list->slots[static_cast<size_t>(i)].number, e))
            kept.push_back(e);
        else
            ++dropped;
    }
    NoteDropped(notes, name, dropped);
    return Rebuilt(kept, list->slots.size(), list->version);
}

// Each in-use element of a class list, checked by read(object) -> optional<T>; nulls and
// elements that do not read are dropped.
template <class T, class Read>
std::optional<SavedList<T>> ReadClassList(const BinaryGraph& g, const BinaryObject& o, const char* name,
                                          const char* className, Notes& notes, Read read) {
    const BinaryObject* list = ListOf(g, o, name);
    if (!list) return std::nullopt;
    CheckElements(*list, name, BinaryKind::Class, className);
    std::vector<T> kept;
    int dropped = 0;
    for (int32_t i = 0; i < list->size; ++i) {
        // Two slots may refer to the same object. Each then yields its own copy, and the next save
        // writes them as two objects.
        BinaryRef ref = list->slots[static_cast<size_t>(i)].object;
        std::optional<T> value;
        if (ref != NullRef) value = read(g.At(ref));
        if (value)
            kept.push_back(*value);
        else
            ++dropped;
    }
    NoteDropped(notes, name, dropped);
    return Rebuilt(kept, list->slots.size(), list->version);
}

// A missing member, another type, another enum's name and an undefined value all give nullopt
// without throwing. The readers below then drop the one element that holds it, and the rest of the
// adventure still loads.
template <class E>
std::optional<E> ReadEnumMember(const BinaryObject& o, const char* name, const char* enumName) {
    const BinaryMember* m = o.Find(name);
    if (!m || m->type.kind != BinaryKind::Enum || m->type.name != enumName) return std::nullopt;
    E e;
    if (!EnumFromValue(m->value.number, e)) return std::nullopt;
    return e;
}

// An amount of 0 is kept and a negative one refuses the whole entry. Nothing is noted here, since
// ReadClassList counts each refused element.
std::optional<Ammunition> ReadAmmunition(const BinaryObject& o) {
    auto weapon = ReadEnumMember<Weapons>(o, "weaponType", "Weapons");
    const BinaryMember* amount = o.Find("amount");
    if (!weapon || !amount || amount->type.kind != BinaryKind::Int32 || amount->value.number < 0) return std::nullopt;
    return Ammunition(*weapon, amount->value.number);
}

// Follows the same rule as ammunition: a known resource and an Int32 amount of at least 0, or no
// entry.
std::optional<CraftingMaterialCost> ReadCost(const BinaryObject& o) {
    auto resource = ReadEnumMember<CraftingResources>(o, "resourceType", "CraftingResources");
    const BinaryMember* amount = o.Find("requiredAmount");
    if (!resource || !amount || amount->type.kind != BinaryKind::Int32 || amount->value.number < 0) return std::nullopt;
    return CraftingMaterialCost(*resource, amount->value.number);
}

// Exactly three finite numbers, or nothing.
std::optional<SavedList<float>> ReadVector3(const BinaryGraph& g, const BinaryObject& o, const char* name) {
    // This does not go through ListOf, which throws on a member of the wrong type. Here a bad
    // vector costs one furniture piece and not the whole adventure.
    const BinaryMember* m = o.Find(name);
    if (!m || m->type.kind != BinaryKind::List || m->value.object == NullRef) return std::nullopt;
    const BinaryObject& list = g.At(m->value.object);
    if (list.element != BinaryKind::Single || list.size != 3) return std::nullopt;
    std::vector<float> slots;
    // Spare slots are copied too, so a list of size 3 and capacity 4 keeps its capacity. The
    // finite test below looks only at the three in use.
    for (const BinaryValue& v : list.slots) slots.push_back(v.single);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(slots[static_cast<size_t>(i)])) return std::nullopt;
    return SavedList<float>::Restore(std::move(slots), list.size, list.version);
}

// A piece is kept whole or not at all: without a known type, a position and a rotation it is
// dropped, and no default place is made up for it.
std::optional<CraftedPlacedItem> ReadPlaced(const BinaryGraph& g, const BinaryObject& o) {
    auto type = ReadEnumMember<CraftableItems>(o, "itemType", "CraftableItems");
    auto position = ReadVector3(g, o, "placedPosition");
    auto rotation = ReadVector3(g, o, "placedRotation");
    if (!type || !position || !rotation) return std::nullopt;
    CraftedPlacedItem item;
    item.SetItemType(*type);
    item.SetPlacedPosition(std::move(*position));
    item.SetPlacedRotation(std::move(*rotation));
    return item;
}

// The members each stored class has in this version; others are noted, not read.
const std::vector<std::pair<std::string, std::vector<std::string>>>& KnownMembers() {
    // This table must name every member that Encode writes. One left out would be reported as
    // unknown on each load, and the next save would copy the file aside for no reason.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> known = {
        {WrapperClass, {"rpgPlayerData"}},
        {RecordClass,
         {"level", "currentExp", "expGate", "strength", "agility", "luck", "endurance", "trainingPoints", "money",
          "weaponsLevels", "unlockedWeapons", "ownedAmmunition", "ownedItems", "ownedAbstractItems", "unlockedSurvivors",
          "nightsPassed", "itemsInBase", "craftingResources", "unlockedCraftableItems", "ownedResourceKinds"}},
        {AmmunitionClass, {"weaponType", "amount"}},
        {PlacedClass, {"itemType", "placedPosition", "placedRotation"}},
        {CostClass, {"resourceType", "requiredAmount"}},
    };
    return known;
}

void NoteUnknownMembers(const BinaryGraph& g, Notes& notes) {
    // Goes through every object in the graph and not just those the record refers to. Objects of a
    // class that the table does not list are passed over without a note.
    for (size_t i = 0; i < g.Count(); ++i) {
        const BinaryObject& o = g.At(static_cast<BinaryRef>(i));
        if (o.kind != BinaryKind::Class) continue;
        for (const auto& [className, members] : KnownMembers()) {
            if (o.typeName != className) continue;
            for (const BinaryMember& m : o.members)
                if (std::find(members.begin(), members.end(), m.name) == members.end()) {
                    // The name comes from the file and ends up in the log, so it is cut to 80
                    // characters and then escaped; in that order no escape is cut in half. A
                    // member repeated across a hundred list elements is noted once.
                    std::string name = className + "." + Log::Escape(m.name.substr(0, 80));
                    if (std::find(notes.unknownMembers.begin(), notes.unknownMembers.end(), name) == notes.unknownMembers.end())
                        notes.unknownMembers.push_back(name);
                }
        }
    }
}

// A file whose contents the next write would not carry over (members this version does
// not know, values put right) is copied aside once, before that write.
std::string& PendingCopy() {
    // Empty means that nothing needs keeping. Callers assign through the returned reference, and
    // the one string is shared by the whole process.
    static std::string path;
    return path;
}

// A count that cannot be below floor: lower values are raised, with a note.
int32_t AtLeast(int32_t value, int32_t floor, const char* name, Notes& notes) {
    // A level of 0 with floor 1 becomes 1 and leaves a note, while a level of 5 passes silently.
    // There is no upper limit.
    if (value >= floor) return value;
    notes.repairs.push_back(std::string(name) + " was " + std::to_string(value) + "; " + std::to_string(floor) + " is used");
    return floor;
}

}  // namespace

// This is the directory and not the file, and it ends in a slash. SaveToFile creates it when it is
// missing.
std::string RPGPlayerDataSerializer::SaveFilePath() { return Files::PersistentDataPath() + "/Save/"; }

// One starting level per weapon, by index. Decode also takes the count from here, so a value added
// at the end is supplied to older saves when they load.
SavedList<int32_t> RPGPlayerDataSerializer::DefaultWeaponsLevels() {
    SavedList<int32_t> levels;
    for (int32_t v : {3, 2, 1, 1, 2}) levels.Add(v);
    return levels;
}

// The record is written as it stands, with no range checks; those belong to Decode. The names
// given here must match the ones Decode asks for and the ones in KnownMembers.
std::vector<uint8_t> RPGPlayerDataSerializer::Encode(const RPGPlayerData& r) {
    BinaryGraph g;
    BinaryRef wrapper = g.AddClass(WrapperClass);
    BinaryRef data = g.AddClass(RecordClass);
    g.AddReference(wrapper, "rpgPlayerData", BinaryType::Class(RecordClass), data);
    g.AddInt32(data, "level", r.level);
    g.AddInt32(data, "currentExp", r.currentExp);
    g.AddInt32(data, "expGate", r.expGate);
    g.AddInt32(data, "strength", r.strength);
    g.AddInt32(data, "agility", r.agility);
    g.AddInt32(data, "luck", r.luck);
    g.AddInt32(data, "endurance", r.endurance);
    g.AddInt32(data, "trainingPoints", r.trainingPoints);
    g.AddInt32(data, "money", r.money);
    {
        // Plain numbers have no element type name, so this list is built by hand and Decode checks
        // it with a null name.
        std::vector<BinaryValue> slots;
        for (int32_t v : r.weaponsLevels.Slots()) slots.push_back(BinaryValue::Number(v));
        BinaryRef list = g.AddList(BinaryKind::Int32, {}, std::move(slots), r.weaponsLevels.Count(),
                                   r.weaponsLevels.Version());
        g.AddReference(data, "weaponsLevels", BinaryType::List(BinaryKind::Int32), list);
    }
    AddEnumListMember(g, data, "unlockedWeapons", &r.unlockedWeapons, "Weapons");
    AddClassListMember(g, data, "ownedAmmunition", &r.ownedAmmunition, AmmunitionClass,
                       [&](BinaryRef o, const Ammunition& a) {
                           g.AddEnum(o, "weaponType", "Weapons", EnumValue(a.WeaponType()));
                           g.AddInt32(o, "amount", a.Amount());
                       });
    AddEnumListMember(g, data, "ownedItems", &r.ownedItems, "Items");
    AddEnumListMember(g, data, "ownedAbstractItems", &r.ownedAbstractItems, "AbstractItems");
    AddEnumListMember(g, data, "unlockedSurvivors", &r.unlockedSurvivors, "Survivors");
    g.AddInt32(data, "nightsPassed", r.nightsPassed);
    // Each piece becomes an object with two lists of its own, so 10 pieces add 31 objects: the
    // list, 10 pieces and 20 vectors. An absent list is written as a null member.
    AddClassListMember(g, data, "itemsInBase", Ptr(r.itemsInBase), PlacedClass, [&](BinaryRef o, const CraftedPlacedItem& p) {
        g.AddEnum(o, "itemType", "CraftableItems", EnumValue(p.ItemType()));
        g.AddReference(o, "placedPosition", BinaryType::List(BinaryKind::Single), AddFloatList(g, p.PlacedPosition()));
        g.AddReference(o, "placedRotation", BinaryType::List(BinaryKind::Single), AddFloatList(g, p.PlacedRotation()));
    });
    AddClassListMember(g, data, "craftingResources", Ptr(r.craftingResources), CostClass,
                       [&](BinaryRef o, const CraftingMaterialCost& c) {
                           g.AddEnum(o, "resourceType", "CraftingResources", EnumValue(c.ResourceType()));
                           g.AddInt32(o, "requiredAmount", c.RequiredAmount());
                       });
    AddEnumListMember(g, data, "unlockedCraftableItems", Ptr(r.unlockedCraftableItems), "CraftableItems");
    // Only while resources are carried, so other files keep the layout they always had.
    if (r.ownedResourceKinds)
        AddEnumListMember(g, data, "ownedResourceKinds", Ptr(r.ownedResourceKinds), "CraftingResources");
    g.SetRoot(wrapper);
    return BinaryWriter().Write(g);
}

// Builds a separate record and leaves the current one alone. On success error is cleared and the
// notes are handed over. On failure the result is nullopt, the caller's notes stay untouched and
// the half-filled record is discarded. The helpers throw on a wrong structure, and the handlers at
// the end turn that into the error text.
std::optional<RPGPlayerData> RPGPlayerDataSerializer::Decode(std::span<const uint8_t> bytes, std::string& error,
                                                             DecodeNotes* notes) {
    auto graph = BinaryReader::Read(bytes, error);
    if (!graph) return std::nullopt;
    DecodeNotes found;
    try {
        const BinaryObject& o = WrappedRecord(*graph, {WrapperClass, "rpgPlayerData", RecordClass, "an", "adventure"});
        const BinaryGraph& g = *graph;
        NoteUnknownMembers(g, found);

        RPGPlayerData r;
        r.level = AtLeast(ReadInt32Member(o, "level"), 1, "level", found);
        r.currentExp = AtLeast(ReadInt32Member(o, "currentExp"), 0, "currentExp", found);
        r.expGate = AtLeast(ReadInt32Member(o, "expGate"), 1, "expGate", found);
        r.strength = AtLeast(ReadInt32Member(o, "strength"), 0, "strength", found);
        r.agility = AtLeast(ReadInt32Member(o, "agility"), 0, "agility", found);
        r.luck = AtLeast(ReadInt32Member(o, "luck"), 0, "luck", found);
        r.endurance = AtLeast(ReadInt32Member(o, "endurance"), 0, "endurance", found);
        r.trainingPoints = AtLeast(ReadInt32Member(o, "trainingPoints"), 0, "trainingPoints", found);
        r.money = AtLeast(ReadInt32Member(o, "money"), 0, "money", found);
        r.nightsPassed = AtLeast(ReadInt32Member(o, "nightsPassed"), 0, "nightsPassed", found);

        // One level per weapon, each at least 1: a missing or spoilt entry takes the new
        // adventure's level for that weapon.
        const SavedList<int32_t> defaults = DefaultWeaponsLevels();
        if (const BinaryObject* list = ListOf(g, o, "weaponsLevels")) {
            CheckElements(*list, "weaponsLevels", BinaryKind::Int32, nullptr);
            std::vector<int32_t> slots;
            // Levels are copied unjudged, spare slots included. The loop further down corrects
            // them in place.
            for (const BinaryValue& v : list->slots) slots.push_back(v.number);
            r.weaponsLevels = SavedList<int32_t>::Restore(std::move(slots), list->size, list->version);
        } else {
            // Copying all the defaults leaves the loop below nothing to add, so a missing list
            // gives one note and not six.
            found.repairs.push_back("there is no list weaponsLevels; the new adventure's levels are used");
            r.weaponsLevels = defaults;
        }
        // A stored list of 3, 0 becomes 3, 2, 1, 1, 2: entry 1 is replaced, entries 2 to 4 are
        // added, and four notes are made. Entries past the defaults are left as read.
        for (int32_t i = 0; i < defaults.Count(); ++i) {
            if (i >= r.weaponsLevels.Count()) {
                r.weaponsLevels.Add(defaults[i]);
                found.repairs.push_back("weaponsLevels had no entry " + std::to_string(i) + "; " + std::to_string(defaults[i]) + " is used");
            } else if (r.weaponsLevels[i] < 1) {
                // The note comes before Set because it quotes the old value.
                found.repairs.push_back("weaponsLevels entry " + std::to_string(i) + " was " + std::to_string(r.weaponsLevels[i]) + "; " +
                                        std::to_string(defaults[i]) + " is used");
                r.weaponsLevels.Set(i, defaults[i]);
            }
        }

        // Serves the lists that have no absent state in the record, so a missing one counts as a
        // repair and becomes empty. The optional lists bypass it.
        auto present = [&](auto list, const char* name) {
            using L = typename decltype(list)::value_type;
            if (list) return std::move(*list);
            found.repairs.push_back(std::string("there is no list ") + name + "; an empty one is used");
            return L();
        };
        r.unlockedWeapons = present(ReadEnumList<Weapons>(g, o, "unlockedWeapons", "Weapons", found), "unlockedWeapons");
        r.ownedAmmunition = present(ReadClassList<Ammunition>(g, o, "ownedAmmunition", AmmunitionClass, found,
                                                              [](const BinaryObject& a) { return ReadAmmunition(a); }),
                                    "ownedAmmunition");
        r.ownedItems = present(ReadEnumList<Items>(g, o, "ownedItems", "Items", found), "ownedItems");
        r.ownedAbstractItems =
            present(ReadEnumList<AbstractItems>(g, o, "ownedAbstractItems", "AbstractItems", found), "ownedAbstractItems");
        r.unlockedSurvivors = present(ReadEnumList<Survivors>(g, o, "unlockedSurvivors", "Survivors", found), "unlockedSurvivors");
        // This list and the next two stay nullopt when absent, without a note, so an older file is
        // not marked for copying on their account.
        r.itemsInBase = ReadClassList<CraftedPlacedItem>(g, o, "itemsInBase", PlacedClass, found,
                                                         [&](const BinaryObject& p) { return ReadPlaced(g, p); });
        r.craftingResources = ReadClassList<CraftingMaterialCost>(g, o, "craftingResources", CostClass, found,
                                                                  [](const BinaryObject& c) { return ReadCost(c); });
        r.unlockedCraftableItems = ReadEnumList<CraftableItems>(g, o, "unlockedCraftableItems", "CraftableItems", found);

        // The kinds stand beside the carried resources one for one; if they do not, none
        // is trusted and every carried resource comes back as the first resource record.
        DecodeNotes kindNotes;
        // This list gets notes of its own because one dropped entry would shift the later kinds on
        // to the wrong resources. Any repair here discards the whole list and shows up as a single
        // note.
        r.ownedResourceKinds = ReadEnumList<CraftingResources>(g, o, "ownedResourceKinds", "CraftingResources", kindNotes);
        if (r.ownedResourceKinds) {
            int32_t carried = 0;
            for (Items item : r.ownedItems) carried += item == Items::Resources ? 1 : 0;
            // The comparison uses ownedItems as already filtered, so that list has to be read
            // first. Two carried resources beside three kinds discard the kinds. An absent list is
            // not compared at all.
            if (!kindNotes.repairs.empty() || r.ownedResourceKinds->Count() != carried) {
                found.repairs.push_back("ownedResourceKinds does not match the carried resources and is not used");
                r.ownedResourceKinds.reset();
            }
        }
        error.clear();
        if (notes) *notes = std::move(found);
        return r;
    } catch (const DecodeFailure& f) {
        error = f.message;
    } catch (const std::out_of_range&) {
        error = "a list's size is beyond its capacity";
    } catch (const std::bad_alloc&) {
        error = "not enough memory to read the adventure";
    }
    return std::nullopt;
}

bool RPGPlayerDataSerializer::SaveExists() { return Files::EntryExists(SaveFile()); }

bool RPGPlayerDataSerializer::TryDeletingSaveFile() {
    // True means that no save is left, so a file that was never there counts as success. The
    // record in memory is not touched.
    std::string path = SaveFile();
    if (!Files::EntryExists(path)) return true;
    std::string error;
    if (!Files::DeleteFile(path, &error)) {
        Log::Error("Could not delete the adventure save {}: {}", path, error);
        return false;
    }
    Log::Info("SAVE DELETED");
    return true;
}

namespace {
// Clears the mark once the copy exists, so later saves do not copy again. If the copy fails the
// mark stays, the save is called off, and the next attempt tries to copy once more.
bool KeptAsRead(const std::string& path, std::string& problem) {
    std::string copy = Files::CopyAside(path, "as-read", &problem);
    if (copy.empty()) {
        problem = "the file as it was read could not be kept (" + problem + ")";
        return false;
    }
    Log::Warn("The adventure save {} was copied to {} before being written, as it held what this version drops", path, copy);
    PendingCopy().clear();
    return true;
}
}  // namespace

bool RPGPlayerDataSerializer::SaveToFile(std::string* error) {
    RPGPlayerDataSerializer wrapper;
    std::string path = SaveFile();
    std::string problem;
    // Stays false unless the final write succeeds. Each empty branch below is a step that failed
    // and left its reason in problem. The order matters: the copy must be made before WriteAtomic
    // replaces the file.
    bool ok = false;
    // The file read is gone (deleted for a new adventure): there is nothing to keep.
    if (PendingCopy() == path && !Files::EntryExists(path)) PendingCopy().clear();
    if (!wrapper.RpgPlayerData()) {
        problem = "there is no current adventure";
    } else if (!Files::DirectoryExists(SaveFilePath()) && !Files::CreateDirectory(SaveFilePath(), &problem)) {
    } else if (PendingCopy() == path && Files::EntryExists(path) && !KeptAsRead(path, problem)) {
    } else {
        std::vector<uint8_t> bytes = Encode(*wrapper.RpgPlayerData());
        ok = Files::WriteAtomic(path, bytes.data(), bytes.size(), &problem);
    }
    if (!ok) {
        Log::Error("Could not save the adventure to {}: {}", path, problem);
        if (error) *error = problem;
    }
    return ok;
}

// Nothing changes until the bytes have decoded: on failure the current record and any pending mark
// stay as they were. A failure is only returned through error and not logged here, unlike in
// SaveToFile.
bool RPGPlayerDataSerializer::LoadFromFile(std::string* error) {
    std::string problem;
    std::string path = SaveFile();
    auto bytes = Files::ReadUserFile(path, Files::MaxUserFileBytes, &problem);
    std::optional<RPGPlayerData> record;
    DecodeNotes notes;
    if (bytes) record = Decode(*bytes, problem, &notes);
    if (!record) {
        if (error) *error = problem;
        return false;
    }
    for (const auto& repair : notes.repairs) Log::Warn("The adventure save {} was repaired: {}", path, repair);
    for (const auto& member : notes.unknownMembers)
        Log::Warn("The adventure save {} holds {}, which this version does not know", path, member);
    // Set on every successful load, so a file that needed no repair also clears the mark of an
    // earlier one. A single dropped item is enough to set it.
    PendingCopy() = notes.repairs.empty() && notes.unknownMembers.empty() ? std::string() : path;
    // The old record is destroyed here, so pointers from earlier Instance calls no longer hold.
    // Publishing the record for the scene is a separate step left to the caller.
    RPGPlayerData::SetInstance(std::make_unique<RPGPlayerData>(std::move(*record)));
    return true;
}

}  // namespace gn::game
