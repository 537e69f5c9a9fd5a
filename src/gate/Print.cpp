/*
 * Builds the one-line text of a store-visit record, which RateMeStore logs for each record when it
 * looks for a free one, and registers the four fields for reflection. A freed record keeps its old
 * date, but the text leaves it out.
 */
#include "gate/Print.h"

#include "gate/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

std::string Print::ToString() const {
    return name + " -> " +
           (printed ? "Printed : " + std::to_string(dayOfYear) + "/" + std::to_string(year)
                    : std::string("Not Printed"));
}

void RegisterPrintTypes() {
    platform::RegisterRecord<Print>("Tamboro.Tools.RateMeStore.Print")
        .Field("name", &Print::name)
        .Field("printed", &Print::printed)
        .Field("dayOfYear", &Print::dayOfYear)
        .Field("year", &Print::year);
}

} // namespace Tamboro::Tools
