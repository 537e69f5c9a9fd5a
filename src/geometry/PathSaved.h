#pragma once

#include "geometry/Curve.h"
#include "platform/resources/DataAsset.h"

namespace Tamboro::Tools {

/// A data asset holding one curve path.
class PathSaved : public platform::DataAsset {
public:
    Curve path;
};

} // namespace Tamboro::Tools
