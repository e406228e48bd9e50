#include "rules/ActionThread.h"

#include <exception>
#include <new>
#include <utility>

namespace qvlist {

void ActionThread::Shared::Run() {
    // No exception leaves the thread: it is told as the action's failure.
    try {
        outcomes = work();
    } catch (const std::bad_alloc&) {
        failure = "out of memory";
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an unknown failure";
    }
}

DWORD WINAPI ActionThread::Start(void* shared) {
    static_cast<Shared*>(shared)->Run();
    return 0;
}

ActionThread::ActionThread(Work work) : shared_(new Shared{std::move(work), {}, {}}) {
    thread_ = CreateThread(nullptr, 0, &ActionThread::Start, shared_.get(), 0, nullptr);
    if (!thread_) shared_->Run();
}

ActionThread::~ActionThread() { Wait(); }

void ActionThread::Wait() {
    if (!thread_) return;
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
}

bool ActionThread::Settled() const { return !thread_ || WaitForSingleObject(thread_, 0) == WAIT_OBJECT_0; }

const std::vector<ActionOutcome>& ActionThread::Outcomes() {
    Wait();
    return shared_->outcomes;
}

const std::string& ActionThread::Failure() {
    Wait();
    return shared_->failure;
}

}  // namespace qvlist
