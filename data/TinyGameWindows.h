#pragma once

#include "vcl/core/Object.h"

#include <memory>

class TLumeoBoard;
class TLumeoSheet;

/**
 * The system graphics of the project as a game window is built from them: the system
 * graphic (160 x 80: window background at (0, 0), window frame at (32, 0), each a 32 x 32
 * block) and the battle system graphic (80 x 96).
 */
class TVekTinySystemGraphic : public TObject {
    VCL_CLASS(TVekTinySystemGraphic, TObject)
public:
    TVekTinySystemGraphic();
    ~TVekTinySystemGraphic() override;

    /** Sized 160 x 80 from the start. */
    std::unique_ptr<TLumeoSheet> SystemSheet;
    /** Sized 80 x 96 from the start. */
    std::unique_ptr<TLumeoSheet> System2Sheet;

    /**
     * The picture SystemName of the material folder "System" and System2Name of "System2",
     * each into its sheet (a larger picture is cut, a smaller one fills the top-left corner);
     * their loading errors are raised, the system graphic's first.
     */
    void LoadSystemGraphics(const String& SystemName, const String& System2Name);
    /** True once the system graphic was loaded (an empty name loads a blank one). */
    bool SystemLoaded() const { return systemLoaded_; }

    /**
     * Writes the window background's palette indexes into Sheet at (X, Y), Width x Height:
     * the 32 x 32 block stretched (nearest neighbour) when the system record's background mode
     * is 0, else tiled. Index 0 is written too.
     */
    void DrawWindowBackground(TLumeoSheet* Sheet, Integer X, Integer Y, Integer Width,
                              Integer Height);
    /**
     * Writes the window frame into Sheet at (X, Y), Width x Height, from 8 x 8 pieces of the
     * frame block: the edges with alternating pieces, then the four corners over them. Index 0
     * of the pieces is left out. Nothing for a side below 8.
     */
    void DrawWindowFrame(TLumeoSheet* Sheet, Integer X, Integer Y, Integer Width, Integer Height);

private:
    bool systemLoaded_ = false;
};

/** The system graphics with the face placeholder of the battle layout kind 2. */
class TVekgTinySystem : public TObject {
    VCL_CLASS(TVekgTinySystem, TObject)
public:
    /** Loads the project's system graphics (Reload). */
    TVekgTinySystem();
    ~TVekgTinySystem() override;

    std::unique_ptr<TVekTinySystemGraphic> Graphic;
    /** 48 x 48, transparent: a head-and-shoulders silhouette on a light ground. */
    std::unique_ptr<TLumeoSheet> FaceSheet;

    /**
     * The system record's system graphic and battle system graphic, then the face
     * placeholder. A system graphic that cannot be loaded is no error here: the windows then
     * show nothing, and the page that shows them still opens.
     */
    void Reload();
};

/**
 * One game window laid over a 320 x 240 preview of a battle, as the game builds it from the
 * system graphic, or the face placeholder (battle layout kind 2).
 */
class TVekTinyWindow : public TObject {
    VCL_CLASS(TVekTinyWindow, TObject)
public:
    /** The sheets and the system graphics (loaded now). */
    TVekTinyWindow();
    ~TVekTinyWindow() override;

    std::unique_ptr<TLumeoSheet> FrameSheet;
    Integer Left = 0;
    Integer Top = 0;
    Integer Width = 0;
    Integer Height = 0;
    std::unique_ptr<TLumeoSheet> BackgroundSheet;
    std::unique_ptr<TVekgTinySystem> System;
    /** How far down the window the face placeholder stands. */
    Integer FaceOffset = 0;
    /** The battle layout kind: 0, 1 or 2. */
    Integer Kind = 0;
    /** The small-window setting. */
    Boolean Compact = false;
    /** The translucent-window setting. */
    Boolean Translucent = false;

    /**
     * Places the window along the bottom of the preview (320 x 80 at y 160, or 320 x 68 at y
     * 172 when compact), draws its frame and background from the system graphic and makes the
     * background translucent (opacity 160) when Translucent is set and Kind is not 0.
     */
    virtual void Setup(Integer AKind, Boolean ACompact, Boolean ATranslucent);
    /** Setup with the kind and translucency it has. */
    void SetCompact(Boolean ACompact);
    /** Frees the pixels of the frame and the background. */
    virtual void Clear();
    /** True once Setup has drawn the window. */
    bool IsReady() const;
    /**
     * Kinds 0 and 1: the background, then the frame, at the window's place; kind 2: the face
     * placeholder at (Left, Top + FaceOffset). Nothing before Setup, for another kind, or
     * when the project's system graphic could not be loaded.
     */
    void Draw(TLumeoBoard* Board);
};
