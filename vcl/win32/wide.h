#pragma once

#include <string>

namespace vcl::win32 {

// The layer's texts are UTF-8; every call to the system takes UTF-16.
std::wstring Wide(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

}  // namespace vcl::win32
