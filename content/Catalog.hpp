#pragma once

// The names of the game's content, as resource names for engine::Resources.
// Code names a sprite, sound or font through these tables, never through a
// string of its own, so the content tests cover everything the game shows.

#include "content/Tools.hpp"

#include <array>
#include <string_view>

namespace spritz::content {

// Every sprite, by its resource name.
inline constexpr std::array<std::string_view, 53> kSprites = {
    // screen furniture
    "Sprite/Panel", "Sprite/PanelSmall", "Sprite/Ribbon", "Sprite/Card", "Sprite/Badge", "Sprite/Dot",
    "Sprite/Frame", "Sprite/Shine", "Sprite/ButtonGreen", "Sprite/ButtonBlue", "Sprite/ButtonOrange",
    "Sprite/ButtonPink", "Sprite/ButtonGrey", "Sprite/ProgressBack", "Sprite/ProgressFill",
    "Sprite/AimCircle", "Sprite/TutorialHand", "Sprite/CheerCool", "Sprite/CheerGreat", "Sprite/CheerPerfect",
    "Sprite/TileDaily", "Sprite/TileHoliday", "Sprite/TileInventory",
    // icons
    "Sprite/IconSettings", "Sprite/IconShop", "Sprite/IconInventory", "Sprite/IconDaily",
    "Sprite/IconHoliday", "Sprite/IconClose", "Sprite/IconPause", "Sprite/IconPlay", "Sprite/IconVideo",
    "Sprite/IconLock", "Sprite/IconSoundOn", "Sprite/IconSoundOff", "Sprite/IconMusicOn",
    "Sprite/IconMusicOff", "Sprite/IconVibrateOn", "Sprite/IconVibrateOff", "Sprite/IconKey",
    "Sprite/IconKeySlot", "Sprite/IconMoney", "Sprite/IconGift", "Sprite/IconChest",
    // the flying coin, the star effect, the diamond, the waiting spinner and the
    // box parts of the chest and gift animations
    "Sprite/Coin", "Sprite/Star", "Sprite/Diamond", "Sprite/Spinner", "Sprite/ChestBase", "Sprite/ChestLid",
    "Sprite/ChestParts", "Sprite/GiftBase", "Sprite/GiftLid"};

// A collection's picture in its two versions: drawn plain (the background of
// a progress display) and drawn filled (revealed by the progress).
struct CollectionPicture {
    std::string_view plain;
    std::string_view filled;
};

// By group id 0-11.
inline constexpr std::array<CollectionPicture, 12> kGroupPictures = {{
    {"Sprite/CollectionKitchenWarePlain", "Sprite/CollectionKitchenWare"},
    {"Sprite/CollectionConquerorPlain", "Sprite/CollectionConqueror"},
    {"Sprite/CollectionGardenPlain", "Sprite/CollectionGarden"},
    {"Sprite/CollectionToysPlain", "Sprite/CollectionToys"},
    {"Sprite/CollectionPaintedKitchenPlain", "Sprite/CollectionPaintedKitchen"},
    {"Sprite/CollectionGoldenConquerorPlain", "Sprite/CollectionGoldenConqueror"},
    {"Sprite/CollectionColorfulGardenPlain", "Sprite/CollectionColorfulGarden"},
    {"Sprite/CollectionChessPlain", "Sprite/CollectionChess"},
    {"Sprite/CollectionMusicalInstrumentPlain", "Sprite/CollectionMusicalInstrument"},
    {"Sprite/CollectionGoldenChessPlain", "Sprite/CollectionGoldenChess"},
    {"Sprite/CollectionHouseWarePlain", "Sprite/CollectionHouseWare"},
    {"Sprite/CollectionRoomPlain", "Sprite/CollectionRoom"},
}};

// By daily collection id 0-5.
inline constexpr std::array<CollectionPicture, 6> kDailyPictures = {{
    {"Sprite/CollectionCrystalPetsPlain", "Sprite/CollectionCrystalPets"},
    {"Sprite/CollectionCrystalChessPlain", "Sprite/CollectionCrystalChess"},
    {"Sprite/CollectionCrystalGardenPlain", "Sprite/CollectionCrystalGarden"},
    {"Sprite/CollectionCrystalConquerorPlain", "Sprite/CollectionCrystalConqueror"},
    {"Sprite/CollectionCrystalKitchenPlain", "Sprite/CollectionCrystalKitchen"},
    {"Sprite/CollectionCrystalToysPlain", "Sprite/CollectionCrystalToys"},
}};

// By holiday collection id.
inline constexpr std::array<CollectionPicture, 1> kHolidayPictures = {{
    {"Sprite/CollectionChristmasPlain", "Sprite/CollectionChristmas"},
}};

// The sound each collection's 3D display plays when it comes on, by id as
// the pictures above.
inline constexpr std::array<std::string_view, 12> kGroupDisplaySounds = {
    "Sound/DisplayKitchenWare",    "Sound/DisplayConqueror",      "Sound/DisplayGarden",
    "Sound/DisplayToys",           "Sound/DisplayPaintedKitchen", "Sound/DisplayGoldenConqueror",
    "Sound/DisplayColorfulGarden", "Sound/DisplayChess",          "Sound/DisplayMusicalInstrument",
    "Sound/DisplayGoldenChess",    "Sound/DisplayHouseWare",      "Sound/DisplayRoom"};
inline constexpr std::array<std::string_view, 6> kDailyDisplaySounds = {
    "Sound/DisplayCrystalPets",      "Sound/DisplayCrystalChess",   "Sound/DisplayCrystalGarden",
    "Sound/DisplayCrystalConqueror", "Sound/DisplayCrystalKitchen", "Sound/DisplayCrystalToys"};
inline constexpr std::array<std::string_view, 1> kHolidayDisplaySounds = {"Sound/DisplayChristmas"};

// The picture of each spray tool, by tool id (shop tiles, prize cards).
inline constexpr std::array<std::string_view, kToolCount> kToolPictures = {
    "Sprite/Tool00", "Sprite/Tool01", "Sprite/Tool02", "Sprite/Tool03", "Sprite/Tool04", "Sprite/Tool05",
    "Sprite/Tool06", "Sprite/Tool07", "Sprite/Tool08", "Sprite/Tool09", "Sprite/Tool10", "Sprite/Tool11",
    "Sprite/Tool12", "Sprite/Tool13", "Sprite/Tool14", "Sprite/Tool15", "Sprite/Tool16", "Sprite/Tool17",
    "Sprite/Tool18", "Sprite/Tool19", "Sprite/Tool20", "Sprite/Tool21", "Sprite/Tool22", "Sprite/Tool23",
    "Sprite/Tool24", "Sprite/Tool25", "Sprite/Tool26"};
static_assert(!kToolPictures.back().empty(), "a picture for every tool of content/Tools.hpp");

// One entry of the effect table: the clip and its one-shot volume.
struct SoundClip {
    std::string_view name;
    float volume;
};

// Indexed by SoundName: ButtonClick 0, Win 1, Water 2, Collect 3, Break 4,
// Unlock 5, UnlockCollection 6, Ting 7, Collect2 8. Every clip is mastered to
// one loudness, so these volumes are the mix.
inline constexpr std::array<SoundClip, 9> kSoundClips = {{
    {"Sound/ButtonClick", 0.7f},
    {"Sound/Win", 1.0f},
    {"Sound/Water", 0.8f},
    {"Sound/Collect", 0.8f},
    {"Sound/Break", 0.9f},
    {"Sound/Unlock", 1.0f},
    {"Sound/UnlockCollection", 1.0f},
    {"Sound/Ting", 0.8f},
    {"Sound/Collect2", 0.8f},
}};

// The soft "not yet" of a tap on something locked (outside the effect table,
// which the game's sound names index).
inline constexpr SoundClip kLockedSound{"Sound/Locked", 0.7f};

// The spray's own looping hiss, and the background music (a seamless loop).
inline constexpr std::string_view kSprayLoop = "Sound/SprayLoop";
inline constexpr std::string_view kMusic = "Music/Background";
inline constexpr float kMusicVolume = 0.6f;

// The text table, read as one XML document.
inline constexpr std::string_view kTextTable = "localization";

// Language codes (the columns of the text table) and the font of each.
struct Language {
    std::string_view code;
    std::string_view font;
};
inline constexpr std::array<Language, 5> kLanguages = {{
    {"EN", "Font/English"},
    {"JP", "Font/Japanese"},
    {"KR", "Font/Korean"},
    {"CNS", "Font/ChineseS"},
    {"CNT", "Font/ChineseT"},
}};

} // namespace spritz::content
