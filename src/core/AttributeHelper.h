#pragma once

#include <any>
#include <map>
#include <typeindex>
#include <vector>

namespace Tamboro::Tools {

/// Markers attached to classes (an attribute is any value; its kind is its C++ type).
class AttributeHelper {
public:
    AttributeHelper() = delete;

    template <class A> static void Attach(std::type_index type, A attribute) {
        Table()[type].emplace_back(std::move(attribute));
    }

    /// The first attribute of kind A attached to the type, or null.
    template <class A> static const A* GetAttribute(std::type_index type) {
        const auto found = Table().find(type);
        if (found == Table().end()) {
            return nullptr;
        }
        for (const std::any& attribute : found->second) {
            if (const A* typed = std::any_cast<A>(&attribute)) {
                return typed;
            }
        }
        return nullptr;
    }

private:
    static std::map<std::type_index, std::vector<std::any>>& Table() {
        static std::map<std::type_index, std::vector<std::any>> table;
        return table;
    }
};

} // namespace Tamboro::Tools
