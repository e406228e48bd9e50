#include "act/ElementRun.h"

#include <memory>
#include <utility>

#include "act/ActOnElement.h"
#include "ElementAtPoint.h"
#include "ElementSelectors.h"
#include "ElementWalk.h"
#include "output/ControlCharacters.h"
#include "select/TextMatching.h"
#include "TextCodes.h"

namespace qvlist {

namespace {

// Whether the role and name the selector would give pick this element alone
// among the window's, as /role and /name match.
bool Unique(const ElementFacts& one, const std::vector<ElementFacts>& all) {
    const std::wstring name = Folded(one.name);
    std::size_t matches = 0;
    for (const ElementFacts& other : all)
        if (Folded(other.role) == Folded(one.role) && Folded(other.name).find(name) != std::wstring::npos) ++matches;
    return matches == 1;
}

// The selection's conditions on facts read already.
bool PicksRead(const ElementSelection& s, const ElementFacts& f) {
    if (s.byPath && f.path != s.path) return false;
    if (s.byRole && (s.roleText.empty() ? f.roleNumber != s.role || f.roleNumber == 0 : Folded(f.role) != Folded(s.roleText)))
        return false;
    return s.name.empty() || Folded(f.name).find(Folded(s.name)) != std::wstring::npos;
}

std::string AboutHolder(const ElementHolder& holder) {
    return (holder.control ? "control " + HandleText(holder.control) + " of window " : "window ") + HandleText(holder.window);
}

std::string AboutElement(const ElementFacts& f, const ElementAction& action, const std::string& why, Reading reading) {
    const UINT codePage = reading == Reading::Wide ? CP_UTF8 : CP_ACP;
    return "qvlist: element " + PathText(f.path) + " \"" + BlankControlCharacters(Narrow(f.name, codePage)) +
           "\" of window " + HandleText(f.window) + ": " + ElementActionName(action.kind) + ": " + why + "\r\n";
}

struct Walked {
    std::vector<ElementRecord> records;
    std::size_t unread = 0;  // holders not read whole
    std::vector<std::string> lines;  // for standard error
    // For each record, why the action was not done on it ("" done); late:
    // its walk did not come to the action in time.
    std::vector<std::string> reasons;
    std::vector<bool> late;
};

ElementWalk WalkOf(const ElementHolder& holder, const ElementRequest& request, bool keepAll) {
    ElementWalk walk;
    walk.window = holder.window;
    walk.control = holder.control;
    walk.maxDepth = request.maxDepth;
    walk.facts = request.format.Facts();
    const ElementSelection selection = request.selection;
    if (selection.byPath || selection.atPoint)
        walk.mayHold = [selection](const Element& e, ElementFacts& f) { return MayHoldElement(selection, e, f); };
    if (keepAll)
        walk.keeps = [](const Element& e, ElementFacts& f) {
            e.Read(f, kElementRole | kElementName);
            return true;
        };
    else if (selection.Given())
        walk.keeps = [selection](const Element& e, ElementFacts& f) { return PicksElement(selection, e, f); };
    if (selection.atPoint) {
        const POINT point = selection.point;
        walk.choose = [point](std::vector<Element>& kept, std::vector<ElementFacts>& facts) {
            return HitAmong(point, kept, facts);
        };
    }
    return walk;
}

Walked WalkAll(const std::vector<ElementHolder>& holders, const ElementRequest& request, Reading reading, bool all,
               bool acting, const Deadline& deadline, const std::string& seconds) {
    Walked walked;
    const ElementSelection& selection = request.selection;
    // The selector needs every element's role and name, to know it unique.
    const bool keepAll = !acting && request.format.WantsSelector() && !selection.atPoint;
    for (const ElementHolder& holder : holders) {
        if (deadline.Passed()) {
            ElementRecord unasked;
            unasked.facts.window = holder.window;
            unasked.facts.handle = holder.control ? holder.control : holder.window;
            unasked.facts.unasked = true;
            walked.records.push_back(std::move(unasked));
            walked.late.push_back(true);
            walked.reasons.emplace_back();
            ++walked.unread;
            continue;
        }
        ElementWalk walk = WalkOf(holder, request, keepAll);
        if (acting) {
            const ElementAction action = request.action;
            walk.act = [action, all, deadline](std::vector<Element>& kept, std::vector<ElementFacts>& facts) {
                std::vector<std::string> reasons;
                if (kept.size() > 1 && !all) return reasons;
                for (std::size_t i = 0; i < kept.size(); ++i)
                    reasons.push_back(ActOnElement(kept[i], facts[i], action, deadline));
                return reasons;
            };
        }
        WalkedElements result = WalkElements(walk, deadline);
        if (result.hung || !result.finished) {
            ++walked.unread;
            walked.lines.push_back("qvlist: the elements of " + AboutHolder(holder) + " were not all read within " +
                                   seconds + " seconds: " + std::to_string(result.read) + " read\r\n");
        }
        for (std::size_t i = 0; i < result.elements.size(); ++i) {
            ElementFacts& f = result.elements[i];
            if (keepAll && !f.hung && selection.Given() && !PicksRead(selection, f)) continue;
            const bool late = !result.acted || i >= result.reasons.size();
            walked.late.push_back(late);
            walked.reasons.push_back(late ? std::string() : result.reasons[i]);
            ElementRecord record;
            if (request.format.WantsSelector())
                record.selector = ElementSelector(f, keepAll && Unique(f, result.elements));
            // Copied: the elements after it are told unique against it.
            record.facts = f;
            walked.records.push_back(std::move(record));
        }
    }
    (void)reading;
    return walked;
}

void WriteLines(OutputSink& errors, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) errors.Write(line);
}

std::size_t Matched(const std::vector<ElementRecord>& records) {
    std::size_t n = 0;
    for (const ElementRecord& r : records)
        if (!r.facts.hung && !r.facts.unasked) ++n;
    return n;
}

}  // namespace

bool ElementsFound(const std::vector<ElementHolder>& holders, const ElementRequest& request, const Deadline& deadline) {
    ElementRequest probe = request;
    probe.acts = false;
    probe.format = {};
    return Matched(WalkAll(holders, probe, Reading::Wide, false, false, deadline, "").records) > 0;
}

int RunElements(const std::vector<ElementHolder>& holders, const ElementRequest& request, Reading reading, bool all,
                const Deadline& deadline, const std::string& seconds, OutputSink& output, OutputSink& errors) {
    const bool acting = request.acts;
    std::vector<ElementHolder> acted = holders;
    if (acting && !all && holders.size() > 1) {
        // Several windows: the one match must be known before anything is done.
        ElementRequest listing = request;
        listing.acts = false;
        listing.format = {};
        const Walked first = WalkAll(holders, listing, reading, false, false, deadline, seconds);
        if (Matched(first.records) == 0 && first.unread > 0) {
            WriteLines(errors, first.lines);
            errors.Write("qvlist: no element matched, and not every element was read within " + seconds + " seconds\r\n");
            return 5;
        }
        if (Matched(first.records) > 1) {
            errors.Write("qvlist: " + std::to_string(Matched(first.records)) +
                         " elements match: /all acts on each, or a narrower selection picks one\r\n");
            return 4;
        }
        acted.clear();
        for (const ElementRecord& r : first.records)
            if (!r.facts.hung && !r.facts.unasked) {
                for (const ElementHolder& h : holders)
                    if (h.window == r.facts.window) acted.push_back(h);
            }
    }
    Walked walked = WalkAll(acted, request, reading, all, acting, deadline, seconds);
    const std::size_t matched = Matched(walked.records);
    WriteLines(errors, walked.lines);
    if (matched == 0 && walked.unread > 0 && (acting || request.selection.Given())) {
        // Not "no such element": the one asked for may be among those not read.
        errors.Write("qvlist: no element matched, and not every element was read within " + seconds + " seconds\r\n");
        return 5;
    }
    if (!acting || matched == 0) {
        output.Write(ElementListOf(request.format, reading, walked.records));
        output.Finish();
        return walked.unread > 0 ? 5 : matched == 0 ? 3 : 0;
    }
    if (matched > 1 && !all) {
        errors.Write("qvlist: " + std::to_string(matched) +
                     " elements match: /all acts on each, or a narrower selection picks one\r\n");
        return 4;
    }
    std::vector<ElementRecord> done;
    int exitCode = 0;
    for (std::size_t i = 0; i < walked.records.size(); ++i) {
        ElementRecord& r = walked.records[i];
        if (r.facts.hung || r.facts.unasked) continue;
        const bool late = walked.late[i];
        const std::string why = late ? "not done within " + seconds + " seconds" : walked.reasons[i];
        if (why.empty()) {
            done.push_back(std::move(r));
            continue;
        }
        errors.Write(AboutElement(r.facts, request.action, why, reading));
        if (exitCode == 0) exitCode = late ? 5 : 1;
    }
    output.Write(ElementListOf(request.format, reading, done));
    output.Finish();
    return exitCode;
}

}  // namespace qvlist
