// The starter database a new project receives, as the build wrote it: it reads as a complete
// database, and every material it names is one the default Basekit carries.

#include "basekit/BasekitContents.h"
#include "data/DataBaseObj.h"
#include "data/LD_Animation.h"
#include "data/LD_BattleMyCharacter.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Ground.h"
#include "data/LD_Item.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Monster.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "data/LD_System.h"
#include "vcl/core/AnsiText.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace contents = basekit::contents;

/** A material the database names: its folder and its name as the record holds it. */
struct Use {
    // The folder is the Basekit's name for the kind of material, such as "CharSet", and is half of
    // the key that basekitHas looks up.
    std::string folder;
    std::string name;
    // Text for the failure message only, such as "hero 3"; it takes no part in the lookup.
    std::string where;
};

// Folder and material names are compared without regard to case. The first folder that matches
// decides the answer, and an unknown folder answers false, so a folder name misspelt in uses()
// shows up as a failed expectation instead of being passed over.
bool basekitHas(const std::string& Folder, const std::string& Name) {
    const auto sameText = [](std::string_view a, std::string_view b) {
        // The form of std::equal with both ends also compares lengths, so "System" does not match
        // "System2". The casts to unsigned char are needed because tolower is undefined for
        // negative values, which bytes from 0x80 up would give where char is signed.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) ==
                   std::tolower(static_cast<unsigned char>(y));
        });
    };
    for (const contents::Folder& folder : contents::folders) {
        if (sameText(folder.name, Folder)) {
            return std::any_of(folder.materials.begin(), folder.materials.end(),
                               [&](std::string_view material) { return sameText(material, Name); });
        }
    }
    return false;
}

// Loads the template afresh for each test. The tests then read the records through the global Vek
// pointers, not through the database member, so nothing may touch those pointers before SetUp has
// run.
class TemplateDatabase : public ::testing::Test {
protected:
    void SetUp() override { database.LoadFromFile(ansiFromUtf8(QUESTLOOM_TEMPLATE_DATABASE)); }

    /** Every material named by the records, with where it is named. */
    std::vector<Use> uses() const {
        // Duplicates are kept on purpose: two records naming the same missing file each get their
        // own failure message.
        std::vector<Use> found;
        const auto add = [&](const char* folder, const String& name, const std::string& where) {
            // An empty name or "(OFF)" names no material.
            if (!name.empty() && name != "(OFF)") {
                found.push_back({folder, name, where});
            }
        };
        // The system record is a single object, so its fields are listed by hand; a material field
        // added to it later is checked only once it is added here. The lists further down are
        // walked by index.
        const TVekSystem& system = *VekSystem;
        add("Title", system.TitlePicture, "title");
        add("GameOver", system.GameOverPicture, "game over");
        add("System", system.SystemGraphic, "system graphic");
        add("System2", system.BattleSystemGraphic, "battle system graphic");
        add("Frame", system.FramePicture, "frame");
        add("Backdrop", system.TroopBackdrop, "troop backdrop");
        for (const String* vehicle :
             {&system.SmallShipGraphic, &system.BigShipGraphic, &system.AirshipGraphic}) {
            add("CharSet", *vehicle, "vehicle");
        }
        for (const TVekMusic* music :
             {&system.TitleMusic, &system.BattleMusic, &system.BattleEndMusic, &system.InnMusic,
              &system.SmallShipMusic, &system.BigShipMusic, &system.AirshipMusic,
              &system.GameOverMusic}) {
            add("Music", music->Name, "system music");
        }
        for (const TVekSound* sound :
             {&system.CursorSound, &system.DecisionSound, &system.CancelSound, &system.BuzzerSound,
              &system.BattleStartSound, &system.EscapeSound, &system.EnemyAttackSound,
              &system.EnemyDamageSound, &system.AllyDamageSound, &system.EvasionSound,
              &system.EnemyDefeatedSound, &system.ItemSound}) {
            add("Sound", sound->Name, "system sound");
        }
        for (Integer i = 0; i < VekPlayer->Count(); ++i) {
            // GetItem answers the lists' common item type here, and the cast is unchecked; it
            // holds only as long as each list is read as its own record type.
            const auto* hero = static_cast<TVekPlayerItem*>(VekPlayer->GetItem(i));
            add("CharSet", hero->CharSetName, "hero " + std::to_string(hero->ID));
            add("FaceSet", hero->FaceName, "hero " + std::to_string(hero->ID));
        }
        for (Integer i = 0; i < VekSkill->Count(); ++i) {
            const auto* skill = static_cast<TVekSkillItem*>(VekSkill->GetItem(i));
            add("Sound", skill->Sound.Name, "skill " + std::to_string(skill->ID));
        }
        for (Integer i = 0; i < VekMonster->Count(); ++i) {
            const auto* enemy = static_cast<TVekMonsterItem*>(VekMonster->GetItem(i));
            add("Monster", enemy->GraphicName, "enemy " + std::to_string(enemy->ID));
        }
        for (Integer i = 0; i < VekAnimation->Count(); ++i) {
            const auto* animation = static_cast<TVekAnimationItem*>(VekAnimation->GetItem(i));
            const std::string where = "animation " + std::to_string(animation->ID);
            // The size of the cells decides which folder the picture comes from: a non-zero
            // LargeCells means "Battle2", zero means "Battle". Looking in the wrong one would
            // report a picture that exists as missing.
            add(animation->LargeCells != 0 ? "Battle2" : "Battle", animation->PictureName, where);
            // An animation names sounds too, one for each timing; they carry the animation's
            // label, as a timing has none of its own.
            for (Integer t = 0; t < animation->Timings.Count(); ++t) {
                const auto* timing =
                    static_cast<TVekAnimationTimingItem*>(animation->Timings.GetItem(t));
                add("Sound", timing->Sound.Name, where);
            }
        }
        for (Integer i = 0; i < VekAnimation2->Count(); ++i) {
            const TVekAnimation2Item* set = VekAnimation2->GetItem(i);
            const std::string where = "battler set " + std::to_string(set->ID);
            for (Integer p = 0; p < set->Poses.Count(); ++p) {
                const auto* pose = set->Poses.GetItem(p);
                // A pose of kind 0 takes its file from the battler sheets, and a pose of another
                // kind from the battle animations, so the same File text can mean two different
                // materials.
                add(pose->Kind == 0 ? "BattleCharSet" : "Battle", pose->File, where);
            }
            for (Integer w = 0; w < set->Weapons.Count(); ++w) {
                add("BattleWeapon", set->Weapons.GetItem(w)->File, where);
            }
        }
        for (Integer i = 0; i < VekGround->Count(); ++i) {
            const auto* terrain = static_cast<TVekGroundItem*>(VekGround->GetItem(i));
            const std::string where = "terrain " + std::to_string(terrain->ID);
            // One terrain can name up to four materials. Those it leaves empty are dropped by add,
            // so no check of the terrain's settings is needed here.
            add("Backdrop", terrain->BattleBackground, where);
            add("Sound", terrain->FootstepSound.Name, where);
            add("Panorama", terrain->BackPanorama, where);
            add("Panorama", terrain->FrontPanorama, where);
        }
        for (Integer i = 0; i < VekChipSet->Count(); ++i) {
            const auto* set = static_cast<TVekChipSetItem*>(VekChipSet->GetItem(i));
            add("ChipSet", set->ChipSetPicture, "tile set " + std::to_string(set->ID));
        }
        return found;
    }

    TVekDataBase database;
};

// Checks both directions. Each name must exist in the Basekit, and the main folders must be named
// at least once, since a database with empty names would pass the first check without testing
// anything.
TEST_F(TemplateDatabase, NamesOnlyMaterialsOfTheDefaultBasekit) {
    const std::vector<Use> named = uses();
    std::set<std::string> folders;
    for (const Use& use : named) {
        folders.insert(use.folder);
        EXPECT_TRUE(basekitHas(use.folder, use.name))
            << use.where << " names " << use.folder << "/" << use.name;
    }
    // Every kind of material a new game needs is named at all.
    for (const char* folder :
         {"Title", "GameOver", "System", "Music", "Sound", "CharSet", "FaceSet", "Monster",
          "Battle", "Backdrop", "ChipSet", "BattleCharSet", "BattleWeapon"}) {
        EXPECT_TRUE(folders.count(folder)) << "nothing of " << folder;
    }
}

// The counts for heroes and troops are lower bounds, so the template may grow, while the number of
// tile sets is exact and has to be changed here along with the template.
TEST_F(TemplateDatabase, HoldsAStarterGameOfEveryKindOfRecord) {
    EXPECT_GE(VekPlayer->Count(), 4);
    EXPECT_EQ(VekChipSet->Count(), 2);
    EXPECT_GE(VekMonGroup->Count(), 1);
    std::set<int> kinds;
    for (Integer i = 0; i < VekItem->Count(); ++i) {
        kinds.insert(static_cast<TVekItemItem*>(VekItem->GetItem(i))->ItemType);
    }
    // Comparing whole sets catches a missing kind as well as an unexpected one: an item of type 11
    // fails just as the lack of type 4 does.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "items of every kind";
    // Every troop fights enemies that exist.
    for (Integer i = 0; i < VekMonGroup->Count(); ++i) {
        const auto* troop = static_cast<TVekMonGroupItem*>(VekMonGroup->GetItem(i));
        // Without this check a troop with no members would pass, because the loop below would have
        // nothing to look at.
        EXPECT_GT(troop->Members.Count(), 0) << "troop " << troop->ID;
        for (Integer m = 0; m < troop->Members.Count(); ++m) {
            EXPECT_NE(VekMonster->FindID(troop->Members.GetItem(m)->EnemyID), nullptr)
                << "troop " << troop->ID;
        }
    }
}

// Loads the file, saves it and compares the bytes. A field that the reader skips or the writer
// puts down differently shows as a difference, even where the loaded records look right.
TEST_F(TemplateDatabase, IsWrittenAsTheDataModelWritesIt) {
    std::ifstream in(QUESTLOOM_TEMPLATE_DATABASE, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string copy = ::testing::TempDir() + "template-copy.ldb";
    // Every save counts itself; the copy is to be the file as the build wrote it.
    VekSystem->SaveCount -= 1;
    database.SaveToFile(ansiFromUtf8(copy));
    std::ifstream again(copy, std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(again),
                            std::istreambuf_iterator<char>()};
    EXPECT_EQ(saved, written) << "the data model reads back all the file holds";
}

} // namespace
