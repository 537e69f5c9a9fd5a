#pragma once

#include "core/MonoSingleton.h"

namespace Tamboro::Tools {

/// The component singleton through which menus delete the save. The base cannot delete; the
/// game's save manager derives from it and can.
class DeleteSave : public MonoSingleton<DeleteSave> {
public:
    virtual bool CanDeleteSave() const { return false; }
    virtual void Delete() {}
};

} // namespace Tamboro::Tools
