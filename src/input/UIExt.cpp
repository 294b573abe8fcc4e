/*
 * Asks the world's interface system whether the pointer is over it, answering false when there is
 * no such system.
 */
#include "input/UIExt.h"

#include "platform/World.h"
#include "platform/ui/UiSystem.h"

namespace Velmora {

bool UIExt::CheckPointerOnOverUI(const Platform::World& world) {
    if (!world.Pointer().wentDown) {
        return false;
    }
    const Platform::UiSystem* ui = Platform::UiSystem::Find(world);
    return ui != nullptr && ui->IsOverUiThisFrame(world.Pointer().position);
}

bool UIExt::IsPointerOverInterface(const Platform::World& world) {
    if (CheckPointerOnOverUI(world)) {
        return true;
    }
    // Reached without a press too, such as on a release, when the check above is false.
    const Platform::UiSystem* ui = Platform::UiSystem::Find(world);
    return ui != nullptr && ui->IsOverUiThisFrame(world.Pointer().position);
}

}  // namespace Velmora
