/*
 * Turns enumeration members into names and back through one table per enumeration, whose positions
 * are the members' numeric values. The count, the value-to-name look-up and the name-to-value
 * search all read that table through EnumTraits, so they agree with each other as long as the
 * table follows the enumeration's order. The macro near the end ties a list of names to its
 * enumeration and instantiates the three helpers for it.
 */
#include "game/frame/Enumerations.h"

namespace gn::game {

namespace {
// Names in member order, so a member's value is its index.
template <class E>
std::vector<std::pair<std::string, E>> Table(std::initializer_list<const char*> names) {
    std::vector<std::pair<std::string, E>> out;
    int32_t value = 0;
    // The post-increment gives the first name 0: for Weapons, "Minigun" becomes 0, "Shotgun" 1 and
    // "Katana" 4.
    for (const char* n : names) out.emplace_back(n, static_cast<E>(value++));
    return out;
}
}  // namespace

// The table's size, hence one more than the highest value, because numbering starts at 0 without
// gaps. Weapons has 5 names, so its valid values are 0 to 4.
template <class E>
int32_t EnumCount() {
    return static_cast<int32_t>(EnumTraits<E>::Values().size());
}

template <class E>
const std::string& EnumToName(E value) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    auto& values = EnumTraits<E>::Values();
    auto i = static_cast<int32_t>(value);
    // The lower bound is tested before the cast to size_t, which would turn a negative value into
    // a huge index. A value of -1, as an unauthored field holds, therefore gives the empty string,
    // and so does 5 for Weapons.
    return i >= 0 && i < static_cast<int32_t>(values.size()) ? values[static_cast<size_t>(i)].first : none;
}

// Searches the table from the front for an exact, case-sensitive match: "Shotgun" gives Weapons 1,
// while "shotgun" fails. On failure the caller's variable is left untouched, so a default placed
// there beforehand survives.
template <class E>
bool TryParseEnum(const std::string& name, E& out) {
    for (auto& [n, v] : EnumTraits<E>::Values())
        if (n == name) {
            out = v;
            return true;
        }
    return false;
}

}  // namespace gn::game

// The table is a function-local static, built once on the first call and returned by reference, so
// the names handed out by EnumToName stay valid afterwards. The explicit instantiations emit the
// helpers' code for E here, where their template bodies are visible.
#define GN_GAME_ENUM(E, ...)                                                                        \
    const std::vector<std::pair<std::string, gn::game::E>>& gn::EnumTraits<gn::game::E>::Values() { \
        static const auto values = gn::game::Table<gn::game::E>({__VA_ARGS__});                     \
        return values;                                                                              \
    }                                                                                               \
    template int32_t gn::game::EnumCount<gn::game::E>();                                            \
    template const std::string& gn::game::EnumToName<gn::game::E>(gn::game::E);                     \
    template bool gn::game::TryParseEnum<gn::game::E>(const std::string&, gn::game::E&);

// Each list must hold the same names in the same order as the enumeration. A name inserted in the
// middle would shift every later one by one place, and the string literals themselves give the
// compiler nothing to compare with the members.
GN_GAME_ENUM(GameMode, "Arena", "Adventure")
GN_GAME_ENUM(Weapons, "Minigun", "Shotgun", "Flamethrower", "Kalashnikov", "Katana")
GN_GAME_ENUM(SubWeapons, "None", "Sledgehammer", "Cleaver", "Machete", "Rake")
GN_GAME_ENUM(Items, "CannedFood", "FishPizza", "MedKit", "CraftingSchematic", "EnergyDrink", "SkateBoard",
             "Resources")
GN_GAME_ENUM(AbstractItems, "PoliceStationKey")
GN_GAME_ENUM(CraftingResources, "Junk", "Wood", "Cloth", "ElectronicPart", "Stone")
GN_GAME_ENUM(CraftableItems, "MinigunTurret", "Phonograph", "BearTrap", "BathTub", "DangerSign",
             "CampSeatBlue", "CampSeatGreen", "Mousetrap", "Matches", "Map", "Lantern", "FlashlightHighPower",
             "Checkers", "Airhorn", "AmmoCrateOpenable", "Backpack", "DufflebagRed", "DufflebagBlue",
             "Travelbag", "BarDamaged", "BarrelGreen", "BarrelRed", "BarrelTippedGreen", "BarrelTippedRed",
             "Barrier", "Barbecue", "Beercan", "BeerKeg", "BarrelYellow", "BarrelTippedYellow",
             "QuarantineSign", "BodyBag", "Cage", "Campfire", "WoodenChairDamaged", "RedSoftChairDamaged",
             "ChoppingBlock", "RedCouchDamaged", "GreyCouchDamaged", "WoodenCrate", "ChairGreen",
             "ChairOrange", "ChairBlue", "Desk", "Dumpster", "FenceBrick", "FenceIron", "FenceWire",
             "FenceWood", "FenceSmall", "FencePalette", "FireWood", "FloodLight", "Fridge", "GravestoneCross",
             "GravestoneSmall", "PinkFlamingo", "Mattress", "MattressBed", "MerryGoRound", "Oven", "RoadCone",
             "RubbishBin", "SleepingBagBlue", "SpikedFence", "Statue", "SwingSet", "TentGreen", "TentRed",
             "TentBlue", "TentTrees", "TentShop", "TentSmallGreen", "TentSmallRed", "TentSmallBlue",
             "ToiletDamaged", "TrafficLight", "TrailerTable", "Tree", "TreeAutumnRed", "TreeAutumnYellow",
             "TreeDead", "TreeSnow", "TreePine", "VendingMachineRed", "VendingMachineGreen", "NoWaySign",
             "WashingLine", "WheelBarrowRed", "WheelBarrowBlue", "WoodenCase")
GN_GAME_ENUM(Survivors, "Trainer", "PuffPuff", "AmmoMaker", "Nurse", "Sniper", "FireFighter", "Thief",
             "Barman", "BinocularsMan", "WeaponUpgrades", "PolicemanKey", "HouseWiveSavePoint",
             "BobTheBuilder")
GN_GAME_ENUM(PlayableCharacters, "LauraCraft", "Gerald", "PedroSanchez", "Minion", "JaneRombo", "SamOray",
             "ManInBlack", "Butcher", "FarmingSim", "WendySpawacz", "Gonzo", "RodReiss", "GuirellaChad",
             "ChampMorris", "NeoHack", "CanadianMoose", "CycloneBoy", "WildBill", "BobTheBuilder", "Choppa",
             "Divoc", "TonyLeeJames", "BomberMan", "Geschenk", "Ghost", "RedBerret")
GN_GAME_ENUM(Skills, "Strength", "Agility", "Luck", "Endurance")
GN_GAME_ENUM(ShopKeepers, "Ammunition", "FishPizza", "GunShop", "Schematics", "MovementItems")
GN_GAME_ENUM(AdRewards, "ShopMoney", "Respawn", "ExpMultiplierIncrease")
GN_GAME_ENUM(OnHitEffects, "Freeze", "Burn")
GN_GAME_ENUM(ItemConsumeMode, "ConsumeUponBuying", "AddToInventory")
GN_GAME_ENUM(ConsumableActions, "None", "UnlockShotgun", "UnlockKalashnikov")
GN_GAME_ENUM(LootType, "Coin", "Bomb", "Cash", "AmmoBox")
GN_GAME_ENUM(ZombieModel, "Bellhop", "Farmer", "FarmersDaughter", "Mountie", "Pilot", "Pimp", "Prisoner",
             "Robber", "Runner", "Streetman", "Tourist", "Trucker")
GN_GAME_ENUM(Leaderboards, "ExpLevel", "NightsPassed", "CraftedItems")
GN_GAME_ENUM(LookingPoints, "DancingZombies", "PlayerSelection")
GN_GAME_ENUM(MiscellanousSounds, "RewardPickup", "AnvilHits", "BearTrapClose", "AmmoPickup", "EntranceLadder",
             "EntranceDoor", "FailPickup", "FanfareTrumpet")
GN_GAME_ENUM(PeopleSounds, "FemaleCough", "FemaleInterested", "MaleLaugh", "MaleAngry")
GN_GAME_ENUM(SoundTypes, "Confirm", "Cancel")
GN_GAME_ENUM(ChampionModes, "Tank", "Berserker")
GN_GAME_ENUM(Songs, "MainMenuTheme", "RegularGameplayTheme", "BossTheme", "GraveyardAmbient")
GN_GAME_ENUM(SpawnMode, "Instantiate", "Pooled")
