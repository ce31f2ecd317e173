// The game's shared vocabulary: every enumeration with its numbering. Members are
// numbered from 0 in order; the numbers of the stored ones are part of the save files,
// so members are never renumbered and new ones go at the end.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EnumTraits.h"

namespace gn::game {

enum class GameMode : int32_t {
    Arena = 0,
    Adventure = 1,
};

// Stored in the save files.
enum class Weapons : int32_t {
    Minigun = 0,
    Shotgun = 1,
    Flamethrower = 2,
    Kalashnikov = 3,
    Katana = 4,
};

enum class SubWeapons : int32_t {
    None = 0,
    Sledgehammer = 1,
    Cleaver = 2,
    Machete = 3,
    Rake = 4,
};

// Stored in the save files.
enum class Items : int32_t {
    CannedFood = 0,
    FishPizza = 1,
    MedKit = 2,
    CraftingSchematic = 3,
    EnergyDrink = 4,
    SkateBoard = 5,
    Resources = 6,
};

// Stored in the save files.
enum class AbstractItems : int32_t {
    PoliceStationKey = 0,
};

// Stored in the save files.
enum class CraftingResources : int32_t {
    Junk = 0,
    Wood = 1,
    Cloth = 2,
    ElectronicPart = 3,
    Stone = 4,
};

// Stored in the save files.
enum class CraftableItems : int32_t {
    MinigunTurret = 0,
    Phonograph = 1,
    BearTrap = 2,
    BathTub = 3,
    DangerSign = 4,
    CampSeatBlue = 5,
    CampSeatGreen = 6,
    Mousetrap = 7,
    Matches = 8,
    Map = 9,
    Lantern = 10,
    FlashlightHighPower = 11,
    Checkers = 12,
    Airhorn = 13,
    AmmoCrateOpenable = 14,
    Backpack = 15,
    DufflebagRed = 16,
    DufflebagBlue = 17,
    Travelbag = 18,
    BarDamaged = 19,
    BarrelGreen = 20,
    BarrelRed = 21,
    BarrelTippedGreen = 22,
    BarrelTippedRed = 23,
    Barrier = 24,
    Barbecue = 25,
    Beercan = 26,
    BeerKeg = 27,
    BarrelYellow = 28,
    BarrelTippedYellow = 29,
    QuarantineSign = 30,
    BodyBag = 31,
    Cage = 32,
    Campfire = 33,
    WoodenChairDamaged = 34,
    RedSoftChairDamaged = 35,
    ChoppingBlock = 36,
    RedCouchDamaged = 37,
    GreyCouchDamaged = 38,
    WoodenCrate = 39,
    ChairGreen = 40,
    ChairOrange = 41,
    ChairBlue = 42,
    Desk = 43,
    Dumpster = 44,
    FenceBrick = 45,
    FenceIron = 46,
    FenceWire = 47,
    FenceWood = 48,
    FenceSmall = 49,
    FencePalette = 50,
    FireWood = 51,
    FloodLight = 52,
    Fridge = 53,
    GravestoneCross = 54,
    GravestoneSmall = 55,
    PinkFlamingo = 56,
    Mattress = 57,
    MattressBed = 58,
    MerryGoRound = 59,
    Oven = 60,
    RoadCone = 61,
    RubbishBin = 62,
    SleepingBagBlue = 63,
    SpikedFence = 64,
    Statue = 65,
    SwingSet = 66,
    TentGreen = 67,
    TentRed = 68,
    TentBlue = 69,
    TentTrees = 70,
    TentShop = 71,
    TentSmallGreen = 72,
    TentSmallRed = 73,
    TentSmallBlue = 74,
    ToiletDamaged = 75,
    TrafficLight = 76,
    TrailerTable = 77,
    Tree = 78,
    TreeAutumnRed = 79,
    TreeAutumnYellow = 80,
    TreeDead = 81,
    TreeSnow = 82,
    TreePine = 83,
    VendingMachineRed = 84,
    VendingMachineGreen = 85,
    NoWaySign = 86,
    WashingLine = 87,
    WheelBarrowRed = 88,
    WheelBarrowBlue = 89,
    WoodenCase = 90,
};

// Stored in the save files.
enum class Survivors : int32_t {
    Trainer = 0,
    PuffPuff = 1,
    AmmoMaker = 2,
    Nurse = 3,
    Sniper = 4,
    FireFighter = 5,
    Thief = 6,
    Barman = 7,
    BinocularsMan = 8,
    WeaponUpgrades = 9,
    PolicemanKey = 10,
    HouseWiveSavePoint = 11,
    BobTheBuilder = 12,
};

// Stored in the save files.
enum class PlayableCharacters : int32_t {
    LauraCraft = 0,
    Gerald = 1,
    PedroSanchez = 2,
    Minion = 3,
    JaneRombo = 4,
    SamOray = 5,
    ManInBlack = 6,
    Butcher = 7,
    FarmingSim = 8,
    WendySpawacz = 9,
    Gonzo = 10,
    RodReiss = 11,
    GuirellaChad = 12,
    ChampMorris = 13,
    NeoHack = 14,
    CanadianMoose = 15,
    CycloneBoy = 16,
    WildBill = 17,
    BobTheBuilder = 18,
    Choppa = 19,
    Divoc = 20,
    TonyLeeJames = 21,
    BomberMan = 22,
    Geschenk = 23,
    Ghost = 24,
    RedBerret = 25,
};

enum class Skills : int32_t {
    Strength = 0,
    Agility = 1,
    Luck = 2,
    Endurance = 3,
};

enum class ShopKeepers : int32_t {
    Ammunition = 0,
    FishPizza = 1,
    GunShop = 2,
    Schematics = 3,
    MovementItems = 4,
};

enum class AdRewards : int32_t {
    ShopMoney = 0,
    Respawn = 1,
    ExpMultiplierIncrease = 2,
};

enum class OnHitEffects : int32_t {
    Freeze = 0,
    Burn = 1,
};

enum class ItemConsumeMode : int32_t {
    ConsumeUponBuying = 0,
    AddToInventory = 1,
};

enum class ConsumableActions : int32_t {
    None = 0,
    UnlockShotgun = 1,
    UnlockKalashnikov = 2,
};

enum class LootType : int32_t {
    Coin = 0,
    Bomb = 1,
    Cash = 2,
    AmmoBox = 3,
};

enum class ZombieModel : int32_t {
    Bellhop = 0,
    Farmer = 1,
    FarmersDaughter = 2,
    Mountie = 3,
    Pilot = 4,
    Pimp = 5,
    Prisoner = 6,
    Robber = 7,
    Runner = 8,
    Streetman = 9,
    Tourist = 10,
    Trucker = 11,
};

enum class Leaderboards : int32_t {
    ExpLevel = 0,
    NightsPassed = 1,
    CraftedItems = 2,
};

enum class LookingPoints : int32_t {
    DancingZombies = 0,
    PlayerSelection = 1,
};

enum class MiscellanousSounds : int32_t {
    RewardPickup = 0,
    AnvilHits = 1,
    BearTrapClose = 2,
    AmmoPickup = 3,
    EntranceLadder = 4,
    EntranceDoor = 5,
    FailPickup = 6,
    FanfareTrumpet = 7,
};

enum class PeopleSounds : int32_t {
    FemaleCough = 0,
    FemaleInterested = 1,
    MaleLaugh = 2,
    MaleAngry = 3,
};

enum class SoundTypes : int32_t {
    Confirm = 0,
    Cancel = 1,
};

// Used by ChampionGenerator alone, which names it ChampionGenerator::ChampionModes.
enum class ChampionModes : int32_t {
    Tank = 0,
    Berserker = 1,
};

// Used by JukeBox alone, which names it JukeBox::Songs.
enum class Songs : int32_t {
    MainMenuTheme = 0,
    RegularGameplayTheme = 1,
    BossTheme = 2,
    GraveyardAmbient = 3,
};

// Used by ItemsSpawner alone, which names it ItemsSpawner::SpawnMode.
enum class SpawnMode : int32_t {
    Instantiate = 0,
    Pooled = 1,
};

// Number of members; values run from 0 to Count - 1.
template <class E>
int32_t EnumCount();

// A stored value converted back, false when it names no member.
template <class E>
bool EnumFromValue(int32_t value, E& out) {
    if (value < 0 || value >= EnumCount<E>()) return false;
    out = static_cast<E>(value);
    return true;
}
template <class E>
constexpr int32_t EnumValue(E e) {
    return static_cast<int32_t>(e);
}
// The member's code name ("LauraCraft"); empty for a value outside the members.
template <class E>
const std::string& EnumToName(E value);
// False when the name is no member's.
template <class E>
bool TryParseEnum(const std::string& name, E& out);

}  // namespace gn::game

#define GN_GAME_ENUM_TRAITS(E)                                                   \
    template <>                                                                  \
    struct gn::EnumTraits<gn::game::E> {                                         \
        static const std::vector<std::pair<std::string, gn::game::E>>& Values(); \
    };

GN_GAME_ENUM_TRAITS(GameMode)
GN_GAME_ENUM_TRAITS(Weapons)
GN_GAME_ENUM_TRAITS(SubWeapons)
GN_GAME_ENUM_TRAITS(Items)
GN_GAME_ENUM_TRAITS(AbstractItems)
GN_GAME_ENUM_TRAITS(CraftingResources)
GN_GAME_ENUM_TRAITS(CraftableItems)
GN_GAME_ENUM_TRAITS(Survivors)
GN_GAME_ENUM_TRAITS(PlayableCharacters)
GN_GAME_ENUM_TRAITS(Skills)
GN_GAME_ENUM_TRAITS(ShopKeepers)
GN_GAME_ENUM_TRAITS(AdRewards)
GN_GAME_ENUM_TRAITS(OnHitEffects)
GN_GAME_ENUM_TRAITS(ItemConsumeMode)
GN_GAME_ENUM_TRAITS(ConsumableActions)
GN_GAME_ENUM_TRAITS(LootType)
GN_GAME_ENUM_TRAITS(ZombieModel)
GN_GAME_ENUM_TRAITS(Leaderboards)
GN_GAME_ENUM_TRAITS(LookingPoints)
GN_GAME_ENUM_TRAITS(MiscellanousSounds)
GN_GAME_ENUM_TRAITS(PeopleSounds)
GN_GAME_ENUM_TRAITS(SoundTypes)
GN_GAME_ENUM_TRAITS(ChampionModes)
GN_GAME_ENUM_TRAITS(Songs)
GN_GAME_ENUM_TRAITS(SpawnMode)
#undef GN_GAME_ENUM_TRAITS
