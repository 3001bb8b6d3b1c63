#pragma once
#include "game/core/ComponentSingleton.h"
#include "game/core/IManager.h"
#include "game/core/ManagerAttribute.h"

namespace upright {

// The scene object "NativeCallback" the host may address by method name. It handles no messages yet.
class NativeCallback : public ComponentSingleton<NativeCallback>, public IManager, public ManagerAttribute {
public:
    NativeCallback() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "NativeCallback"; }
    void Init() override {}
    void Release() override {}
};

} // namespace upright
