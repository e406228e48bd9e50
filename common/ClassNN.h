// The names automation scripts give a window's controls: the class name
// followed by the control's number among the window's descendants of that
// class, counted from 1 in enumeration order (Edit1, Button3).
#pragma once

#include <string>
#include <vector>

// One name for each class name, in the same order: the controls' classes as
// the enumeration gave them, one window's descendants only.
std::vector<std::string> NumberClasses(const std::vector<std::string>& classNames);
