/*
 * Filters the class registry down to the classes that can be made and derive from a given one,
 * sorts them by full name and puts the given class in front on request.
 */
#include "core/Extensions/Extensions_Type.h"

#include <algorithm>

namespace Tamboro::Tools::Extensions::Extensions_Type {

std::vector<const platform::ClassInfo*> GetChildrenTypeOf(const platform::ClassInfo& type, bool includeBase) {
    std::vector<const platform::ClassInfo*> children;
    for (const platform::ClassInfo* info : platform::ClassRegistry::Get().All()) {
        const bool concrete = info->factory != nullptr || info->makeRecord != nullptr;
        // The type itself is skipped whatever IsA says of it, so it cannot appear twice when it is
        // put first below.
        if (info != &type && concrete && info->IsA(type)) {
            children.push_back(info);
        }
    }
    // Registration follows static initialisation, which no file fixes: the name order does.
    std::sort(
        children.begin(), children.end(),
        [](const platform::ClassInfo* a, const platform::ClassInfo* b) { return a->fullName < b->fullName; });
    if (!includeBase || (type.factory == nullptr && type.makeRecord == nullptr)) {
        return children;
    }
    // Put in after the sort, so the base stays first whatever its name is.
    std::vector<const platform::ClassInfo*> withBase{&type};
    withBase.reserve(children.size() + 1);
    for (const platform::ClassInfo* child : children) {
        withBase.push_back(child);
    }
    return withBase;
}

} // namespace Tamboro::Tools::Extensions::Extensions_Type
