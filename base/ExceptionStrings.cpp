// The library's exception classes (std::runtime_error and the others) keep
// their messages in the string of its old ABI, and the few members of that
// string they call come in one object with all the others: some 31 KB of a
// program that uses none of them. Made here, those few are all it links.
// Their names are the library's exported ABI, which does not change; should
// its exception classes ever call another, the library's object comes in
// again beside these, as before. Linked as an object by each program: in an
// archive it would be looked at before the library asks for them.
#define _GLIBCXX_USE_CXX11_ABI 0
#include <string>

namespace std {

template void string::swap(string&);
template string& string::assign(const string&);
template void string::_M_copy(char*, const char*, size_type);
template void string::_M_assign(char*, size_type, char);
template char* string::_S_construct(size_type, char, const allocator<char>&);
template string::_Rep* string::_Rep::_S_create(size_type, size_type, const allocator<char>&);
template char* string::_Rep::_M_clone(const allocator<char>&, size_type);
template char* string::_Rep::_M_refcopy() throw();
template bool string::_Rep::_M_is_leaked() const;
template void string::_Rep::_M_set_length_and_sharable(size_type);
template void string::_Rep::_M_dispose(const allocator<char>&);
template void string::_Rep::_M_destroy(const allocator<char>&) throw();

}  // namespace std
