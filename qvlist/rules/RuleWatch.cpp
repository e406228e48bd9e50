#include "rules/RuleWatch.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>
#include <utility>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "act/ActOnControl.h"
#include "act/ActOnWindow.h"
#include "act/KeysToWindow.h"
#include "Milliseconds.h"
#include "output/ControlCharacters.h"
#include "output/StopSignal.h"
#include "rules/ActionThread.h"
#include "rules/ControlLook.h"
#include "rules/ElementEvents.h"
#include "rules/ElementLook.h"
#include "rules/RuleLine.h"
#include "TimedMessage.h"
#include "watch/CreationEvents.h"
#include "watch/DesktopWatch.h"
#include "watch/WatchLoop.h"
#include "WindowReport.h"

namespace qvlist {

namespace {

std::string Why(const ActionOutcome& outcome, const std::string& seconds) {
    if (outcome.result != ActionOutcome::Result::TimedOut) return outcome.Reason();
    const std::string how = outcome.Reason();
    return "not done within " + seconds + " seconds" + (how.empty() ? "" : ": " + how);
}

// The processor time this thread has used, user and kernel.
double ThreadProcessorMs() {
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user)) return 0;
    const auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

// Actions asked and not yet settled: each watched on a thread of its own,
// so that a program that does not answer holds up no other window's action.
// Activation and keys go one after another, each on its own thread once the
// one before is settled: only one window can be in front, and keys pressed
// at once would mix.
struct UnderWay {
    int rule;  // the rules file's line, 0 for the command line's rule
    const char* action;
    std::string seconds;
    std::vector<std::pair<HWND, WatchedWindow>> about;  // the window each outcome is about
    bool oneAtATime;
    ActionThread::Work work;  // until it is started
    std::unique_ptr<ActionThread> thread;
};

// How often actions under way are looked at to write their lines.
constexpr double kSettlePaceMs = 20;
// The most of a core this thread's looks inside windows take, however many
// windows there are: costly looks put the next ones off. Waiting on a busy
// program costs none.
constexpr double kLookShare = 0.03;
// How often the windows are looked into, at most: a page's control comes
// to be acted on well within half a second, and a wizard sitting on a page
// costs half what a look at every tick would.
constexpr double kLookEveryMs = 300;
// How long one look may spend asking for controls' texts; what it did not
// come to, the next one asks.
constexpr double kLookLimitMs = 1000;
// How long a thread that did not answer is not asked again, by any rule for
// any window: a hung program's windows cost one short wait now and then.
constexpr double kSilentMemoryMs = 5000;
// How often an element rule looks into a window whose events said nothing
// changed: a program that tells nothing is still looked into now and then.
constexpr double kQuietLookEveryMs = 2000;
// How long one look for an element may walk a window's tree (on a thread of
// its own); a look cut short finds nothing and the next starts over.
constexpr double kElementLookMs = 5000;

class RuleRunner {
public:
    // elements: an element rule among the rules, which listens for the windows' accessibility events.
    RuleRunner(Reading reading, char format, OutputSink& sink, bool elements)
        : reading_(reading), format_(format), sink_(sink), events_(elements ? new ElementEvents : nullptr) {}

    // A window the watch saw closed, or whose handle went to another.
    void Forget(HWND window, std::vector<Rule>& rules) {
        for (Rule& rule : rules) {
            rule.settled.erase(window);
            const auto watched = rule.watched.find(window);
            if (watched == rule.watched.end()) continue;
            if (!watched->second.found) Closed(rule, window, watched->second);
            rule.watched.erase(watched);
        }
    }

    // The windows seen anew or changed: each rule's own that it has not yet
    // acted on.
    void Consider(const std::unordered_map<HWND, WatchedWindow>& seen, std::vector<Rule>& rules) {
        ForgetOldSilence();
        HWND foreground = nullptr;
        bool foregroundRead = false;
        WindowFactsReader noQueries(reading_);
        for (Rule& rule : rules) {
            if (rule.selection.foreground && !foregroundRead) {
                foreground = GetForegroundWindow();
                foregroundRead = true;
            }
            std::vector<HWND> handles;
            std::vector<WatchedWindow> windows;
            for (const auto& entry : seen) {
                const HWND handle = entry.first;
                if (rule.settled.count(handle) || rule.watched.count(handle)) continue;
                WatchedWindow read = entry.second;
                if (!Picks(rule.selection, foreground, reading_, noQueries, read)) continue;
                if (rule.onControls || rule.onElements) {
                    ControlWatch& w = rule.watched[handle];
                    w.window = entry.second;
                    w.matchedAt = NowMs();
                    nextLook_ = 0;  // looked into at the next tick, whatever the last look cost
                    continue;
                }
                rule.settled.insert(handle);
                handles.push_back(handle);
                windows.push_back(entry.second);
            }
            // Each window on its own, so that a hung one's time holds no other's line up.
            for (std::size_t i = 0; i < handles.size(); ++i) ActOnWindows(rule, {handles[i]}, {windows[i]});
        }
    }

    // Every window a control rule looks inside, each read once for all its
    // rules, at most at a share of the time however many there are.
    void LookForControls(std::vector<Rule>& rules) {
        ForgetOldSilence();
        const double start = NowMs();
        if (start < nextLook_) return;
        // Over its share since the watch began: the next tick may look. The
        // platform counts processor time in steps of 10 ms or more, so only
        // the sum tells.
        if (firstLook_ < 0) firstLook_ = start;
        if (lookCostMs_ > kLookShare * (start - firstLook_)) return;
        const double spent = ThreadProcessorMs();
        // One reader for the look: a thread silent for one window or rule is not asked for the next.
        ControlTextReader texts(Deadline::After(kLookLimitMs), kWatchAnswerLimitMs);
        for (const auto& thread : silent_) texts.MarkSilent(thread.first);
        std::unordered_map<HWND, std::unique_ptr<ControlLook>> looks;
        for (Rule& rule : rules) {
            if (!rule.onControls) continue;
            for (auto it = rule.watched.begin(); it != rule.watched.end();) {
                std::unique_ptr<ControlLook>& look = looks[it->first];
                if (!look && IsWindow(it->first)) look.reset(new ControlLook(it->first, reading_, texts));
                if (Look(rule, it->first, it->second, look.get()))
                    it = rule.watched.erase(it);
                else
                    ++it;
            }
        }
        for (const DWORD thread : texts.SilentThreads()) silent_.emplace(thread, NowMs());
        lookCostMs_ += ThreadProcessorMs() - spent;
        nextLook_ = start + kLookEveryMs;
    }

    // Every window an element rule looks inside: a look started on a thread
    // of its own where none is under way and the watch's pace allows, one
    // settled taken in. A window whose program did not answer is not looked
    // into again while its silence is remembered.
    void LookForElements(std::vector<Rule>& rules) {
        ForgetOldSilence();
        looking_ = false;
        nextElementLook_ = -1;
        const auto heard = events_ ? events_->Take() : std::unordered_map<HWND, double>();
        for (Rule& rule : rules) {
            if (!rule.onElements) continue;
            for (auto it = rule.watched.begin(); it != rule.watched.end();) {
                const auto event = heard.find(it->first);
                if (event != heard.end()) it->second.heardAt = event->second;
                if (LookForElement(rule, it->first, it->second)) {
                    it = rule.watched.erase(it);
                } else {
                    const ControlWatch& w = it->second;
                    looking_ = looking_ || w.look;
                    if (!w.look && (nextElementLook_ < 0 || DueAt(w) < nextElementLook_)) nextElementLook_ = DueAt(w);
                    ++it;
                }
            }
        }
    }

    bool ActionsUnderWay() const { return !underWay_.empty() || !queued_.empty() || looking_; }
    // When an element rule's next look is due; negative: none is.
    double NextElementLook() const { return nextElementLook_; }

    // The lines of the actions settled; the next queued one started.
    void Collect() {
        CollectSettled(false);
        StartQueued();
    }

    // The watch is told to stop: nothing more is started, what is under way
    // ends by its own deadline, and every line is written.
    void Finish() {
        for (const UnderWay& u : queued_)
            for (const auto& about : u.about)
                Write(u.rule, u.action, "failed", about.first, about.second, "not started: the watch was stopped first");
        queued_.clear();
        CollectSettled(true);
    }

private:
    // When the window's next look is due: at the pace once its events said
    // something changed since the last look began (or where no events come),
    // else now and then.
    double DueAt(const ControlWatch& w) const {
        if (!events_ || !events_->Heard() || w.heardAt >= w.lookStartedAt) return w.nextLookAt;
        return std::max(w.nextLookAt, w.quietLookAt);
    }

    // True once the rule is done with the window, as Look for controls.
    bool LookForElement(Rule& rule, HWND window, ControlWatch& w) {
        const char* action = rule.ActionWord();
        if (!IsWindow(window)) {
            if (!w.found) Closed(rule, window, w);
            return true;
        }
        const double now = NowMs();
        // With /once the window's time counts from its match, not from its element's coming.
        const double left = w.matchedAt + rule.timeoutMs - now;
        if (!w.look) {
            // The last look found none: with /once, its time may be up before the next.
            if (now < DueAt(w)) return OnceTimeUp(rule, window, w, left, false);
            const DWORD thread = GetWindowThreadProcessId(window, nullptr);
            if (silent_.count(thread) || !AnswersAgain(window, thread)) {
                w.nextLookAt = w.quietLookAt = now + kLookEveryMs;
                return OnceTimeUp(rule, window, w, left, true);
            }
            // Acted on only when it comes to match after none did.
            const bool acts = !w.matching;
            w.lookStartedAt = now;
            w.look.reset(new ElementLook(window, rule.elements, rule.all, acts, rule.once ? left : rule.timeoutMs,
                                         kElementLookMs));
            return false;
        }
        if (!w.look->Settled()) return false;
        const ElementSight sight = w.look->Sight();
        const bool acted = !w.matching;
        w.look.reset();
        w.nextLookAt = NowMs() + kLookEveryMs;
        w.quietLookAt = NowMs() + kQuietLookEveryMs;
        if (sight.hung) {
            const DWORD thread = GetWindowThreadProcessId(window, nullptr);
            silent_.emplace(thread, NowMs());
            hungWalks_.insert(thread);
        }
        if (sight.matched == 0) {
            // A look cut short says nothing of what is there.
            if (sight.whole) w.matching = false;
            return OnceTimeUp(rule, window, w, left, sight.hung || !sight.whole);
        }
        if (!acted) return false;
        w.matching = w.found = true;
        if (rule.once) rule.settled.insert(window);
        if (sight.matched > 1 && !rule.all) {
            Write(rule.line, action, "failed", window, w.window,
                  std::to_string(sight.matched) + " elements match: /all acts on each, or a narrower selection picks one");
            return rule.once;
        }
        for (std::size_t i = 0; i < sight.matched; ++i) {
            const bool late = !sight.acted || i >= sight.reasons.size();
            const std::string why = late ? "not done within " + rule.timeoutText + " seconds" : sight.reasons[i];
            Write(rule.line, action, why.empty() ? "done" : "failed", window, w.window, why);
        }
        return rule.once;
    }

    // A walk given up on a thread's objects leaves a thread of ours blocked
    // in them: one that hung is walked again only once it takes a message.
    bool AnswersAgain(HWND window, DWORD thread) {
        if (!hungWalks_.count(thread)) return true;
        DWORD_PTR result = 0;
        if (!SendWithin(window, WM_NULL, 0, 0, static_cast<DWORD>(kWatchAnswerLimitMs), result)) {
            silent_.emplace(thread, NowMs());
            return false;
        }
        hungWalks_.erase(thread);
        return true;
    }

    // With /once, no element came within the rule's time: its line, and the
    // window settled.
    bool OnceTimeUp(Rule& rule, HWND window, const ControlWatch& w, double left, bool unread) {
        if (!rule.once || left > 0 || w.found) return false;
        std::string why = "no element matched within " + rule.timeoutText + " seconds";
        if (unread) why += "; not every element was read in time";
        Write(rule.line, rule.ActionWord(), "nocontrol", window, w.window, why);
        rule.settled.insert(window);
        return true;
    }

    void ForgetOldSilence() {
        for (auto it = silent_.begin(); it != silent_.end();)
            it = NowMs() - it->second >= kSilentMemoryMs ? silent_.erase(it) : std::next(it);
    }

    void CollectSettled(bool wait) {
        for (auto it = underWay_.begin(); it != underWay_.end();) {
            UnderWay& u = *it;
            if (!wait && !u.thread->Settled()) {
                ++it;
                continue;
            }
            const std::vector<ActionOutcome>& outcomes = u.thread->Outcomes();
            const std::string& failure = u.thread->Failure();
            for (std::size_t i = 0; i < u.about.size(); ++i) {
                const bool done = i < outcomes.size() && outcomes[i].result == ActionOutcome::Result::Done;
                const std::string why = done ? "" : i < outcomes.size() ? Why(outcomes[i], u.seconds) : failure;
                Write(u.rule, u.action, done ? "done" : "failed", u.about[i].first, u.about[i].second, why);
            }
            it = underWay_.erase(it);
        }
    }

    // The next of the actions that go one at a time, once none is under way.
    void StartQueued() {
        if (queued_.empty()) return;
        for (const UnderWay& u : underWay_)
            if (u.oneAtATime) return;
        UnderWay u = std::move(queued_.front());
        queued_.pop_front();
        u.thread.reset(new ActionThread(std::move(u.work)));
        underWay_.push_back(std::move(u));
    }

    void Write(int rule, const char* action, const char* result, HWND handle, const WatchedWindow& window,
               std::string why) {
        SYSTEMTIME time;
        GetLocalTime(&time);
        sink_.Write(RuleLine(time, {rule, action, result, handle, window, std::move(why)}, format_));
    }

    void ActOnWindows(const Rule& rule, const std::vector<HWND>& handles, const std::vector<WatchedWindow>& windows) {
        // Each window its own time, from the moment it matched.
        const Deadline deadline = Deadline::After(rule.timeoutMs);
        UnderWay u{rule.line, rule.ActionWord(), rule.timeoutText, {}, false, {}, {}};
        for (std::size_t i = 0; i < handles.size(); ++i) u.about.emplace_back(handles[i], windows[i]);
        const WindowAction& action = rule.action;
        if (action.kind == WindowAction::Kind::Keys)
            Start(std::move(u), true, [=] { return KeysToWindows(handles, action.keys, deadline); });
        else
            Start(std::move(u), action.kind == WindowAction::Kind::Activate,
                  [=] { return qvlist::ActOnWindows(handles, action, deadline); });
    }

    // Runs the action on its own thread, or queues it behind the one under
    // way; its lines are written once it is settled.
    void Start(UnderWay u, bool oneAtATime, ActionThread::Work work) {
        u.oneAtATime = oneAtATime;
        if (oneAtATime) {
            u.work = std::move(work);
            queued_.push_back(std::move(u));
        } else {
            u.thread.reset(new ActionThread(std::move(work)));
            underWay_.push_back(std::move(u));
        }
        Collect();
    }

    void Closed(const Rule& rule, HWND window, const ControlWatch& w) {
        Write(rule.line, rule.ActionWord(), "nocontrol", window, w.window, "the window closed");
    }

    // True once the rule is done with the window: closed, or with /once its
    // control acted on or its time up. Otherwise it acts when a control comes
    // to match after none did; one that goes on matching is acted on once.
    bool Look(Rule& rule, HWND window, ControlWatch& w, ControlLook* look) {
        const char* action = rule.ActionWord();
        if (!look) {
            if (!w.found) Closed(rule, window, w);
            return true;
        }
        const ControlAction& act = rule.controls.action;
        PickedControls picked =
            look->Pick(rule.controls.selection, rule.controls.format.Facts(), act.kind != ControlAction::Kind::SetText);
        // With /once the window's time counts from its match, not from its control's coming.
        const double left = w.matchedAt + rule.timeoutMs - NowMs();
        if (picked.controls.empty()) {
            w.matching = false;
            if (!rule.once || left > 0) return false;
            std::string why = "no control matched within " + rule.timeoutText + " seconds";
            if (picked.untold > 0) why += "; the text of " + std::to_string(picked.untold) + " was not read in time";
            Write(rule.line, action, "nocontrol", window, w.window, why);
            rule.settled.insert(window);
            return true;
        }
        if (w.matching) return false;
        w.matching = w.found = true;
        if (rule.once) rule.settled.insert(window);
        if (picked.controls.size() > 1 && !rule.all) {
            Write(rule.line, action, "failed", window, w.window,
                  std::to_string(picked.controls.size()) + " controls match: /all acts on each, or a narrower selection picks one");
            return rule.once;
        }
        std::vector<HWND> handles;
        UnderWay u{rule.line, action, rule.timeoutText, {}, false, {}, {}};
        for (const ControlFacts& c : picked.controls) {
            handles.push_back(c.handle);
            u.about.emplace_back(window, w.window);
        }
        const Deadline deadline = Deadline::After(rule.once ? left : rule.timeoutMs);
        Start(std::move(u), act.kind == ControlAction::Kind::Keys, [=] { return ActOnControls(handles, act, deadline); });
        return rule.once;
    }

    Reading reading_;
    char format_;
    OutputSink& sink_;
    std::vector<UnderWay> underWay_;
    std::deque<UnderWay> queued_;  // one at a time, waiting for the one under way
    std::unique_ptr<ElementEvents> events_;  // with element rules
    std::unordered_set<DWORD> hungWalks_;    // threads an element walk hung in, not answering since
    bool looking_ = false;                   // an element look is under way
    double nextElementLook_ = -1;
    std::unordered_map<DWORD, double> silent_;  // thread id: when it was first found silent
    double nextLook_ = 0;                       // when the windows' controls are next looked at
    double firstLook_ = -1, lookCostMs_ = 0;    // when they were first, and this thread's time in them since
};

}  // namespace

void WatchRules(std::vector<Rule>& rules, const ListFormat& format, const WatchTiming& timing, OutputSink& sink,
                OutputSink* warnings, HANDLE alsoStop) {
    StopSignal stop;
    CreationEvents creations;  // before the first look, so no window falls between
    const Reading reading = format.NameReading();
    unsigned facts = 0;
    for (const Rule& rule : rules) facts |= rule.selection.Facts();
    DesktopWatch watch(reading, facts);
    watch.Start();
    const char form = format.json ? 'j' : format.csv ? 'c' : 0;
    if (format.csv) sink.Head(RuleCsvHeader(!rules.empty() && rules.front().line > 0));
    bool elements = false;
    for (const Rule& rule : rules) elements = elements || rule.onElements;
    RuleRunner runner(reading, form, sink, elements);
    runner.Consider(watch.Windows(), rules);
    runner.LookForControls(rules);
    runner.LookForElements(rules);
    runner.Collect();

    bool foreground = false;
    for (const Rule& rule : rules) foreground = foreground || rule.selection.foreground;
    std::vector<HANDLE> stops{stop.Event()};
    if (alsoStop) stops.push_back(alsoStop);
    WatchLoop loop{watch, creations, timing, stops, foreground, warnings, {}, {}};
    // An action's line is written as soon as it is settled, whatever the interval.
    loop.wakeBy = [&] { return runner.ActionsUnderWay() ? NowMs() + kSettlePaceMs : runner.NextElementLook(); };
    loop.changes = [&](const std::vector<WindowEvent>& events, bool tick) {
        // In order: a handle closed and opened again in one look is a new window.
        std::unordered_map<HWND, WatchedWindow> seen;
        for (const WindowEvent& e : events) {
            if (std::string(e.name) == "closed") {
                seen.erase(e.handle);
                runner.Forget(e.handle, rules);
            } else {
                seen[e.handle] = e.window;
            }
        }
        if (!seen.empty()) runner.Consider(seen, rules);
        if (tick) runner.LookForControls(rules);
        // Each tick: a look settled is taken in at once, the next one when the pace allows.
        runner.LookForElements(rules);
        runner.Collect();
    };
    loop.Run();
    runner.Finish();
    sink.Finish();
}

}  // namespace qvlist
