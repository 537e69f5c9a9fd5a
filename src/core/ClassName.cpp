/*
 * Gives a type's dotted name, preferring the registered one and otherwise deriving it from the
 * compiler's type name.
 */
#include "core/ClassName.h"

#include "platform/reflection/ClassRegistry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace Tamboro::Tools {

std::string FullClassName(std::type_index type) {
    if (const auto* info = platform::ClassRegistry::Get().Find(type)) {
        return info->fullName;
    }
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. On failure
    // the raw type name is used instead.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string_view raw = status == 0 && demangled ? demangled.get() : type.name();
    std::string name;
    name.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Both colons are consumed for one dot, so A::B becomes A.B; a single colon is kept.
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += raw[i];
        }
    }
    return name;
}

std::string ShortClassName(std::type_index type) {
    std::string name = FullClassName(type);
    // Template arguments may hold dots of their own; the short name is taken before them.
    const std::size_t end = name.find('<');
    // For A.Box<B.Item> the search runs backwards from the bracket and yields Box<B.Item>.
    const std::size_t dot = name.rfind('.', end == std::string::npos ? std::string::npos : end);
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

} // namespace Tamboro::Tools
