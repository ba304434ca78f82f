/*
 * Compares decodeCompressedWave with the sox tool and checks which format chunks it refuses. A
 * test lets sox write a compressed WAVE file into a scratch folder, splits it with chunks and
 * passes the "fmt " and "data" bodies to the decoder. For the comparison sox also decodes its own
 * file to 16-bit samples, which serve as the reference. The refusal test starts from a valid
 * format chunk and damages one field at a time.
 */
#include "platform/audio/CompressedWave.h"

#include "ScratchFolder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace platform::audio;
using testing_support::readFileBytes;
using testing_support::runTool;
using testing_support::ScratchFolder;
using Bytes = std::vector<std::uint8_t>;

// Reads a little-endian 32-bit value; the caller must make sure that four bytes exist at that
// offset. The top byte is widened to unsigned first, because shifting it as an int could run into
// the sign bit.
std::uint32_t le32(const Bytes& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The bodies of a WAVE file's chunks by id.
std::map<std::string, Bytes> chunks(const Bytes& file) {
    std::map<std::string, Bytes> found;
    // The first chunk follows the 12 bytes of RIFF id, size and WAVE id.
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const std::string id(file.begin() + static_cast<std::ptrdiff_t>(at),
                             file.begin() + static_cast<std::ptrdiff_t>(at + 4));
        // A length beyond the end of the file is cut to the bytes that remain, which keeps the
        // iterators below in range.
        const std::size_t length = std::min<std::size_t>(le32(file, at + 4), file.size() - at - 8);
        // When an id occurs twice, the later chunk replaces the earlier one.
        found[id] = Bytes(file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                          file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        // Chunks are padded to an even length: a body of 5 bytes moves the offset by 8 + 5 + 1 =
        // 14.
        at += 8 + length + length % 2;
    }
    return found;
}

// Joins little-endian byte pairs into signed samples, so 0x00 0x80 becomes -32768. An odd last
// byte is dropped by the division.
std::vector<std::int16_t> samples(const Bytes& bytes) {
    std::vector<std::int16_t> out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    return out;
}

TEST(CompressedWave, DecodesWhatSoxEncodedAsSoxDecodesIt) {
    struct Case {
        const char* name;
        std::vector<std::string> encoding;
        int channels;
        int rate;
        std::uint16_t tag;
    };
    const Case cases[] = {
        {"MS ADPCM mono", {"-e", "ms-adpcm"}, 1, 22050, WaveFormatMsAdpcm},
        {"MS ADPCM stereo", {"-e", "ms-adpcm"}, 2, 44100, WaveFormatMsAdpcm},
        {"IMA ADPCM mono", {"-e", "ima-adpcm"}, 1, 11025, WaveFormatImaAdpcm},
        {"IMA ADPCM stereo", {"-e", "ima-adpcm"}, 2, 22050, WaveFormatImaAdpcm},
        {"mu-law", {"-e", "mu-law"}, 1, 8000, WaveFormatMuLaw},
        {"A-law stereo", {"-e", "a-law"}, 2, 8000, WaveFormatALaw},
        {"GSM 6.10", {"-e", "gsm-full-rate"}, 1, 8000, WaveFormatGsm610},
    };
    ScratchFolder folder;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The two file names are reused from row to row, so sox overwrites the previous row's
        // files.
        const auto encoded = folder.file("encoded.wav");
        const auto decoded = folder.file("decoded.wav");
        std::vector<std::string> encode = {
            "sox", "-n", "-r", std::to_string(row.rate), "-c", std::to_string(row.channels)};
        encode.insert(encode.end(), row.encoding.begin(), row.encoding.end());
        encode.insert(encode.end(),
                      {encoded, "synth", "0.25", "sine", "440", "sine", "660", "vol", "0.8"});
        runTool(encode);
        runTool({"sox", encoded, "-e", "signed-integer", "-b", "16", decoded});

        auto parts = chunks(readFileBytes(encoded));
        // Makes sure that sox really wrote the codec named in the row; the tag is the first two
        // bytes of the format chunk, low byte first.
        ASSERT_EQ(parts["fmt "][0] | parts["fmt "][1] << 8, row.tag);
        const DecodedPcm pcm = decodeCompressedWave(parts["fmt "], parts["data"]);
        EXPECT_EQ(pcm.format, (PcmFormat{row.channels, row.rate, 16}));

        const auto ours = samples(pcm.bytes);
        const auto reference = samples(chunks(readFileBytes(decoded))["data"]);
        // Both decoders follow the standard; lengths may differ only by the padding of
        // the last block.
        ASSERT_GE(ours.size() + 2048, reference.size());
        // Adding the tolerance to one side avoids a subtraction, which would wrap around for
        // unsigned sizes.
        ASSERT_GE(reference.size() + 2048, ours.size());
        const std::size_t common = std::min(ours.size(), reference.size());
        // Demands more than 0.2 of the 0.25 seconds, for example over 1600 samples at 8000 Hz
        // mono. Without it an empty result would pass the loop below.
        ASSERT_GT(common, static_cast<std::size_t>(row.rate * row.channels / 5));
        int worst = 0;
        for (std::size_t i = 0; i < common; ++i) {
            // The samples are promoted to int before the subtraction, so even 32767 - (-32768)
            // does not overflow.
            worst = std::max(worst, std::abs(ours[i] - reference[i]));
        }
        EXPECT_LE(worst, 2);
    }
}

TEST(CompressedWave, RefusesWhatItCannotDecode) {
    ScratchFolder folder;
    runTool({"sox", "-n", "-r", "8000", "-c", "1", "-e", "ms-adpcm", folder.file("a.wav"), "synth",
             "0.1", "sine", "300"});
    auto parts = chunks(readFileBytes(folder.file("a.wav")));
    // References into a std::map stay valid when the next lookup inserts an entry.
    const Bytes& format = parts["fmt "];
    const Bytes& data = parts["data"];

    Bytes pcm = format;
    // Byte 0 is the low byte of the format tag, byte 2 the low byte of the channel count, and
    // bytes 12 and 13 hold the block align.
    pcm[0] = 1;
    Bytes floatingPoint = format;
    floatingPoint[0] = 3;
    Bytes mp3 = format;
    mp3[0] = 85;
    Bytes noChannels = format;
    noChannels[2] = 0;
    Bytes fourChannels = format;
    fourChannels[2] = 4;
    Bytes noBlockAlign = format;
    noBlockAlign[12] = 0;
    noBlockAlign[13] = 0;
    // Ten bytes end before the block align field, so the decoder must check the length before
    // reading it.
    const Bytes shortFormat(format.begin(), format.begin() + 10);

    const std::pair<const char*, const Bytes*> rows[] = {
        {"PCM", &pcm},
        {"floating point", &floatingPoint},
        {"MP3 in WAVE", &mp3},
        {"no channels", &noChannels},
        {"four channels", &fourChannels},
        {"no block align", &noBlockAlign},
        {"short format chunk", &shortFormat},
    };
    for (const auto& [name, body] : rows) {
        SCOPED_TRACE(name);
        EXPECT_THROW(decodeCompressedWave(*body, data), CompressedWaveError);
    }
    // Data cut in the middle of a block still decodes what is there.
    const Bytes half(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(data.size() / 2));
    EXPECT_NO_THROW(decodeCompressedWave(format, half));
}

} // namespace
