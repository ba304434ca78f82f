#pragma once

#include "data/Catalog.h"

#include <array>

/** One music setting, as the system record, map files and event commands keep it. */
class TVekMusic : public TCatalogBaseItem {
public:
    TVekMusic();

    /** The music file; "(OFF)" for no music. Written also when empty. */
    String Name;
    Integer FadeIn = 0;   // fade-in time
    Integer Volume = 100; // per cent
    Integer Tempo = 100;  // per cent
    Integer Balance = 50; // 0 left, 50 centre, 100 right

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
    /** Copies the fields of another music setting; any other source changes nothing. */
    void Assign(TCatalogBaseItem* Source) override;
};

/** One sound-effect setting: a music setting without a fade-in (its chunk 2 is unused). */
class TVekSound : public TCatalogBaseItem {
public:
    TVekSound();

    /** The sound file; "(OFF)" for none. Written also when empty. */
    String Name;
    Integer Volume = 100;
    Integer Tempo = 100;
    Integer Balance = 50;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
    /** Copies the fields of another sound setting; any other source changes nothing. */
    void Assign(TCatalogBaseItem* Source) override;
};

/** The number of equipment slots: weapon, shield, armour, helmet, accessory. */
constexpr Integer equipmentSlots = 5;

/** One member of the battle-test party. */
class TVekTestPlayerItem : public TCatalogItem {
public:
    explicit TVekTestPlayerItem(Integer AID);

    Integer HeroID = 1;
    Integer Level = 1;
    /** Item IDs of the five slots (0 = none); chunk 11 + k carries slot k as an integer. */
    std::array<Word, equipmentSlots> Equipment{};

    /** The item ID of slot 0..4; 0 outside. */
    Integer GetEquipment(Integer Slot) const;
    /** Stores the item ID's low 16 bits; ignored outside slot 0..4. */
    void SetEquipment(Integer Slot, Integer ItemID);

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    void Clear() override;
    void LoadFromBytes(TByteReader& Reader) override;

private:
    // The slots travel as integers: the chunks are read into and written from these.
    std::array<Integer, equipmentSlots> equipmentChunks_{};
};

/** The battle-test party. */
class TVekTestPlayer : public TCatalog {
public:
    TVekTestPlayer() : TCatalog(catalogItemClass<TVekTestPlayerItem>()) {}

    /** The member at the list index; nil when missing. */
    TVekTestPlayerItem* GetItem(Integer Index) const;
};

/** The game-wide settings: chunk 22 of the database. */
class TVekSystem : public TCatalogBaseItem {
public:
    TVekSystem();

    /** 2003 in every database this editor writes; below that a project of the older format. */
    Integer FormatVersion = 2000;
    String SmallShipGraphic;
    String BigShipGraphic;
    String AirshipGraphic;
    Integer SmallShipIndex = 0;
    Integer BigShipIndex = 0;
    Integer AirshipIndex = 0;
    String TitlePicture;
    String GameOverPicture;
    String SystemGraphic;
    String BattleSystemGraphic;
    /** The initial party: PartyCount unsigned 16-bit hero IDs, little-endian. */
    Integer PartyCount = 1;
    THeapBlock Party;
    /** Main-menu commands: 1 item, 2 skill, 3 equipment, 4 save, 5 status, 6 row, 7 order,
     * 8 wait; MenuCommandCount unsigned 16-bit values, little-endian. */
    Integer MenuCommandCount = 1;
    THeapBlock MenuCommands;
    TVekMusic TitleMusic;
    TVekMusic BattleMusic;
    TVekMusic BattleEndMusic;
    TVekMusic InnMusic;
    TVekMusic SmallShipMusic;
    TVekMusic BigShipMusic;
    TVekMusic AirshipMusic;
    TVekMusic GameOverMusic;
    TVekSound CursorSound;
    TVekSound DecisionSound;
    TVekSound CancelSound;
    TVekSound BuzzerSound;
    TVekSound BattleStartSound;
    TVekSound EscapeSound;
    TVekSound EnemyAttackSound;
    TVekSound EnemyDamageSound;
    TVekSound AllyDamageSound;
    TVekSound EvasionSound;
    TVekSound EnemyDefeatedSound;
    TVekSound ItemSound;
    /** Screen transitions, numbered as the system page lists them. */
    Byte TeleportErase = 0;
    Byte TeleportShow = 0;
    Byte BattleStartErase = 0;
    Byte BattleStartShow = 0;
    Byte BattleEndErase = 0;
    Byte BattleEndShow = 0;
    Integer WallpaperMode = 0; // 0 stretched, 1 tiled
    Integer FontIndex = 0;
    Integer AnimationPreviewEnemy = 1; // editor setting
    Byte AnimationGrid = 1;            // editor setting
    String TroopBackdrop;              // editor setting
    TVekTestPlayer TestParty;
    /** Goes up by one on every save of the record. */
    Integer SaveCount = 0;
    Integer BattleTestTerrain = 1;
    Integer BattleTestFormation = 0;  // 0 by terrain, 1 and 2 the fixed formations
    Integer BattleTestForm = 0;       // 0..4
    Integer ItemUsersByClass = 0;     // the item page's may-use flags: 0 heroes, 1 classes
    Integer TroopBackdropTerrain = 0; // editor setting; 0 = TroopBackdrop chosen directly
    Integer ShowFrame = 0;
    String FramePicture;
    Byte AutoReverse = 0;
    Byte ShowTitle = 1;

    /** PartyCount := N (0 when negative); Party cut or grown, new entries 0. */
    void SetPartyCount(Integer N);
    /** The hero ID at the 0-based Index; 0 outside the party. */
    Integer GetPartyMember(Integer Index) const;
    /** Stores the hero ID; 0 cuts the party to Index entries; ignored outside the party. */
    void SetPartyMember(Integer Index, Integer HeroID);
    void SetMenuCommandCount(Integer N);
    Integer GetMenuCommand(Integer Index) const;
    void SetMenuCommand(Integer Index, Integer Command);

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    void Clear() override;
    /** Counts the save (SaveCount + 1), then writes the record. */
    void SaveToStream(TStream* Stream) override;
};

/** The system record of the open project; the database object creates and owns it. */
extern TVekSystem* VekSystem;
