#pragma once

// The editor shell's message texts, as its string table reads (UTF-8; converted to the ANSI
// code page where they are shown).

/** The program's title: the application's title and the caption of every message box. */
inline constexpr const char* SProductTitle = "Questloom";

// Start-up refusals.
inline constexpr const char* SDisplayTooPoor = "解析度小于 800x600。以高彩或更高的颜色开始。";
inline constexpr const char* SBasekitMissing = "Questloom Basekit 尚未安装。";
inline constexpr const char* SArchiverMissing = "找不到 Unlha32.dll。";

// The main window.
inline constexpr const char* SMemoryExhausted = "记忆体不足";
/** Said after SMemoryExhausted when edited maps are kept in the work folder. */
inline constexpr const char* SUnsavedMapsKept = "未保存的地图资料保留在：%s";
inline constexpr const char* SAskSaveMaps = "您确定要保存吗？";
inline constexpr const char* SAskRevertMaps = "您将失去所有未保存的更改\r你确定吗？";
/** A map save that failed while the editor or the project was about to close. */
inline constexpr const char* SMapSaveFailed = "地图资料无法保存，编辑器将保持开启。\r%s";

// Status panel 1: the map editor's edit mode.
inline constexpr const char* SModeLowerLayer = "下层元件";
inline constexpr const char* SModeUpperLayer = "上层元件";
inline constexpr const char* SModeEvents = "事件编辑";
/** Status panel 2: the cursor cell after the map's title. */
inline constexpr const char* SCursorCell = "(%.3d, %.3d)";

// Projects.
inline constexpr const char* SProjectCreateFailed = "项目创建失败。";
inline constexpr const char* SDefaultProjectTitle = "未命名";
inline constexpr const char* SInvalidFolderName = "文件夹包含无效字符。";
inline constexpr const char* SCannotCreateProjectFolder = "无法创建项目文件夹。";
inline constexpr const char* SAskDeleteProject =
    "项目 '%s' 将被删除。\r删除的项目将无法再次浏览。\r你确定吗？";
inline constexpr const char* SCannotRenameProject = "项目文件夹名称无法更改。";
inline constexpr const char* SCannotSetPath = "无法设置指定的路径。";
inline constexpr const char* SDriveNotReady = "装置尚未准备好。";
inline constexpr const char* SAskCreateFolder = "该文件夹不存在。 您要创建它吗？";
inline constexpr const char* SCannotCreateFolder = "无法创建文件夹。";
