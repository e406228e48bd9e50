// The application object: start-up, the main form, the message loop, and what
// happens to an exception that leaves an event handler. It is every form's
// host from its construction on.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Form.h"

namespace vcl {

class TApplication : public TFormHost {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();
    std::string Title;

    // Creates the form from its stored layout; the first one becomes the main
    // form. A layout that cannot be loaded is reported and ends the program.
    template <class T>
    void CreateForm(T*& reference) {
        try {
            auto form = std::make_unique<T>();
            form->LoadLayout();
            reference = form.get();
            Adopt(std::move(form));
        } catch (...) {
            HandleException(std::current_exception());
            exitCode_ = 1;
        }
    }

    // Shows the main form and runs the message loop until it is closed.
    // Returns the program's exit code.
    int Run(int showCommand = SW_SHOWNORMAL);

    TForm* MainForm() const { return mainForm_; }

    // Handles every message waiting in the queue as the message loop would,
    // then returns.
    void ProcessMessages();

    // Shows the exception's message in a message box titled with Title, or
    // hands it to OnException when one is set; the caller goes on.
    void HandleException(std::exception_ptr error) noexcept override;
    std::function<void(const std::string& message)> OnException;

private:
    // The main form's window gone ends the message loop.
    void FormDestroyed(const TForm& form) noexcept override;
    // Every form created here is released, main form last.
    void DestroyForms();
    void Adopt(std::unique_ptr<TForm> form);
    // A form's short-cut keys, then the dialog keys (Tab) of the main form,
    // then the window.
    void Dispatch(MSG& msg);

    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    int exitCode_ = 0;
};

extern TApplication Application;

}  // namespace vcl
