#pragma once

#include "vcl/core/Object.h"

#include <memory>
#include <vector>

class TLumeoSheet;
class TStringList;

/**
 * A cache of character set pictures by name (288 x 256 pixels each: 4 x 2 characters of
 * 72 x 128 pixels, three 24-pixel frames in four 32-pixel directions). Each map owns one:
 * loading a map marks the pictures its events use, loads the missing ones and drops idle ones
 * once the cache has grown to 20 names. Names, Sheets and InUse always have the same length,
 * and a position identifies one cached picture.
 */
class TVekCharSetGraphic : public TObject {
    VCL_CLASS(TVekCharSetGraphic, TObject)
public:
    static constexpr int PictureWidth = 288;
    static constexpr int PictureHeight = 256;
    /** Idle pictures are dropped only while at least this many names are cached. */
    static constexpr int DropThreshold = 20;

    TVekCharSetGraphic();
    ~TVekCharSetGraphic() override;

    /** Frees every sheet and empties the cache. */
    void Clear();
    /** Marks every cached picture idle. */
    void MarkAllIdle();
    /**
     * The position of the picture Name (matched ignoring case), marked in use. A name not yet
     * cached is appended with a new sheet, looked up in the material folder "CharSet" and
     * loaded; a picture that cannot be loaded leaves an all-zero sheet in editor mode and
     * raises its loading error otherwise (the name stays cached either way).
     */
    int LoadCharSet(const String& Name);
    /** The position of a cached name, -1 when it is not cached. */
    int IndexOf(const String& Name) const;
    /** The sheet at a position; EListError outside the cache. */
    TLumeoSheet* GetSheet(int Index) const;
    /**
     * Walks the positions before the last one: a used entry is kept; at an idle one the walk
     * ends while fewer than 20 names are cached, else the entry is removed and the walk goes on
     * at the same position. So the last entry is never dropped.
     */
    void DropIdle();

    /** The cached names, in cache order. */
    std::unique_ptr<TStringList> Names;
    /** One owned sheet per name. */
    std::vector<std::unique_ptr<TLumeoSheet>> Sheets;
    /** One flag per name: 0 idle, 1 in use by the current map. */
    std::vector<Byte> InUse;

private:
    void removeAt(int Index);
};
