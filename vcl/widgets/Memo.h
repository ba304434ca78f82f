#pragma once

#include "vcl/core/Strings.h"
#include "vcl/widgets/Edit.h"

#include <memory>

class TCustomMemo;

/** The lines of a memo: a view of its Text, whose lines end with CR LF. */
class TMemoStrings : public TStrings {
    VCL_CLASS(TMemoStrings, TStrings)
public:
    explicit TMemoStrings(TCustomMemo* Memo = nullptr) : memo_(Memo) {}
    int Count() const override;
    String Get(int Index) const override;
    void Put(int Index, const String& S) override;
    void Insert(int Index, const String& S) override;
    void Delete(int Index) override;
    void Clear() override;
    String Text() const override;
    void SetText(const String& Value) override;

private:
    std::vector<String> lines() const;
    void setLines(const std::vector<String>& Lines);
    TCustomMemo* memo_;
};

/**
 * A multi-line edit. Lines is its text split at line ends. Enter breaks the line while
 * WantReturns is set (else it is a dialog key), Tab is typed while WantTabs is set.
 *
 * Its window style (CreateParams: ES_MULTILINE, ES_AUTOVSCROLL, and ES_AUTOHSCROLL unless
 * WordWrap) rules the typing: without ES_AUTOHSCROLL long lines wrap at the width; without
 * ES_AUTOVSCROLL the memo refuses typed or pasted text that needs more lines than fit in its
 * height (the client height less 2, in lines of the font's height), as a descendant that
 * takes ES_AUTOVSCROLL away asks.
 */
class TCustomMemo : public TCustomEdit {
    VCL_CLASS(TCustomMemo, TCustomEdit)
public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;

    TStrings* Lines() const { return lines_.get(); }
    void SetLines(TStrings* Value) { lines_->Assign(Value); }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle Value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool Value);
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool Value) { wantReturns_ = Value; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool Value) { wantTabs_ = Value; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value) { alignment_ = Value; }

    LRESULT dialogCode() const override;

    /**
     * How many lines the text takes in the window at its present width and font, long lines
     * broken as the window breaks them; an empty last line (after a final line end) counts,
     * as the system's line count has it. Without a window, or without wrapping, its lines.
     */
    int textLineCount(const String& Text) const;

protected:
    /**
     * The most lines the window holds, 0 for no limit. With a limit the window refuses an
     * edit that would make the text take more lines (the caret stays where the refused text
     * would have begun), as the system's edit refuses text beyond its height when it is made
     * without ES_AUTOVSCROLL; the lines that fit its client height are the limit then. Text
     * set from code is taken as it is.
     */
    virtual int lineLimit() const;

    void CreateParams(TCreateParams& Params) override;
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void InitWidget() override;
    void textToWidget() override;
    void defaultWindowProc(TMessage& Message) override;
    bool multiLine() const override { return true; }
    void selection(int& Start, int& Length) const override;
    void setSelection(int Start, int Length) override;
    void replaceSelection(const String& Text) override;

private:
    void applyScrollBars();

    std::unique_ptr<TMemoStrings> lines_;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    TAlignment alignment_ = taLeftJustify;
};

class TMemo : public TCustomMemo {
    VCL_CLASS(TMemo, TCustomMemo)
public:
    using TCustomMemo::TCustomMemo;
};
