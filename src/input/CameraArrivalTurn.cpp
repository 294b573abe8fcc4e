/*
 * Hands the orbit its final angles once at start; the orbit's own passes do the turning.
 */
#include "input/CameraArrivalTurn.h"

#include "input/RotationAroundTargetController.h"

namespace Velmora {

void CameraArrivalTurn::Start() {
    if (_orbit) {
        _orbit->SetAngleX(_angles.x);
        _orbit->SetAngleY(_angles.y);
    }
}

}  // namespace Velmora
