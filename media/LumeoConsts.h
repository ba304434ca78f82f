#pragma once

// Message texts of the picture units (UTF-8; raised through ansiFromUtf8).

inline constexpr const char* SInvalidPng = "无效的 PNG 图片";
inline constexpr const char* SUnsupportedPng = "不支援的 PNG 图片！确保您使用的是 8 位元(256 色)。";
inline constexpr const char* SInvalidXyz = "无效的 XYZ 图片";
inline constexpr const char* SZlibError = "Zlib 错误";
inline constexpr const char* SBitmapEmpty = "位图为空。";
inline constexpr const char* SInvalidImageFormat = "无效的图片格式";
inline constexpr const char* SSystemOutOfResources = "系统资源不足。";
