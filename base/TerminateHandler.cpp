// The library's default terminate handler prints a demangled type name, and
// the demangler alone is a sixth of the program. Nothing is printed for a GUI
// program anyway: end it the same way without it.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
