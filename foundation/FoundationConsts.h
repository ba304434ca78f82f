#pragma once

// Texts of the foundation units (UTF-8; they enter the class library through ansiFromUtf8).

/** The guard's box when DeleteFolderTree is asked to delete the empty path. */
inline constexpr const char* SDeleteTreeGuard =
    "內部錯誤 - 阻止了刪除整個硬碟的嘗試。請報告此錯誤！";
inline constexpr const char* SDeleteTreeGuardCaption = "Questloom";

/** GameTitle of a project settings file that has none. */
inline constexpr const char* SDefaultGameTitle = "未命名";
/** Between the two ends of a numeric range ("5-12"). */
inline constexpr const char* SRangeSeparator = "-";
/** Appended to a material that only Basekit provides. */
inline constexpr const char* SBasekitSuffix = " <Basekit>";

inline constexpr const char* SInvalidPieceSize = "Invalid piece size %d";
