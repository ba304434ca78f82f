#pragma once

#include "basekit/art/IndexedImage.h"
#include "basekit/art/Palette.h"

namespace basekit {

enum class HairStyle { Short, Spiky, Long, Ponytail, Bald, Bob };
enum class Headgear { None, WizardHat, Hood, Helmet, Crown, Bandana, Cap, Kerchief };
enum class Outfit { Tunic, Robe, Armor, Dress, Rags, Bones };

/** How a person looks: the same look draws the walking sprite, the battler and the face. */
struct Look {
    Ramp skin = Ramp::Skin;
    int skinLevel = 5;
    Ramp hair = Ramp::Hair;
    int hairLevel = 4;
    HairStyle hairStyle = HairStyle::Short;
    Headgear headgear = Headgear::None;
    Ramp headgearRamp = Ramp::Purple;
    Outfit outfit = Outfit::Tunic;
    Ramp top = Ramp::Blue;
    Ramp bottom = Ramp::Soil;
    /** Belt, trim and cape colour. */
    Ramp accent = Ramp::Gold;
    Ramp eyes = Ramp::Navy;
    bool cape = false;
    bool beard = false;
    /** Smaller and rounder (children). */
    bool small = false;
};

/** One picture of a person: which way they face and what their limbs do. */
struct Pose {
    /** 0 up (back), 1 right, 2 down (front), 3 left. */
    int facing = 2;
    /** Walking step: -1 one foot forward, 0 standing, 1 the other foot forward. */
    int step = 0;
    /** Raises the near arm: 0 down, 1 forward, 2 up. */
    int arm = 0;
    /** Leans the body forward (attacks) in pixels at scale 1. */
    double lean = 0;
    /** Bends the knees: the body drops this many pixels at scale 1. */
    double crouch = 0;
    /** Eyes closed (hurt, asleep). */
    bool eyesClosed = false;
};

/**
 * Draws a person in the 24 x 32 box at (X, Y) enlarged by Scale (1 for walking sprites, 2 for
 * battlers), feet at the bottom, outlined.
 */
void drawHumanoid(IndexedImage& image, int x, int y, int scale, const Look& look, const Pose& pose);

/** Where the near hand of a person facing right (1) or left (3) is, in the 24 x 32 box. */
struct HandPoint {
    int x = 0;
    int y = 0;
};
HandPoint nearHand(const Look& look, const Pose& pose);

/** The 72 x 128 block of one character of a character set: 3 steps by 4 facings. */
void drawCharacterBlock(IndexedImage& image, int x, int y, const Look& look);

/** A 48 x 48 portrait of the person; Mood 0 calm, 1 smiling, 2 cross, 3 sad. */
void drawFace(IndexedImage& image, int x, int y, const Look& look, int mood);

} // namespace basekit
