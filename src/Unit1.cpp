/*
 * Main form: the button fills the memo with the report and remembers each line's window. The
 * context menu, built once, resolves the line under the point when it opens and enables its items.
 * Each item handler acts on that line, popupLine_, reading the window again through SelectorOf or
 * StillNamed. The finder picks a window by click and selects its line, gathering the report again
 * once if the window has none.
 */
#include "Unit1.h"

#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ClickPick.h"
#include "Clipboard.h"
#include "LineWindow.h"
#include "PointedWindow.h"
#include "WindowActivation.h"
#include "WindowProperties.h"

TForm1* Form1 = nullptr;

namespace {

const vcl::TPublished& PublishedByTForm1() {
    // MethodAddress looks handlers up here by name, so these names must match kLineItems' onClick
    // strings and the finder's.
    static const vcl::TPublished table = {
        {vcl::Field("Memo1", &TForm1::Memo1), vcl::Field("Button1", &TForm1::Button1),
         vcl::Field("CheckBox1", &TForm1::CheckBox1), vcl::Field("Label1", &TForm1::Label1)},
        {vcl::Method("Button1Click", &TForm1::Button1Click), vcl::Method("PopupMenu1Popup", &TForm1::PopupMenu1Popup),
         vcl::Method("CopyTitle1Click", &TForm1::CopyTitle1Click),
         vcl::Method("CopyClass1Click", &TForm1::CopyClass1Click),
         vcl::Method("CopyAutoHotkey1Click", &TForm1::CopyAutoHotkey1Click),
         vcl::Method("CopyQvlist1Click", &TForm1::CopyQvlist1Click),
         vcl::Method("BringToFront1Click", &TForm1::BringToFront1Click),
         vcl::Method("Properties1Click", &TForm1::Properties1Click),
         vcl::Method("FindWindow1Click", &TForm1::FindWindow1Click)},
    };
    return table;
}

// The memo's menu after the text box's own commands.
const struct {
    const char* caption;
    const char* onClick;
    bool needsWindow;  // acts on the window itself, not only on the line's text
} kLineItems[] = {
    {"-", nullptr, false},
    {"Copy window t&itle", "CopyTitle1Click", false},
    {"Copy window c&lass", "CopyClass1Click", false},
    {"Copy AutoHotkey s&elector", "CopyAutoHotkey1Click", false},
    {"Copy qvlist comma&nd", "CopyQvlist1Click", false},
    {"&Bring window to front", "BringToFront1Click", true},
    {"Window p&roperties...", "Properties1Click", true},
};

// The finder and its separator, after the line's items.
constexpr std::size_t kFindItems = 2;

}  // namespace

TForm1::TForm1() : vcl::TForm("TForm1", PublishedByTForm1()) {
    PopupMenu1.OnPopup = MethodAddress("PopupMenu1Popup");
    // Items go after the text box's own commands; PopupMenu1Popup finds them by counting back from
    // the end, so this order and kFindItems must stay in step.
    for (const auto& item : kLineItems)
        PopupMenu1.Add(item.caption, item.onClick ? MethodAddress(item.onClick) : vcl::TNotifyEvent());
    PopupMenu1.AddSeparator();
    PopupMenu1.Add("&Find window by pointing", MethodAddress("FindWindow1Click"));
}

// Memo1 is still null in the constructor, so the menu is attached here.
void TForm1::Loaded() { Memo1->PopupMenu = &PopupMenu1; }

bool TForm1::ControlKey(WORD key) {
    // Ctrl+F opens the finder; any other key returns false and is left to the default handling.
    if (key != 'F') return false;
    FindWindow1Click(this);
    return true;
}

void TForm1::Button1Click(vcl::TObject* /*Sender*/) {
    vcl::TStringList lines;
    std::vector<LineSource> sources;
    // Forgotten first, so if gathering throws, no old report stays remembered against the cleared
    // memo.
    shown_.Forget();
    vcl::TMemoUpdate update(*Memo1);  // the memo changes once, when the report is whole
    Memo1->Clear();
    Memo1->SetScrollBars(vcl::ssBoth);
    GatherWindowLines(CheckBox1->Checked(), lines, sources);
    Memo1->Lines.AddStrings(lines);
    update.End();
    // Remembered only once the memo holds the text, which Find and PlaceOf compare with
    // lines_.Text().
    shown_.Remember(std::move(lines), std::move(sources));
}

void TForm1::PopupMenu1Popup(vcl::TObject* /*Sender*/) {
    // Resolved once, when the menu opens; the handlers use this line, not wherever the pointer is
    // later.
    popupLine_ = shown_.Find(Memo1->Text(), Memo1->Modified(), Memo1->PlaceAt(PopupMenu1.PopupPoint()));
    const bool named = popupLine_ && StillNamed(*popupLine_);
    // With N text box commands, 7 line items and 2 finder items, Count is N + 9, so the first line
    // item is at N.
    const std::size_t first = PopupMenu1.Count() - std::size(kLineItems) - kFindItems;
    for (std::size_t i = 0; i < std::size(kLineItems); ++i)
        PopupMenu1.Items(first + i).Enabled = kLineItems[i].needsWindow ? named : popupLine_.has_value();
}

void TForm1::CopyText(const WideString& text) { vcl::SetClipboardText(Handle(), {text.data(), text.size()}); }

// Enabled only while popupLine_ holds a line, so the dereference always has one.
void TForm1::CopyTitle1Click(vcl::TObject* /*Sender*/) { CopyText(SelectorOf(*popupLine_).title); }

void TForm1::CopyClass1Click(vcl::TObject* /*Sender*/) { CopyText(SelectorOf(*popupLine_).className); }

void TForm1::CopyAutoHotkey1Click(vcl::TObject* /*Sender*/) { CopyText(AutoHotkeySelector(SelectorOf(*popupLine_))); }

void TForm1::CopyQvlist1Click(vcl::TObject* /*Sender*/) { CopyText(QvlistCommand(SelectorOf(*popupLine_))); }

void TForm1::BringToFront1Click(vcl::TObject* /*Sender*/) {
    // The window may have gone while the menu was open.
    const WindowRefusal failure =
        StillNamed(*popupLine_) ? ActivateWindow(popupLine_->source.window) : WindowRefusal::Gone();
    // An empty refusal means success; any other is raised with RefusalText's wording.
    if (failure) throw std::runtime_error("The window cannot be brought to the front: " + RefusalText(failure) + ".");
}

void TForm1::Properties1Click(vcl::TObject* /*Sender*/) {
    WindowFactsReader reader(Reading::Wide);
    WindowFacts facts;
    // Checked before reading, because the handle may since name another window whose facts would
    // be shown.
    if (!StillNamed(*popupLine_) || !reader.Read(popupLine_->source.window, facts))
        throw std::runtime_error("The window no longer exists.");
    MessageBoxW(Handle(), WindowPropertiesText(facts).c_str(), L"Window properties", MB_OK | MB_ICONINFORMATION);
}

// The one place a window is mapped to its line of the memo.
bool TForm1::SelectLineOf(HWND window) {
    std::size_t start, end;
    if (!shown_.PlaceOf(Memo1->Text(), Memo1->Modified(), window, start, end)) return false;
    // The memo gets focus first, so the selection shows.
    SetFocus(Memo1->Handle());
    Memo1->Select(start, end);
    return true;
}

void TForm1::FindWindow1Click(vcl::TObject* /*Sender*/) {
    const Pick pick = PickByClick(0, nullptr, Handle());
    // A cancelled pick does nothing.
    if (pick.end != PickEnd::Picked) return;
    // The pick's point is mapped to its top-level window, the kind of window the report lists.
    const HWND window = TopWindowAt(pick.point);
    if (SelectLineOf(window)) return;
    Button1Click(this);  // opened since the last click, perhaps
    // Only one refresh: a second miss throws rather than gathering again.
    if (!SelectLineOf(window))
        throw std::runtime_error("The window picked has no line in the report (an untitled one has none while "
                                 "\"Display empty titles\" is unchecked).");
}
