// Command texts of the screen, animations, sound, movies and the map's look.

#include "data/DataBaseUtils.h"
#include "eventeditor/CommandTextBuilder.h"

#include <cstdlib>

namespace {

/** "(%d,%d,%d,%d), @%d.%ds": four tone or colour values and a time in tenths. */
void addToneAndTime(CommandTextBuilder& B, Integer Tenths) {
    // The four values are taken from P0 to P3, so only commands that store them there can use this
    // helper. Tenths is split by 10: 7 shows "@0.7s".
    B.addFormat("(%d,%d,%d,%d), @%d.%ds",
                {B.P(0), B.P(1), B.P(2), B.P(3), Tenths / 10, Tenths % 10});
}

// P6 is the mode: 0 a single flash, 1 the start of a continuing one, 2 its end. Ending shows no
// colour or time, and only mode 0 can carry the wait mark, even if P5 is set in another mode.
void addFlashScreen(CommandTextBuilder& B) {
    B.add("@> 闪光画面:     "_ansi);
    B.addChoice(B.P(6), {"持续, "_ansi, "开始,  "_ansi, "停止"_ansi});
    if (B.P(6) == 0 || B.P(6) == 1) {
        addToneAndTime(B, B.P(4));
    }
    if (B.P(6) == 0 && B.P(5) != 0) {
        B.addWaitMark();
    }
}

void addShakeScreen(CommandTextBuilder& B) {
    B.add("@> 震动画面:     "_ansi);
    B.addChoice(B.P(4), {"持续, "_ansi, "开始,  "_ansi, "停止"_ansi});
    // Mode 0 shows the two shake values and the time in tenths, while mode 1 drops the time
    // because the shaking goes on until it is stopped. Stopping shows neither.
    if (B.P(4) == 0) {
        B.addFormat("%d, %d, @%d.%ds", {B.P(0), B.P(1), B.P(2) / 10, B.P(2) % 10});
    } else if (B.P(4) == 1) {
        B.addFormat("%d, %d", {B.P(0), B.P(1)});
    }
    if (B.P(4) == 0 && B.P(3) != 0) {
        B.addWaitMark();
    }
}

// P0 is the action. Fixing and releasing the view (0 and 1) need no more text, scrolling (2) adds
// direction and distance, and returning (3) only its label.
void addPanScreen(CommandTextBuilder& B) {
    B.add("@> 滚动地图:   "_ansi);
    switch (B.P(0)) {
    case 0:
        B.add("固定位置"_ansi);
        break;
    case 1:
        B.add("解除固定 "_ansi);
        break;
    case 2:
        B.addDirection(B.P(1));
        B.add(", ");
        B.addNumber(B.P(2));
        break;
    case 3:
        B.add("返回原位        "_ansi);
        break;
    default:
        break;
    }
    // Scrolling and returning both take P3 and the wait flag P4, so these are added once after the
    // switch. They must stay behind it to follow the direction and distance.
    if (B.P(0) >= 2) {
        B.add(", ");
        B.addNumber(B.P(3));
        if (B.P(4) == 1) {
            B.addWaitMark();
        }
    }
}

void addWeatherEffects(CommandTextBuilder& B) {
    B.add("@> 天气效果设置:            "_ansi);
    B.addChoice(B.P(0), {"无  "_ansi, "雨  "_ansi, "雪  "_ansi, "雾 "_ansi, "沙       "_ansi});
    // Kind 0 is no weather, so a strength is added only from 1 up.
    if (B.P(0) >= 1) {
        B.add(", ");
        B.addChoice(B.P(1), {"微弱"_ansi, "中等  "_ansi, "强烈  "_ansi});
    }
}

void addShowBattleAnimation(CommandTextBuilder& B) {
    B.add("@> 显示动画:       "_ansi);
    // The target P1 is shown before the animation P0, the other way round from the battle version
    // of this command.
    B.addEventTarget(B.P(1));
    B.add(", ");
    B.addBracketedName(GetAnimationName, B.P(0));
    if (B.P(2) == 1) {
        B.addWaitMark();
    }
    if (B.P(3) != 0) {
        B.add(", 整個地圖  "_ansi);
    }
}

/** "(OFF)" as it stands, any other file name quoted. */
void addSoundName(CommandTextBuilder& B) {
    if (B.text() == "(OFF)") {
        B.add(B.text());
    } else {
        B.addQuoted(B.text());
    }
}

/** The three decimal values, each after ", ". */
void addThreeValues(CommandTextBuilder& B, Integer First) {
    // First is the parameter where the three values begin: 1 for music, whose P0 is the fade-in
    // time, and 0 for sound effects, which have none.
    for (Integer i = First; i < First + 3; ++i) {
        B.add(", ");
        B.addNumber(B.P(i));
    }
}

void addPlayBGM(CommandTextBuilder& B) {
    B.add("@> 播放 BGM: "_ansi);
    addSoundName(B);
    addThreeValues(B, 1);
    if (B.P(0) != 0) {
        // P0 is in milliseconds and is cut down to tenths: 2550 / 100 = 25, shown as "@2.5s". A
        // time of 0 is left out, but one from 1 to 99 still shows "@0.0s".
        const Integer tenths = B.P(0) / 100;
        B.addFormat(", @%d.%ds", {tenths / 10, tenths % 10});
    }
}

void addPlayMovie(CommandTextBuilder& B) {
    B.add("@> 播放影片:   "_ansi);
    B.addQuoted(B.text());
    B.add(", ");
    // P0 tells whether P1 and P2 are a position or the variables holding it. P3 and P4, added
    // afterwards, are plain numbers in either case.
    B.addPositionOrVariables(B.P(0), B.P(1), B.P(2), false);
    B.add(", ");
    B.addFormat("(%d,%d)", {B.P(3), B.P(4)});
}

/** " (+" or " (-", the speed's absolute value, ")". */
void addPanoramaSpeed(CommandTextBuilder& B, Integer Speed) {
    // The sign is written by hand so that positive speeds and 0 also show one: -3 gives " (-3)"
    // and 0 gives " (+0)". The value is widened before its absolute value is taken, because the
    // lowest Integer has no positive counterpart of its own type.
    B.add(Speed >= 0 ? " (+" : " (-");
    B.addNumber(std::llabs(static_cast<long long>(Speed)));
    B.add(")");
}

// The two directions are independent and can both appear, horizontal first. P0, P2 and P3 belong
// to the horizontal loop, P1, P4 and P5 to the vertical one. A speed is shown only inside its own
// loop, so P2 = 1 has no effect on the text while P0 is 0.
void addChangePanorama(CommandTextBuilder& B) {
    B.add("@> 更改远景:             "_ansi);
    B.addQuoted(B.text());
    if (B.P(0) == 1) {
        B.add(", ");
        B.add("横向循环       "_ansi);
        if (B.P(2) == 1) {
            addPanoramaSpeed(B, B.P(3));
        }
    }
    if (B.P(1) == 1) {
        B.add(", ");
        B.add("纵向循环     "_ansi);
        if (B.P(4) == 1) {
            addPanoramaSpeed(B, B.P(5));
        }
    }
}

} // namespace

// Returns false without touching B for a code of another family, like the other dispatch
// functions. Commands with modes or optional parts have their own helper, and the rest are written
// out in their case.
bool addScreenCommandText(CommandTextBuilder& B, Integer Code) {
    // Declared ahead of the switch because two cases use it and C++ forbids jumping past an
    // initialised variable to a later case label.
    String name;
    switch (Code) {
    case 11010:
        B.add("@> 淡出画面:    "_ansi);
        // The name comes back empty for a type outside the known range, and the line then shows
        // just its label.
        TEventScriptConverter::GetEraseTransitionName(B.P(0), name);
        B.add(name);
        break;
    case 11020:
        B.add("@> 淡入画面:    "_ansi);
        TEventScriptConverter::GetShowTransitionName(B.P(0), name);
        B.add(name);
        break;
    case 11030:
        B.add("@> 著色画面:    "_ansi);
        addToneAndTime(B, B.P(4));
        if (B.P(5) == 1) {
            B.addWaitMark();
        }
        break;
    case 11040:
        addFlashScreen(B);
        break;
    case 11050:
        addShakeScreen(B);
        break;
    case 11060:
        addPanScreen(B);
        break;
    case 11070:
        addWeatherEffects(B);
        break;
    case 11210:
        addShowBattleAnimation(B);
        break;
    case 11510:
        addPlayBGM(B);
        break;
    case 11520:
        B.add("@> 淡出 BGM:    "_ansi);
        // Milliseconds are cut to whole seconds, so 2500 shows 2 and anything below 1000 shows 0.
        B.addFormat("%d 秒     "_ansi, {B.P(0) / 1000});
        break;
    case 11530:
        B.add("@> 保存当前 BGM        "_ansi);
        break;
    case 11540:
        B.add("@> 播放已保存 BGM    "_ansi);
        break;
    case 11550:
        B.add("@> 播放 SE: "_ansi);
        addSoundName(B);
        addThreeValues(B, 0);
        break;
    case 11560:
        addPlayMovie(B);
        break;
    case 11710:
        B.add("@> 更改地图图块:   "_ansi);
        B.addBracketedName(GetChipSetName, B.P(0));
        break;
    case 11720:
        addChangePanorama(B);
        break;
    case 11740:
        B.add("@> 更改遭遇步数:       "_ansi);
        B.addNumber(B.P(0));
        B.add(" 步     "_ansi);
        break;
    case 11750:
        B.add("@> 更改图块:    "_ansi);
        B.addChoice(B.P(0), {"下层图块  "_ansi, "上层图块  "_ansi});
        // Tile numbers are stored from 0 and shown from 1 with at least three digits: P1 = 0 and
        // P2 = 5 give "#001" and "#006". Widening each value first prevents overflow in the
        // addition.
        B.addFormat(" #%.3d 到图块 #%.3d "_ansi,
                    {static_cast<Int64>(B.P(1)) + 1, static_cast<Int64>(B.P(2)) + 1});
        break;
    default:
        return false;
    }
    return true;
}
