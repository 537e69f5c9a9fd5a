#pragma once

#include <string>

namespace Tamboro::ZibboGloomfen {

/// The levels refused at load in this run because they break the dealing rules (a level from
/// outside the content folder may): the map shows them locked, whatever the save holds, so a
/// level that cannot be won is never offered again. Nothing of it is written.
class RefusedLevels {
public:
    /// Logs the refusal, naming the level and why.
    static void Refuse(const std::string& scene, const std::string& why);
    static bool IsRefused(const std::string& scene);
};

} // namespace Tamboro::ZibboGloomfen
