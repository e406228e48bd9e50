#include "Application.h"

#include <new>
#include <stdexcept>

namespace vcl {

namespace {

// The message text a user sees for an exception.
std::string ExceptionMessage(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return "Out of memory.";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception.";
    }
}

}  // namespace

TApplication Application;

TApplication::TApplication() { TForm::SetHost(this); }

TApplication::~TApplication() { TForm::SetHost(nullptr); }

void TApplication::Initialize() {
    // Nothing left to do: the manifest makes the process DPI-aware before its
    // first window exists.
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    if (!mainForm_) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

int TApplication::Run(int showCommand) {
    if (exitCode_ != 0 || !mainForm_) {
        DestroyForms();
        return exitCode_ ? exitCode_ : 1;
    }
    mainForm_->Show(showCommand);
    MSG msg;
    int result;
    while ((result = GetMessageA(&msg, nullptr, 0, 0)) > 0) Dispatch(msg);
    DestroyForms();
    return result < 0 ? 1 : static_cast<int>(msg.wParam);
}

void TApplication::Dispatch(MSG& msg) {
    if (TForm* form = TForm::Owning(msg.hwnd); form && form->TranslateShortCut(msg)) return;
    HWND main = mainForm_ ? mainForm_->Handle() : nullptr;
    if (main && IsDialogMessageA(main, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Left for the message loop that owns it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        Dispatch(msg);
    }
}

void TApplication::FormDestroyed(const TForm& form) noexcept {
    if (&form == mainForm_) PostQuitMessage(0);
}

void TApplication::DestroyForms() {
    while (!forms_.empty()) forms_.pop_back();
    mainForm_ = nullptr;
}

void TApplication::HandleException(std::exception_ptr error) noexcept {
    try {
        const std::string message = ExceptionMessage(error);
        if (OnException) {
            OnException(message);
            return;
        }
        HWND owner = mainForm_ ? mainForm_->Handle() : nullptr;
        MessageBoxA(owner, message.c_str(), Title.c_str(), MB_OK | MB_ICONERROR);
    } catch (...) {
        // Out of memory even for the message: nothing left to show it with.
        MessageBoxA(nullptr, "Out of memory.", "Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
    }
}

}  // namespace vcl
