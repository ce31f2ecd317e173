// The game's shared vocabulary: every enumeration with its numbering. Each member is
// written once, in its list, which gives both the enumeration and its names. Members are
// numbered from 0 in list order; the numbers of the stored ones are part of the save
// files, so members are never reordered and new ones go at the end. The helpers in
// platform/core/EnumTraits.h (EnumName, EnumFromName, EnumFromValue, EnumCount,
// EnumValue) read the names.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EnumTraits.h"

#define GN_GAME_ENUM_MEMBER(name) name,
#define GN_GAME_ENUM_NAME(name) #name,
// Declares gn::game::E with the members of MEMBERS(X), and its table of names.
#define GN_GAME_ENUM(E, MEMBERS)                                                                  \
    namespace gn::game {                                                                         \
    enum class E : int32_t { MEMBERS(GN_GAME_ENUM_MEMBER) };                                     \
    }                                                                                            \
    template <>                                                                                  \
    struct gn::EnumTraits<gn::game::E> {                                                         \
        static const std::vector<std::pair<std::string, gn::game::E>>& Values() {                \
            static const auto values = gn::NamesInMemberOrder<gn::game::E>({MEMBERS(GN_GAME_ENUM_NAME)}); \
            return values;                                                                       \
        }                                                                                        \
    };

#define GN_GAME_MODE(X) \
    X(Arena) X(Adventure)
GN_GAME_ENUM(GameMode, GN_GAME_MODE)

// Stored in the save files.
#define GN_WEAPONS(X) \
    X(Minigun) X(Shotgun) X(Flamethrower) X(Kalashnikov) X(Katana)
GN_GAME_ENUM(Weapons, GN_WEAPONS)

#define GN_SUB_WEAPONS(X) \
    X(None) X(Sledgehammer) X(Cleaver) X(Machete) X(Rake)
GN_GAME_ENUM(SubWeapons, GN_SUB_WEAPONS)

// Stored in the save files.
#define GN_ITEMS(X) \
    X(CannedFood) X(FishPizza) X(MedKit) X(CraftingSchematic) X(EnergyDrink) X(SkateBoard) X(Resources)
GN_GAME_ENUM(Items, GN_ITEMS)

// Stored in the save files.
#define GN_ABSTRACT_ITEMS(X) \
    X(PoliceStationKey)
GN_GAME_ENUM(AbstractItems, GN_ABSTRACT_ITEMS)

// Stored in the save files.
#define GN_CRAFTING_RESOURCES(X) \
    X(Junk) X(Wood) X(Cloth) X(ElectronicPart) X(Stone)
GN_GAME_ENUM(CraftingResources, GN_CRAFTING_RESOURCES)

// Stored in the save files.
#define GN_CRAFTABLE_ITEMS(X) \
    X(MinigunTurret) X(Phonograph) X(BearTrap) X(BathTub) X(DangerSign) X(CampSeatBlue) X(CampSeatGreen) \
    X(Mousetrap) X(Matches) X(Map) X(Lantern) X(FlashlightHighPower) X(Checkers) X(Airhorn) \
    X(AmmoCrateOpenable) X(Backpack) X(DufflebagRed) X(DufflebagBlue) X(Travelbag) X(BarDamaged) \
    X(BarrelGreen) X(BarrelRed) X(BarrelTippedGreen) X(BarrelTippedRed) X(Barrier) X(Barbecue) X(Beercan) \
    X(BeerKeg) X(BarrelYellow) X(BarrelTippedYellow) X(QuarantineSign) X(BodyBag) X(Cage) X(Campfire) \
    X(WoodenChairDamaged) X(RedSoftChairDamaged) X(ChoppingBlock) X(RedCouchDamaged) X(GreyCouchDamaged) \
    X(WoodenCrate) X(ChairGreen) X(ChairOrange) X(ChairBlue) X(Desk) X(Dumpster) X(FenceBrick) X(FenceIron) \
    X(FenceWire) X(FenceWood) X(FenceSmall) X(FencePalette) X(FireWood) X(FloodLight) X(Fridge) \
    X(GravestoneCross) X(GravestoneSmall) X(PinkFlamingo) X(Mattress) X(MattressBed) X(MerryGoRound) X(Oven) \
    X(RoadCone) X(RubbishBin) X(SleepingBagBlue) X(SpikedFence) X(Statue) X(SwingSet) X(TentGreen) \
    X(TentRed) X(TentBlue) X(TentTrees) X(TentShop) X(TentSmallGreen) X(TentSmallRed) X(TentSmallBlue) \
    X(ToiletDamaged) X(TrafficLight) X(TrailerTable) X(Tree) X(TreeAutumnRed) X(TreeAutumnYellow) \
    X(TreeDead) X(TreeSnow) X(TreePine) X(VendingMachineRed) X(VendingMachineGreen) X(NoWaySign) \
    X(WashingLine) X(WheelBarrowRed) X(WheelBarrowBlue) X(WoodenCase)
GN_GAME_ENUM(CraftableItems, GN_CRAFTABLE_ITEMS)

// Stored in the save files.
#define GN_SURVIVORS(X) \
    X(Trainer) X(PuffPuff) X(AmmoMaker) X(Nurse) X(Sniper) X(FireFighter) X(Thief) X(Barman) \
    X(BinocularsMan) X(WeaponUpgrades) X(PolicemanKey) X(HouseWiveSavePoint) X(BobTheBuilder)
GN_GAME_ENUM(Survivors, GN_SURVIVORS)

// Stored in the save files.
#define GN_PLAYABLE_CHARACTERS(X) \
    X(LauraCraft) X(Gerald) X(PedroSanchez) X(Minion) X(JaneRombo) X(SamOray) X(ManInBlack) X(Butcher) \
    X(FarmingSim) X(WendySpawacz) X(Gonzo) X(RodReiss) X(GuirellaChad) X(ChampMorris) X(NeoHack) \
    X(CanadianMoose) X(CycloneBoy) X(WildBill) X(BobTheBuilder) X(Choppa) X(Divoc) X(TonyLeeJames) \
    X(BomberMan) X(Geschenk) X(Ghost) X(RedBerret)
GN_GAME_ENUM(PlayableCharacters, GN_PLAYABLE_CHARACTERS)

#define GN_SKILLS(X) \
    X(Strength) X(Agility) X(Luck) X(Endurance)
GN_GAME_ENUM(Skills, GN_SKILLS)

#define GN_SHOP_KEEPERS(X) \
    X(Ammunition) X(FishPizza) X(GunShop) X(Schematics) X(MovementItems)
GN_GAME_ENUM(ShopKeepers, GN_SHOP_KEEPERS)

#define GN_AD_REWARDS(X) \
    X(ShopMoney) X(Respawn) X(ExpMultiplierIncrease)
GN_GAME_ENUM(AdRewards, GN_AD_REWARDS)

#define GN_ON_HIT_EFFECTS(X) \
    X(Freeze) X(Burn)
GN_GAME_ENUM(OnHitEffects, GN_ON_HIT_EFFECTS)

#define GN_ITEM_CONSUME_MODE(X) \
    X(ConsumeUponBuying) X(AddToInventory)
GN_GAME_ENUM(ItemConsumeMode, GN_ITEM_CONSUME_MODE)

#define GN_CONSUMABLE_ACTIONS(X) \
    X(None) X(UnlockShotgun) X(UnlockKalashnikov)
GN_GAME_ENUM(ConsumableActions, GN_CONSUMABLE_ACTIONS)

#define GN_LOOT_TYPE(X) \
    X(Coin) X(Bomb) X(Cash) X(AmmoBox)
GN_GAME_ENUM(LootType, GN_LOOT_TYPE)

#define GN_ZOMBIE_MODEL(X) \
    X(Bellhop) X(Farmer) X(FarmersDaughter) X(Mountie) X(Pilot) X(Pimp) X(Prisoner) X(Robber) X(Runner) \
    X(Streetman) X(Tourist) X(Trucker)
GN_GAME_ENUM(ZombieModel, GN_ZOMBIE_MODEL)

#define GN_LEADERBOARDS(X) \
    X(ExpLevel) X(NightsPassed) X(CraftedItems)
GN_GAME_ENUM(Leaderboards, GN_LEADERBOARDS)

#define GN_LOOKING_POINTS(X) \
    X(DancingZombies) X(PlayerSelection)
GN_GAME_ENUM(LookingPoints, GN_LOOKING_POINTS)

#define GN_MISCELLANOUS_SOUNDS(X) \
    X(RewardPickup) X(AnvilHits) X(BearTrapClose) X(AmmoPickup) X(EntranceLadder) X(EntranceDoor) \
    X(FailPickup) X(FanfareTrumpet)
GN_GAME_ENUM(MiscellanousSounds, GN_MISCELLANOUS_SOUNDS)

#define GN_PEOPLE_SOUNDS(X) \
    X(FemaleCough) X(FemaleInterested) X(MaleLaugh) X(MaleAngry)
GN_GAME_ENUM(PeopleSounds, GN_PEOPLE_SOUNDS)

#define GN_SOUND_TYPES(X) \
    X(Confirm) X(Cancel)
GN_GAME_ENUM(SoundTypes, GN_SOUND_TYPES)

// Used by ChampionGenerator alone, which names it ChampionGenerator::ChampionModes.
#define GN_CHAMPION_MODES(X) \
    X(Tank) X(Berserker)
GN_GAME_ENUM(ChampionModes, GN_CHAMPION_MODES)

// Used by JukeBox alone, which names it JukeBox::Songs.
#define GN_SONGS(X) \
    X(MainMenuTheme) X(RegularGameplayTheme) X(BossTheme) X(GraveyardAmbient)
GN_GAME_ENUM(Songs, GN_SONGS)

// Used by ItemsSpawner alone, which names it ItemsSpawner::SpawnMode.
#define GN_SPAWN_MODE(X) \
    X(Instantiate) X(Pooled)
GN_GAME_ENUM(SpawnMode, GN_SPAWN_MODE)

#undef GN_GAME_ENUM
#undef GN_GAME_ENUM_NAME
#undef GN_GAME_ENUM_MEMBER
