// The main form and the window report it shows.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "Button.h"
#include "CheckBox.h"
#include "EditPopupMenu.h"
#include "Form.h"
#include "Label.h"
#include "Memo.h"
#include "PointerList.h"
#include "ShownReport.h"
#include "StringList.h"
#include "WideString.h"
#include "WindowReport.h"

class TForm1 : public vcl::TForm {
public:
    TForm1();

    vcl::TMemo* Memo1 = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TCheckBox* CheckBox1 = nullptr;
    vcl::TLabel* Label1 = nullptr;

    void Button1Click(vcl::TObject* Sender);

    // The memo's context menu: the text box's commands, then the window the
    // line under the pointer (or the caret) came from.
    vcl::TEditPopupMenu PopupMenu1;
    void PopupMenu1Popup(vcl::TObject* Sender);
    void CopyTitle1Click(vcl::TObject* Sender);
    void CopyClass1Click(vcl::TObject* Sender);
    void CopyAutoHotkey1Click(vcl::TObject* Sender);
    void CopyQvlist1Click(vcl::TObject* Sender);
    void BringToFront1Click(vcl::TObject* Sender);
    void Properties1Click(vcl::TObject* Sender);
    // The next click picks a window; its line is selected.
    void FindWindow1Click(vcl::TObject* Sender);

protected:
    void Loaded() override;
    bool ControlKey(WORD key) override;

private:
    void CopyText(const WideString& text);
    bool SelectLineOf(HWND window);

    TShownReport shown_;
    std::optional<ReportedLine> popupLine_;  // the menu's line, when it is one of the report
};

extern TForm1* Form1;
