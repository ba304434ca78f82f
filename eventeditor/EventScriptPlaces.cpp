// Command texts of places, vehicles, events and their movement.

#include "data/DataBaseUtils.h"
#include "data/LD_MoveRoute.h"
#include "eventeditor/CommandTextBuilder.h"
#include "vcl/core/MemoryStream.h"

namespace {

/** The route summary stops after the step that brings the body to this many bytes. */
constexpr size_t moveRouteSummaryBytes = 120;

/** "[%.4d:%s] (%.3d,%.3d)" of the map MapID and the cell. */
void addMapPlace(CommandTextBuilder& B, Integer MapID, Integer X, Integer Y) {
    // GetMapName gives "?" for a map that is missing or an ID of 0 or less, so the place is still
    // shown: map 0 with cell 5, 12 gives "[0000:?] (005,012)".
    String mapName;
    B.converter().GetMapName(MapID, mapName);
    B.addFormat("[%.4d:%s] (%.3d,%.3d)", {MapID, mapName, X, Y});
}

void addTeleport(CommandTextBuilder& B) {
    B.add("@> 转移玩家:        "_ansi);
    addMapPlace(B, B.P(0), B.P(1), B.P(2));
    B.add(", ");
    // Entry 0 means no facing is given, so the directions count from 1: up, right, down, left.
    B.addChoice(B.P(3), {"无    "_ansi, "上"_ansi, "右   "_ansi, "下  "_ansi, "左  "_ansi});
}

// P1 decides whether P2 to P4 are a map and cell or the numbers of three variables. With P1 = 1
// and the values 3, 4, 5 the text shows "[0003][0004][0005]", and no map name is looked up because
// the map is not known here.
void addTeleportVehicle(CommandTextBuilder& B) {
    B.add("@> 设置交通工具位置:     "_ansi);
    B.addVehicle(B.P(0));
    B.add(", ");
    if (B.P(1) == 0) {
        addMapPlace(B, B.P(2), B.P(3), B.P(4));
    } else if (B.P(1) == 1) {
        B.addFormat("变量 [%.4d][%.4d][%.4d]    "_ansi, {B.P(2), B.P(3), B.P(4)});
    }
}

/** The variable of P3 bracketed and the cell of P1, P2 or its variables by P0. */
void addCellQuery(CommandTextBuilder& B, const String& Label) {
    B.add(Label);
    // The variable that receives the answer is the last parameter but is shown first, before the
    // cell that is queried.
    B.addBracketedName(GetVariableText, B.P(3));
    B.add(",");
    B.add(" ");
    B.addPositionOrVariables(B.P(0), B.P(1), B.P(2), true);
}

// Adding a target (P0 = 0) shows the map and its cell. Removing one (P0 = 1) shows the map alone,
// because P2 and P3 are not used to find the target.
void addChangeTeleportTarget(CommandTextBuilder& B) {
    B.add("@> 设置传送点:              "_ansi);
    if (B.P(0) == 0) {
        B.add("+,   ");
        addMapPlace(B, B.P(1), B.P(2), B.P(3));
    } else if (B.P(0) == 1) {
        B.add("移除,   "_ansi);
        String mapName;
        B.converter().GetMapName(B.P(1), mapName);
        B.addBracketed(Format("%.4d:%s", {B.P(1), mapName}));
    }
}

void addSetEscapeLocation(CommandTextBuilder& B) {
    B.add("@> 设置逃脱位置:        "_ansi);
    String mapName;
    B.converter().GetMapName(B.P(0), mapName);
    // Close to addMapPlace, but without brackets round the map and with a blank after the comma in
    // the cell. Using that helper would change the text.
    B.addFormat("%.4d:%s (%.3d, %.3d) ", {B.P(0), mapName, B.P(1), B.P(2)});
}

/** The steps kept one byte a parameter from P4 on, named until the body is long enough. */
void addMoveRouteSummary(CommandTextBuilder& B) {
    String bytes;
    // Each parameter holds one byte of the stored route, and the mask keeps only its low eight
    // bits, so -1 becomes 255. The string has to be complete before its pointer and size are
    // handed to the stream below.
    for (Integer i = 4; i < B.paramCount(); ++i) {
        bytes += static_cast<char>(B.P(i) & 0xFF);
    }
    TBytesStream stream(bytes.data(), static_cast<Int64>(bytes.size()));
    TVekMoveRouteItem step;
    String stepName;
    // Steps may differ in length, so the loop runs by stream position and not by a count. Bytes
    // that end inside a step raise out of this loop, and GetCommandText turns that into its
    // damaged-line text.
    while (stream.Position() < stream.Size()) {
        step.LoadFromStream(&stream);
        GetMoveCommandName(step.Code, stepName);
        B.add(", ");
        B.add(stepName);
        // The test comes after the step is added, so at least one step is shown and the last may
        // pass the limit: a body of 118 bytes still takes ", " and a 10-byte name, ending at 130.
        // Later steps are not read, so damage there goes unnoticed by the summary.
        if (B.size() >= moveRouteSummaryBytes) {
            break;
        }
    }
}

void addMoveEvent(CommandTextBuilder& B) {
    B.add("@> 设置移动路线:   "_ansi);
    B.addEventTarget(B.P(0));
    // The low bits of P2 (repeat) and P3 (skip) form an index from 0 to 3: P2 = 1 with P3 = 0
    // gives 1, and both set give 1 + 2 = 3. The masks keep the index inside the list for every
    // stored value.
    B.addChoice((B.P(2) & 1) + 2 * (B.P(3) & 1),
                {"", " (重复)  "_ansi, " (跳过)"_ansi, " (重复, 跳过)  "_ansi});
    addMoveRouteSummary(B);
}

void addFlashEvent(CommandTextBuilder& B) {
    B.add("@> 闪光事件:    "_ansi);
    B.addEventTarget(B.P(0));
    B.add(", ");
    // P5 is a time in tenths of a second: 15 gives 15 / 10 = 1 and 15 % 10 = 5, shown as "@1.5s".
    B.addFormat("(%d,%d,%d,%d), @%d.%ds",
                {B.P(1), B.P(2), B.P(3), B.P(4), B.P(5) / 10, B.P(5) % 10});
    if (B.P(6) == 1) {
        B.addWaitMark();
    }
}

} // namespace

// Returns false, with nothing added, for a code that is not about places or movement. Several
// neighbouring codes share a layout and differ only in the label, such as 10910 and 10920.
bool addPlaceCommandText(CommandTextBuilder& B, Integer Code) {
    switch (Code) {
    case 10810:
        addTeleport(B);
        break;
    case 10820:
        B.add("@> 获取玩家位置:        "_ansi);
        // P0 to P2 are the numbers of the variables that receive the position, not the position
        // itself. The next command, 10830, reads the same three back and shows them in the same
        // form.
        B.addFormat("变量 [%.4d][%.4d][%.4d]    "_ansi, {B.P(0), B.P(1), B.P(2)});
        break;
    case 10830:
        B.add("@> 移动到保存位置:            "_ansi);
        B.addFormat("变量 [%.4d][%.4d][%.4d]    "_ansi, {B.P(0), B.P(1), B.P(2)});
        break;
    case 10840:
        B.add("@> 乘降交通工具      "_ansi);
        break;
    case 10850:
        addTeleportVehicle(B);
        break;
    case 10860:
        B.add("@> 设置事件位置:       "_ansi);
        B.addEventTarget(B.P(0));
        B.add(", ");
        B.addPositionOrVariables(B.P(1), B.P(2), B.P(3), true);
        break;
    case 10870:
        B.add("@> 交换事件位置:        "_ansi);
        B.addEventTarget(B.P(0));
        B.add(", ");
        B.addEventTarget(B.P(1));
        break;
    case 10910:
        addCellQuery(B, "@> 获取地形 ID:    "_ansi);
        break;
    case 10920:
        addCellQuery(B, "@> 获取事件 ID:  "_ansi);
        break;
    case 11810:
        addChangeTeleportTarget(B);
        break;
    case 11830:
        addSetEscapeLocation(B);
        break;
    case 11310:
        B.add("@> 显示/隐藏玩家:    "_ansi);
        B.addChoice(B.P(0), {"隐藏玩家      "_ansi, "显示玩家       "_ansi});
        break;
    case 11320:
        addFlashEvent(B);
        break;
    case 11330:
        addMoveEvent(B);
        break;
    case 11340:
        B.add("@> 执行所有移动路线     "_ansi);
        break;
    case 11350:
        B.add("@> 停止所有移动路线 "_ansi);
        break;
    case 11410:
        B.add("@> 等待: "_ansi);
        // Waiting for a key takes precedence, and the time in P0 is then not shown. Otherwise P0
        // counts tenths of a second, so 25 shows "2.5 秒".
        if (B.P(1) != 0) {
            B.add("等待按键输入      "_ansi);
        } else {
            B.addFormat("%d.%d 秒     "_ansi, {B.P(0) / 10, B.P(0) % 10});
        }
        break;
    default:
        return false;
    }
    return true;
}
