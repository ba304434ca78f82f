/*
 * Builds the hex fixtures and event scripts that the record cases compare. Chunks are put together
 * from integers encoded here and can be slipped into a finished record. Hex input passes through
 * hexBytes and toHex, so its spacing does not affect the result.
 */
#include "TableRecordCases.h"

std::string varIntHex(unsigned value) {
    // The lowest group goes in first, without the top bit, and higher ones are put in front of it:
    // 300 gives 2C, then 82 2C.
    std::vector<unsigned> groups{value & 0x7F};
    for (value >>= 7; value != 0; value >>= 7) {
        groups.insert(groups.begin(), (value & 0x7F) | 0x80);
    }
    std::string bytes;
    for (unsigned group : groups) {
        bytes.push_back(static_cast<char>(group));
    }
    return toHex(bytes);
}

std::string chunkHex(unsigned id, std::string_view payloadHex) {
    const std::string payload = hexBytes(payloadHex);
    // The size counts bytes, not hex digits: 41 42 43 gives 03.
    std::string hex = varIntHex(id) + " " + varIntHex(static_cast<unsigned>(payload.size()));
    if (!payload.empty()) {
        hex += " " + toHex(payload);
    }
    return hex;
}

std::string normalHex(std::string_view hex) {
    return toHex(hexBytes(hex));
}

std::string withChunkBeforeEnd(std::string_view recordHex, std::string_view chunk) {
    std::string hex = normalHex(recordHex);
    // Needs a record that ends in 00. Only the two digits go; the space before them stays and
    // separates the new chunk.
    hex.resize(hex.size() - 2); // the end marker 00
    return hex + normalHex(chunk) + " 00";
}

std::vector<std::tuple<Integer, Integer, String, std::vector<Integer>>>
scriptFields(const TVekEventScriptList& Script) {
    std::vector<std::tuple<Integer, Integer, String, std::vector<Integer>>> lines;
    for (Integer i = 0; i < Script.Count(); ++i) {
        const TVekEventScriptLine* line = Script.GetLine(i);
        std::vector<Integer> params;
        for (Integer k = 0; k < line->ParamCount(); ++k) {
            params.push_back(line->GetParam(k));
        }
        lines.emplace_back(line->Code, line->Indent, line->Text, params);
    }
    return lines;
}

void setScript(TVekEventScriptList& Script, Integer Code, const String& Text,
               const std::vector<Integer>& Params) {
    Script.Clear();
    auto line = std::make_unique<TVekEventScriptLine>();
    line->Code = Code;
    line->Text = Text;
    // Makes room for the parameters before they are set by index.
    line->SetParamCount(static_cast<Integer>(Params.size()));
    for (size_t k = 0; k < Params.size(); ++k) {
        line->SetParam(static_cast<Integer>(k), Params[k]);
    }
    Script.Add(std::move(line));
    Script.Add(std::make_unique<TVekEventScriptLine>());
}
