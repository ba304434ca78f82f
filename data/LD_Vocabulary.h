#pragma once

#include "data/Catalog.h"

#include <array>

/** The texts of one shop kind; the vocabulary describes them under its own chunk ids. */
class TVekVocabularyShop {
public:
    String FirstGreeting;
    String LaterGreeting;
    String Buy;
    String Sell;
    String Leave;
    String ChooseBuyItem;
    String ChooseBuyCount;
    String Bought;
    String ChooseSellItem;
    String ChooseSellCount;
    String Sold;
};

/** The texts of one inn kind; the question comes in three pieces around the price. */
class TVekVocabularyInn {
public:
    String StayQuestion1;
    String StayQuestion2;
    String StayQuestion3;
    String Stay;
    String Cancel;
};

/**
 * Every fixed text the game shows: chunk 21 of the database. Every text is written, also
 * when empty.
 */
class TVekVocabulary : public TCatalogBaseItem {
public:
    TVekVocabulary();

    String FirstStrike;
    String EscapeFailed;
    String Victory;
    String Defeat;
    String ExpGained;
    String GoldGainedBefore;
    String GoldGainedAfter;
    String ItemGained;
    /** Not shown by the editor; carried through load and save unchanged. */
    std::array<String, 25> OtherBattleText;
    String LevelUp;
    String SkillLearned;
    String BattleStart;
    String Miss;
    String Possessed;
    String Equipped;
    String CurrencyUnit;
    String CmdFight;
    String CmdAutoBattle;
    String CmdEscape;
    /** Not shown by the editor; carried unchanged. */
    std::array<String, 2> OtherCommandText;
    String CmdItem;
    String CmdSkill;
    String CmdEquipment;
    String CmdSave;
    String CmdQuit;
    String NewGame;
    String ContinueGame;
    String Shutdown;
    String CmdStatus;
    String CmdRow;
    String CmdOrder;
    String WaitOn;
    String WaitOff;
    String Level;
    String HP;
    String MP;
    String NormalStatus;
    String ExpShort;
    String LevelShort;
    String HPShort;
    String MPShort;
    String MPCost;
    String Attack;
    String Defense;
    String Spirit;
    String Agility;
    String Weapon;
    String Shield;
    String Armor;
    String Helmet;
    String Accessory;
    String SaveSelect;
    String LoadSelect;
    String FileLabel;
    String QuitConfirm;
    String YesText;
    String NoText;

    /** Shop texts A, B and C for 0, 1 and 2; nil for any other value. */
    TVekVocabularyShop* GetShop(Integer Set);
    const TVekVocabularyShop* GetShop(Integer Set) const;
    /** Inn texts A and B for 0 and 1; nil for any other value. */
    TVekVocabularyInn* GetInn(Integer Set);
    const TVekVocabularyInn* GetInn(Integer Set) const;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    void Clear() override;

private:
    std::array<TVekVocabularyShop, 3> shops_;
    std::array<TVekVocabularyInn, 2> inns_;
};

/** The vocabulary of the open project; the database object creates and owns it. */
extern TVekVocabulary* VekVocabulary;
