#pragma once

#include <string>

#include "catalogs/InterfaceType.h"
#include "catalogs/TypesManagerAsset.h"

namespace Velmora {

// The interface variants, and the rule that picks the variant for a device.
class InterfaceTypesManager : public TypesManagerAsset<InterfaceType> {
public:
    static constexpr const char* ClassName = "InterfaceTypesManager";
    static constexpr const char* DefaultValue = "Default";
    static constexpr const char* NoOperatingSystemError =
        "InterfaceInstaller. Загрузка интерфейса. Ошибка 1: Не назначена такая операционная система.";

    using TypesManagerAsset::TypesManagerAsset;

    // Narrows by operating system, then model, then style; each step falls back to the entries
    // whose value is "Default" only when no entry's value is a prefix of the device's value. Empty
    // device values count as "Default". Throws when not even a "Default" operating system exists;
    // nothing when no model fits.
    InterfaceType* SelectType(std::string os, std::string model, std::string style) const;
};

}  // namespace Velmora
