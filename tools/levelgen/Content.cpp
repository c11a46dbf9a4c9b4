/*
 * Turns fixed tables of shapes, finishes and dirt into the full list of levels to generate, with
 * folder names, rewards and seeds already decided. The normal levels come from walking the group
 * recipes in order and slipping bonus pictures in between, so a level's number is its position in
 * that walk. A second walk over the finished list then raises the keys around paint levels, which
 * needs each level's neighbours in place. Daily and holiday collections take a simpler path that
 * shares the naming helpers and the hash. The plan takes no input: changing the content means
 * editing the tables here.
 */
#include "tools/levelgen/Content.hpp"

#include "tools/levelgen/Noise.hpp"

#include <cctype>
#include <fmt/format.h>

namespace levelgen {
namespace {

using spritz::LevelKind;

// One row of the normal content: objects that share a finish, a kind and a group text. `dirt` must
// hold at least one entry, because its size is the divisor when ShippedContent picks an object's
// dirt. Kitchen ware has five shapes and three dirts, so they run grime, soot, mud, grime, soot.
struct GroupRecipe {
    const char* textKey;
    std::vector<const char*> shapes;
    Finish finish;
    LevelKind kind;
    bool colorLevel;
    std::vector<Dirt> dirt; // cycled over the group's objects
};

// Groups in the order the player meets them.
const std::vector<GroupRecipe>& Groups() {
    // Built on the first call and shared by reference afterwards. Inserting or moving rows can
    // renumber the normal levels, shift the bonuses and change seeds; ShippedContent also picks
    // out the toys by their position, index 3.
    static const std::vector<GroupRecipe> groups = {
        {"ID_KITCHEN_WARE",
         {"Teapot", "Mug", "Saucepan", "Bowl", "Jug"},
         Finish::Normal,
         LevelKind::Clean,
         false,
         {Dirt::Grime, Dirt::Soot, Dirt::Mud}},
        {"ID_CONQUEROR",
         {"Helmet", "Shield", "Sword", "Crown", "Goblet"},
         Finish::Normal,
         LevelKind::Clean,
         false,
         {Dirt::Rust, Dirt::Mud, Dirt::Grime}},
        {"ID_GARDEN",
         {"FlowerPot", "WateringCan", "Mushroom", "Gnome", "Birdhouse"},
         Finish::Normal,
         LevelKind::Clean,
         false,
         {Dirt::Moss, Dirt::Mud}},
        {"ID_TOYS",
         {"Duck", "ToyCar", "SpinningTop", "Robot", "TeddyBear"},
         Finish::Normal,
         LevelKind::Clean,
         false,
         {Dirt::Mud, Dirt::Grime, Dirt::Dust}},
        {"ID_PAINTED_KITCHEN",
         {"Vase", "Plate", "Teacup", "Bottle", "Pitcher"},
         Finish::Bisque,
         LevelKind::Paint,
         false,
         {Dirt::Dust}},
        {"ID_GOLDEN_CONQUEROR",
         {"Helmet", "Shield", "Sword", "Crown", "Axe"},
         Finish::Gold,
         LevelKind::Clean,
         false,
         {Dirt::Soot, Dirt::Grime, Dirt::Rust}},
        {"ID_COLORFUL_GARDEN",
         {"Tulip", "Beehive", "GardenLantern", "Cactus", "Sunflower"},
         Finish::Normal,
         LevelKind::Clean,
         true,
         {Dirt::Moss, Dirt::Mud}},
        {"ID_CHESS",
         {"Pawn", "Rook", "Knight", "Bishop", "Queen", "King"},
         Finish::Normal,
         LevelKind::Clean,
         false,
         {Dirt::Dust, Dirt::Grime, Dirt::Soot}},
        {"ID_MUSICAL_INSTRUMENT",
         {"Drum", "Trumpet", "Guitar", "Maracas", "Bell"},
         Finish::Normal,
         LevelKind::Clean,
         false,
         {Dirt::Dust, Dirt::Rust, Dirt::Grime}},
        {"ID_GOLDEN_CHESS",
         {"Pawn", "Rook", "Knight", "Bishop", "Queen", "King"},
         Finish::Gold,
         LevelKind::Clean,
         false,
         {Dirt::Soot, Dirt::Grime}},
        {"ID_HOUSE_WARE",
         {"TableLamp", "AlarmClock", "Chair", "Bucket", "Kettle"},
         Finish::Normal,
         LevelKind::Clean,
         false,
         {Dirt::Dust, Dirt::Grime, Dirt::Rust, Dirt::Mud, Dirt::Soot}},
        {"ID_ROOM",
         {"Sofa", "Bed", "Table", "Bookshelf", "Television"},
         Finish::Normal,
         LevelKind::Clean,
         false,
         {Dirt::Dust, Dirt::Mud, Dirt::Grime}},
    };
    return groups;
}

// A bonus picture after every this many object levels.
constexpr int kBonusEvery = 10;
// Taken in turn, starting again after the last. Each name must also have a drawing in MakePicture,
// which throws on a name it doesn't know.
const std::vector<const char*> kPictures = {"Heart", "Star", "Gem", "Smile", "Crown", "Flower"};

// Makes a folder name from a title by putting an underscore before each capital except a leading
// one: "WateringCan" gives "watering_can". Two capitals in a row are split as well.
std::string Slug(const std::string& title) {
    std::string slug;
    for (char c : title) {
        // isupper and tolower expect values in the unsigned char range, so a negative char has to
        // be cast first.
        if (std::isupper(static_cast<unsigned char>(c)) && !slug.empty()) {
            slug += '_';
        }
        slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return slug;
}

// The prefix keeps the same shape apart in title and folder, as with Helmet, GoldenHelmet and
// CrystalHelmet.
std::string Prefix(Finish finish) {
    switch (finish) {
    case Finish::Gold:
        return "Golden";
    case Finish::Crystal:
        return "Crystal";
    case Finish::Bisque:
        return "Painted";
    case Finish::Normal:
        break;
    }
    return "";
}

// Keys on two of every three levels: three keys open the chest every four or five levels.
int KeysAt(int ordinal) {
    return ordinal % 3 == 2 ? 0 : 1;
}

// Builds one daily or holiday collection; its levels stay at the default clean kind. Each seed
// mixes the collection's seed with the index, so two collections given the same seed would repeat
// each other's level seeds. Folders count from 1 inside the collection: the first pet becomes
// daily/0_pets/1_crystal_cat.
CollectionPlan Collection(const char* name, const char* textKey, const char* folder,
                          std::vector<const char*> shapes, Finish finish, Dirt dirt, std::uint32_t seed) {
    CollectionPlan collection{name, textKey, {}};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        LevelPlan level;
        level.shape = shapes[i];
        level.title = Prefix(finish) + shapes[i];
        level.folder = fmt::format("{}/{}_{}", folder, i + 1, Slug(level.title));
        level.finish = finish;
        // Even positions get the collection's own dirt and a key, odd ones grime, no key and a
        // second diamond. The five pets thus carry 3 keys and 7 diamonds together.
        level.dirt = i % 2 == 0 ? dirt : Dirt::Grime;
        level.keys = i % 2 == 0 ? 1 : 0;
        level.diamonds = 1 + static_cast<int>(i % 2);
        level.seed = Hash(seed, static_cast<std::uint32_t>(i));
        collection.levels.push_back(level);
    }
    return collection;
}

} // namespace

// Three counters drive the walk: `objects` runs on through the groups and feeds keys, diamonds and
// seeds, `objectsSinceBonus` spaces the bonuses, and `bonuses` picks their pictures. A bonus takes
// a level number but leaves `objects` alone, so its placement doesn't shift any object's seed.
ContentPlan ShippedContent() {
    ContentPlan plan;
    int objects = 0;
    int objectsSinceBonus = 0;
    int bonuses = 0;
    for (std::size_t g = 0; g < Groups().size(); ++g) {
        const GroupRecipe& recipe = Groups()[g];
        GroupPlan group{recipe.textKey, {}};
        // back() is only reached once the spacing count has hit ten, so the list can't be empty
        // there. The first bonus lands before object 10, as level 11. Ten objects later the
        // painted group begins, so the second waits until one golden level has followed that group
        // and becomes level 28.
        for (std::size_t i = 0; i < recipe.shapes.size(); ++i) {
            // A bonus picture after every so many objects, never next to a run of paint levels.
            if (objectsSinceBonus >= kBonusEvery && recipe.kind == LevelKind::Clean &&
                plan.normal.back().kind == LevelKind::Clean) {
                objectsSinceBonus = 0;
                LevelPlan bonus;
                bonus.kind = LevelKind::Bonus;
                bonus.picture = kPictures[static_cast<std::size_t>(bonuses) % kPictures.size()];
                bonus.title = "Bonus" + bonus.picture;
                bonus.folder = fmt::format("normal/{:03}_{}", plan.normal.size() + 1, Slug(bonus.title));
                plan.normal.push_back(bonus);
                ++bonuses;
            }
            LevelPlan level;
            level.shape = recipe.shapes[i];
            level.title = Prefix(recipe.finish) + recipe.shapes[i];
            level.folder = fmt::format("normal/{:03}_{}", plan.normal.size() + 1, Slug(level.title));
            level.finish = recipe.finish;
            level.kind = recipe.kind;
            level.dirt = recipe.dirt[i % recipe.dirt.size()];
            // Besides its own group, a few toys wash to a colour too.
            level.colorLevel = recipe.colorLevel || (g == 3 && i % 2 == 0);
            // A paint level never gives its keys to the player, so it carries none.
            level.keys = recipe.kind == LevelKind::Paint ? 0 : KeysAt(objects);
            // Cycles 1, 2, 3, so the levels that KeysAt leaves without a key are the ones with
            // three diamonds.
            level.diamonds = 1 + objects % 3;
            level.seed = Hash(1234u, static_cast<std::uint32_t>(objects));
            plan.normal.push_back(level);
            // Read after the push, so the size is this level's 1-based number and matches its
            // folder. Bonus levels join no group: the garden lists 12 to 16, since 11 is a bonus.
            group.levels.push_back(static_cast<int>(plan.normal.size()));
            ++objects;
            ++objectsSinceBonus;
        }
        plan.groups.push_back(group);
    }
    // Paint levels carry no key, so the clean levels around a run of them
    // carry more: two before it, three after it, and the chest still opens
    // every few levels.
    const auto paint = [&](std::size_t at) {
        // Answers false past the end, so the last level can ask about its next neighbour.
        return at < plan.normal.size() && plan.normal[at].kind == LevelKind::Paint;
    };
    // Replaces what KeysAt gave. The level before is tested first, so a clean level squeezed
    // between two paint runs would get three. With these tables level 21 goes from 1 key to 2, and
    // level 27 from 1 to 3.
    for (std::size_t i = 0; i < plan.normal.size(); ++i) {
        if (plan.normal[i].kind != LevelKind::Clean) {
            continue;
        }
        if (i > 0 && paint(i - 1)) {
            plan.normal[i].keys = 3;
        } else if (paint(i + 1)) {
            plan.normal[i].keys = 2;
        }
    }
    // The number in each folder name follows the place in this list, and the last argument is the
    // seed, different for each collection.
    plan.daily = {
        Collection("Crystal Pets", "ID_CRYSTAL_PETS", "daily/0_pets", {"Cat", "Dog", "Fish", "Bird", "Bunny"},
                   Finish::Crystal, Dirt::Dust, 11u),
        Collection("Crystal Chess", "ID_CRYSTAL_CHESS", "daily/1_chess", {"Pawn", "Knight", "Queen", "King"},
                   Finish::Crystal, Dirt::Soot, 12u),
        Collection("Crystal Garden", "ID_CRYSTAL_GARDEN", "daily/2_garden",
                   {"Mushroom", "Tulip", "FlowerPot", "Birdhouse"}, Finish::Crystal, Dirt::Moss, 13u),
        Collection("Crystal Conqueror", "ID_CRYSTAL_CONQUEROR", "daily/3_conqueror",
                   {"Helmet", "Shield", "Sword"}, Finish::Crystal, Dirt::Rust, 14u),
        Collection("Crystal Kitchen", "ID_CRYSTAL_KITCHEN", "daily/4_kitchen",
                   {"Teapot", "Mug", "Jug", "Vase"}, Finish::Crystal, Dirt::Grime, 15u),
        Collection("Crystal Toys", "ID_CRYSTAL_TOYS", "daily/5_toys",
                   {"Duck", "Robot", "SpinningTop", "TeddyBear"}, Finish::Crystal, Dirt::Mud, 16u),
    };
    plan.holiday = {
        Collection("Christmas", "ID_CHRISTMAS", "holiday/0_christmas",
                   {"ChristmasTree", "Snowman", "Bauble", "GiftBox", "CandyCane"}, Finish::Normal, Dirt::Soot,
                   21u),
    };
    return plan;
}

} // namespace levelgen
