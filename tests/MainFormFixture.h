// The main form built from the layout inside the test program, hidden, and
// the layout itself.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "Unit1.h"

namespace test {

// Exceptions that reach the application are collected, not shown.
class MainForm : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::Application.OnException = [this](const std::string& message) { errors.push_back(message); };
        form = std::make_unique<TForm1>();
        form->LoadLayout();
    }
    void TearDown() override {
        form.reset();
        vcl::Application.OnException = nullptr;
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    // Through the window system, as a user's click arrives.
    void Click() { SendMessageA(form->Button1->Handle(), BM_CLICK, 0, 0); }
    std::string MemoText() const { return form->Memo1->Text(); }
    LONG MemoStyle() const { return GetWindowLongA(form->Memo1->Handle(), GWL_STYLE); }

    std::unique_ptr<TForm1> form;
    std::vector<std::string> errors;
};

// Handles this thread's messages, as the form's loop would, until `done`
// holds or the time a loaded machine needs has passed; whether it held.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 15000) {
    for (const DWORD start = GetTickCount();; Sleep(20)) {
        vcl::Application.ProcessMessages();
        if (done()) return true;
        if (GetTickCount() - start > timeoutMs) return false;
    }
}

// The stored layout with one line changed, so each case names its fault; the
// layout unchanged when the marker is not in it.
inline std::string LayoutWith(const std::string& replacement, const std::string& marker) {
    HRSRC resource = FindResourceA(nullptr, "TFORM1", MAKEINTRESOURCEA(10));
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, resource)));
    std::string text(bytes, SizeofResource(nullptr, resource));
    const auto at = text.find(marker);
    if (at == std::string::npos) return text;
    return text.replace(at, marker.size(), replacement);
}

}  // namespace test
