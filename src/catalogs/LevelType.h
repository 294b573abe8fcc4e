/*
 * Declares the level entry of the catalogs, which adds an icon string to AbstractTypeAsset and
 * names LevelTypesManager as the manager to look it up in.
 */
#pragma once

#include <string>

#include "catalogs/AbstractTypeAsset.h"

namespace Velmora {

// A level of the level catalog.
class LevelType : public AbstractTypeAsset {
public:
    explicit LevelType(const LevelTypeData& data);

    std::string NameClassManager() const override;

    const std::string& Icon() const { return _icon; }

protected:
    AbstractTypesManagerAsset* FindManager(const Platform::Resources& resources) const override;

private:
    std::string _icon;
};

}  // namespace Velmora
