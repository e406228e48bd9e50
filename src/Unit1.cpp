#include "Unit1.h"

#include <cstring>
#include <exception>
#include <memory>
#include <utility>

TForm1* Form1 = nullptr;
vcl::TList* WindowHandles = nullptr;

namespace {

const vcl::TPublished& PublishedByTForm1() {
    static const vcl::TPublished table = {
        {vcl::Field("Memo1", &TForm1::Memo1), vcl::Field("Button1", &TForm1::Button1),
         vcl::Field("CheckBox1", &TForm1::CheckBox1), vcl::Field("Label1", &TForm1::Label1)},
        {vcl::Method("Button1Click", &TForm1::Button1Click)},
    };
    return table;
}

}  // namespace

TForm1::TForm1() : vcl::TForm("TForm1", PublishedByTForm1()) {}

void TForm1::Button1Click(vcl::TObject* /*Sender*/) {
    vcl::TStringList lines;
    vcl::TMemoUpdate update(*Memo1);  // the memo changes once, when the report is whole
    Memo1->Clear();
    Memo1->SetScrollBars(vcl::ssBoth);
    GatherWindowLines(CheckBox1->Checked(), lines);
    Memo1->Lines.AddStrings(lines);
    update.End();
}

namespace {

// An exception cannot unwind through user32's frames: the callback parks it
// here and the report rethrows it once EnumWindows has returned.
std::exception_ptr EnumerationFailure;

struct HandleListScope {
    std::unique_ptr<vcl::TList> list{new vcl::TList};
    HandleListScope() { WindowHandles = list.get(); }
    ~HandleListScope() { WindowHandles = nullptr; }
};

// Under a double-byte code page the platform's cut at 79 bytes can leave the
// first byte of a character alone at the end: that byte is no character.
std::size_t WholeCharacters(const char* text, std::size_t length) {
    if (length < 79) return length;
    std::size_t i = 0;
    while (i < length) {
        if (IsDBCSLeadByte(static_cast<BYTE>(text[i]))) {
            if (i + 1 == length) return i;
            i += 2;
        } else {
            ++i;
        }
    }
    return length;
}

}  // namespace

std::string ReportLine(const char* title, const char* className) {
    const std::size_t titleLength = WholeCharacters(title, strnlen(title, 81));
    const std::size_t classLength = WholeCharacters(className, strnlen(className, 81));
    std::string line;
    line.reserve(titleLength + 3 + classLength);
    line.append(title, titleLength).append(" : ").append(className, classLength);
    return line;
}

BOOL CALLBACK CollectWindowHandle(HWND Handle, LPARAM /*Param*/) {
    try {
        WindowHandles->Add(Handle);
        return ~BOOL{0};
    } catch (...) {
        EnumerationFailure = std::current_exception();
        return FALSE;
    }
}

void GatherWindowLines(bool IncludeUntitled, vcl::TStringList& ReportLines) {
    {
        HandleListScope handles;
        EnumerationFailure = nullptr;
        EnumWindows(CollectWindowHandle, 0);
        if (EnumerationFailure) std::rethrow_exception(std::exchange(EnumerationFailure, nullptr));

        char className[81] = {};
        char title[81] = {};
        const std::size_t count = handles.list->Count();
        for (std::size_t i = 0; i < count; ++i) {
            const HWND window = static_cast<HWND>(handles.list->Items(i));
            // A window that died since the enumeration fails the query; a
            // failed GetClassNameA leaves the previous window's class behind.
            if (GetClassNameA(window, className, 80) <= 0) className[0] = '\0';
            if (GetWindowTextA(window, title, 80) <= 0) title[0] = '\0';
            if (!IncludeUntitled && title[0] == '\0') continue;

            ReportLines.Add(ReportLine(title, className));
        }
    }
    ReportLines.Sort();
}
