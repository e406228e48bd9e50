#include "command/RuleOptions.h"

#include "TextCodes.h"

namespace qvlist {

bool WatchActs(const Options& options) {
    return options.action == Action::Watch && (options.request.acts || options.controls.acts || options.elements.acts);
}

Rule RuleOf(const Options& options) {
    Rule rule;
    rule.selection = options.selection;
    rule.onControls = options.controls.acts;
    rule.action = options.request.action;
    rule.controls = options.controls;
    rule.onElements = options.elements.acts;
    rule.elements = options.elements;
    rule.all = options.request.all;
    rule.once = options.request.once;
    if (options.request.timeoutMs > 0) {
        rule.timeoutMs = options.request.timeoutMs;
        rule.timeoutText = Narrow(options.request.timeoutText, CP_ACP);
    }
    return rule;
}

}  // namespace qvlist
