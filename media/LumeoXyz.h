#pragma once

#include "vcl/graphics/Bitmap.h"

class TStream;

/**
 * A bitmap read from and written to "XYZ1" files: "XYZ1", the width and height as 16-bit
 * little-endian values, and one zlib stream holding the 256-entry RGB palette and the rows of
 * palette indexes, top row first. Registered with TPicture under "xyz" by initializeLumeoXyz().
 */
class TLumeoXyz : public TBitmap {
    VCL_CLASS(TLumeoXyz, TBitmap)
public:
    TLumeoXyz() = default;

    /** ReadXyzStream on this bitmap. */
    void LoadFromStream(TStream* Stream) override;
    /** WriteXyzStream of this bitmap. */
    void SaveToStream(TStream* Stream) override;
};

/**
 * Reads an "XYZ1" picture from the stream's position to its end into the bitmap, which becomes
 * pf8bit with 256 palette entries; unchanged when reading fails. Errors: EInvalidGraphic
 * "无效的 XYZ 图片" for another signature, a size the data cannot hold, or compressed data
 * that ends before the last pixel; the general Exception "Zlib 错误" when zlib fails (damaged
 * or cut data, or more data than the size states); EReadError when the header is cut.
 */
void ReadXyzStream(TBitmap* Bitmap, TStream* Stream);

/**
 * Writes the bitmap, converted to pf8bit, as "XYZ1"; the bitmap is not changed.
 * EInvalidGraphic "无效的 XYZ 图片" when a side exceeds the format's 65535 pixels.
 */
void WriteXyzStream(TBitmap* Bitmap, TStream* Stream);

/** ReadXyzStream on the file; EFOpenError when it cannot be opened. */
void readXyzFile(TBitmap* Bitmap, const String& FileName);
/** WriteXyzStream into the file, which is replaced atomically; EFCreateError on failure. */
void writeXyzFile(TBitmap* Bitmap, const String& FileName);

/**
 * Registers TLumeoXyz with TPicture under "xyz" ("Original Graphics Format"). Programs call it
 * once at start-up, before pictures are loaded by extension; finalizeLumeoXyz() at the end.
 */
void initializeLumeoXyz();
void finalizeLumeoXyz();
