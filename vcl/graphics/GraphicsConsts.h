/*
 * Holds the error texts of the graphics code as inline constants, so every file that includes them
 * shares one definition.
 */
#pragma once

// The class library's graphics message texts (UTF-8; raised through ansiFromUtf8).

inline constexpr const char* SInvalidBitmap = "Bitmap image is not valid";
inline constexpr const char* SInvalidIcon = "Icon image is not valid";
inline constexpr const char* SInvalidPixelFormat = "Invalid pixel format";
// The dot is already in the text, so the argument is the bare extension: bmp gives (.bmp).
inline constexpr const char* SUnknownExtension = "Unknown picture file extension (.%s)";
// Says that the scan line index is out of range.
inline constexpr const char* SScanLine = "扫描线索引已超出有效范围。";
inline constexpr const char* SNoCanvasHandle = "Canvas does not allow drawing";
inline constexpr const char* SInvalidImageSize = "Invalid image size";
inline constexpr const char* SImageIndexError = "Invalid ImageList Index";
inline constexpr const char* SPictureResNotFound = "Resource %s not found";
inline constexpr const char* SNotGraphicClass = "%s is not a graphic class";
inline constexpr const char* SChangeIconSize = "Cannot change the size of an icon";
