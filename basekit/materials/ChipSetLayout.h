#pragma once

namespace basekit {

/** The fixed layout of a tile set picture (480 x 256 pixels of 16 x 16 cells). */
namespace chipset {

constexpr int width = 480;
constexpr int height = 256;
constexpr int cell = 16;
constexpr int lowerTileCount = 144;
constexpr int upperTileCount = 144;

struct Point {
    int x = 0;
    int y = 0;
};

/** Top-left pixel of the 48 x 64 block of autotile kind 6..17. */
constexpr Point autotileBlock(int kind) {
    constexpr Point bases[12] = {{0, 128}, {48, 128}, {0, 192},  {48, 192},  {96, 0},   {144, 0},
                                 {96, 64}, {144, 64}, {96, 128}, {144, 128}, {96, 192}, {144, 192}};
    return bases[kind - 6];
}

/** Top-left pixel of the first frame of animated tile 0..2 (frames stacked downwards). */
constexpr Point animatedTile(int number) {
    return {48 + 16 * number, 64};
}

/** Top-left pixel of lower tile k (chip 5000 + k). */
constexpr Point lowerTile(int k) {
    return {(24 + (k / 96) * 12 + (k % 6) * 2) * 8, ((k % 96) / 6) * 2 * 8};
}

/** Top-left pixel of upper tile k (chip 10000 + k). */
constexpr Point upperTile(int k) {
    return {(36 + ((k + 48) / 96) * 12 + (k % 6) * 2) * 8, (((k + 48) % 96) / 6) * 2 * 8};
}

} // namespace chipset

} // namespace basekit
