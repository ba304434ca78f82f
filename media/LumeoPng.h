#pragma once

#include "vcl/graphics/Bitmap.h"

class TStream;

/**
 * A bitmap read from and written to PNG files: 8-bit indexed (pf8bit with 256 palette entries)
 * or 8-bit truecolour (pf24bit), without interlacing. Registered with TPicture under "png" by
 * initializeLumeoPng().
 */
class TLumeoPng : public TBitmap {
    VCL_CLASS(TLumeoPng, TBitmap)
public:
    TLumeoPng() = default;

    /** ReadPngStream on this bitmap. */
    void LoadFromStream(TStream* Stream) override;
    /** WritePngStream of this bitmap. */
    void SaveToStream(TStream* Stream) override;
};

/**
 * Reads a PNG from the stream's position into the bitmap, which becomes pf8bit (indexed) or
 * pf24bit (truecolour); the bitmap is unchanged when reading fails. Errors: EInvalidGraphic
 * "无效的 PNG 图片" for malformed data (also a second IHDR, image data before IHDR, a palette
 * whose length is no multiple of 3, a zero size, a size the rest of the stream cannot hold,
 * and image data that ends before the last row), EInvalidGraphic
 * "不支援的 PNG 图片！确保您使用的是 8 位元(256 色)。" for anything but 8-bit indexed or
 * truecolour without interlacing, EReadError when the stream ends early. CRCs are not checked
 * and chunks other than IHDR, PLTE, IDAT and IEND are skipped.
 */
void ReadPngStream(TBitmap* Bitmap, TStream* Stream);

/**
 * Writes the bitmap as a PNG: indexed with a 256-entry palette for pf1bit, pf4bit and pf8bit,
 * truecolour for any other format; rows unfiltered, image data in IDAT chunks of 65536 bytes
 * and a shorter last one. The bitmap is not changed. EInvalidGraphic "位图为空。" for an empty
 * bitmap, which no PNG can hold.
 */
void WritePngStream(TBitmap* Bitmap, TStream* Stream);

/** ReadPngStream on the file; EFOpenError when it cannot be opened. */
void readPngFile(TBitmap* Bitmap, const String& FileName);
/** WritePngStream into the file, which is replaced atomically; EFCreateError on failure. */
void writePngFile(TBitmap* Bitmap, const String& FileName);

/**
 * Registers TLumeoPng with TPicture under "png" ("Portable Network Graphics"). Programs call it
 * once at start-up, before pictures are loaded by extension; finalizeLumeoPng() at the end.
 */
void initializeLumeoPng();
void finalizeLumeoPng();
