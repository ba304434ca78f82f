#include "data/StreamUtils.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/RtlConsts.h"

Cardinal ReadVarInt(TStream* Stream) {
    // No limit on the number of bytes: the value keeps its low 32 bits.
    Cardinal value = 0;
    Byte b;
    do {
        if (Stream->Read(&b, 1) != 1) {
            throw EReadError(SReadError);
        }
        value = (value << 7) | (b & 0x7F);
    } while ((b & 0x80) != 0);
    return value;
}

void ReadVarString(TStream* Stream, String& S) {
    const Cardinal length = ReadVarInt(Stream);
    requireBytesLeft(Stream, length);
    S = Stream->readBytes(length);
}

int varIntLength(Cardinal Value) {
    int count = 1;
    for (int i = 1; i <= 4; ++i) {
        if ((Value >> (7 * i)) > 0) {
            count = i + 1;
        }
    }
    return count;
}

void WriteVarInt(TStream* Stream, Cardinal Value, Boolean WithCount) {
    Byte bytes[6];
    int n = 0;
    const int count = varIntLength(Value);
    if (WithCount) {
        bytes[n++] = static_cast<Byte>(count);
    }
    for (int group = count - 1; group >= 1; --group) {
        bytes[n++] = static_cast<Byte>(((Value >> (7 * group)) & 0x7F) | 0x80);
    }
    bytes[n++] = static_cast<Byte>(Value & 0x7F);
    Stream->WriteBuffer(bytes, n);
}

void WriteVarString(TStream* Stream, const String& S) {
    WriteVarInt(Stream, static_cast<Cardinal>(S.size()));
    Stream->writeBytes(S);
}

Int64 bytesLeft(TStream* Stream) {
    const Int64 left = Stream->Size() - Stream->Position();
    return left > 0 ? left : 0;
}

void requireBytesLeft(TStream* Stream, Int64 Count) {
    if (Count < 0 || Count > bytesLeft(Stream)) {
        throw EReadError(SReadError);
    }
}
