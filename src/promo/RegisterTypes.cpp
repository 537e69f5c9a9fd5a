#include "promo/RegisterTypes.h"

#include "gate/RegisterTypes.h"

namespace gloomfen::promo {

// The folder's files that name types to data add their functions here, declared in a
// TypeRegistrations.h of the folder, as the other libraries do.
void RegisterTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    gate::RegisterTypes();
}

} // namespace gloomfen::promo
