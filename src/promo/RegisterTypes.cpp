#include "promo/RegisterTypes.h"

#include "gate/RegisterTypes.h"
#include "promo/TypeRegistrations.h"

namespace gloomfen::promo {

void RegisterTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    gate::RegisterTypes();
    Tamboro::Tools::RegisterAssetsDownloaderTypes();
}

} // namespace gloomfen::promo
