#pragma once

#include "core/MonoSingleton.h"
#include "platform/object/RunState.h"
#include "ui/layout/Fade.h"

#include <memory>

namespace Tamboro::Tools {

/// The game's logo, one for the whole run and kept across scene loads; it stays hidden until a
/// scene's LogoManager shows it, and fades in (through a CanvasGroup on its object) each time it
/// is shown.
class LogoItem : public MonoSingleton<LogoItem> {
public:
    LogoItem() = default;
    LogoItem(const LogoItem& other) = default;

    void OnEnable() override;

protected:
    void Init() override;

private:
    platform::RunState<std::shared_ptr<Fade>> _fade;
};

/// Shows the logo while its scene lives.
class LogoManager : public platform::Behaviour {
public:
    LogoManager() = default;
    LogoManager(const LogoManager& other) = default;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Tamboro::Tools
