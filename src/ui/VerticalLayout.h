#pragma once

#include "platform/Component.h"

namespace Velmora::Engine {

// Stacks the active child elements of its object from the top down, each across the full width,
// in child order: for lists whose rows are made at run time (the product shop).
class VerticalLayout : public Platform::Component {
public:
    // Authored configuration, canvas units.
    float _padding = 0.0f;
    float _spacing = 0.0f;

    void LateUpdate() override;
};

}  // namespace Velmora::Engine
