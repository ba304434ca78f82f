#pragma once

#include "vcl/core/Object.h"

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

/**
 * The class library's stream: Read and Write move what they can and answer the byte
 * count; ReadBuffer and WriteBuffer move all or raise EReadError "Stream read error" /
 * EWriteError "Stream write error". Position and Size are byte offsets.
 */
class TStream : public TObject {
    VCL_CLASS(TStream, TObject)
public:
    ~TStream() override;

    virtual Int64 Read(void* Buffer, Int64 Count) = 0;
    virtual Int64 Write(const void* Buffer, Int64 Count) = 0;
    /** The new position; -1 when the stream cannot seek there. */
    virtual Int64 Seek(Int64 Offset, TSeekOrigin Origin) = 0;

    Int64 Position() { return Seek(0, soCurrent); }
    void SetPosition(Int64 Value) { Seek(Value, soBeginning); }
    virtual Int64 Size();
    virtual void SetSize(Int64 NewSize);

    void ReadBuffer(void* Buffer, Int64 Count);
    void WriteBuffer(const void* Buffer, Int64 Count);
    /**
     * Copies Count bytes from Source's position; Count 0 copies the whole of Source from
     * its start. Raises EReadError when Source has fewer bytes. Answers the count.
     */
    Int64 CopyFrom(TStream* Source, Int64 Count);

    // Little-endian values; reading past the end raises EReadError.
    uint8_t readU8();
    uint16_t readU16();
    uint32_t readU32();
    uint64_t readU64();
    int16_t readI16() { return static_cast<int16_t>(readU16()); }
    int32_t readI32() { return static_cast<int32_t>(readU32()); }
    int64_t readI64() { return static_cast<int64_t>(readU64()); }
    void writeU8(uint8_t value);
    void writeU16(uint16_t value);
    void writeU32(uint32_t value);
    void writeU64(uint64_t value);
    void writeI16(int16_t value) { writeU16(static_cast<uint16_t>(value)); }
    void writeI32(int32_t value) { writeU32(static_cast<uint32_t>(value)); }
    void writeI64(int64_t value) { writeU64(static_cast<uint64_t>(value)); }
    /** Count bytes as a String; EReadError when fewer are left. */
    String readBytes(Int64 Count);
    void writeBytes(const String& Bytes) {
        WriteBuffer(Bytes.data(), static_cast<Int64>(Bytes.size()));
    }
};
