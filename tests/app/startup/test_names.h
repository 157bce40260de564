#pragma once

#include <cctype>
#include <string>

// A case's reason as a test name: letters and digits kept, every other run of characters one
// underscore.
inline std::string TestNameOf(const char* reason)
{
    std::string name;
    for (const char* c = reason; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}
