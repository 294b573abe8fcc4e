#pragma once

#include <string>

#include "catalogs/AbstractTypeAsset.h"

namespace Velmora {

// An interface variant: the device values it is meant for (each a prefix of the device's value, or
// "Default") and the interface installer template.
class InterfaceType : public AbstractTypeAsset {
public:
    explicit InterfaceType(const InterfaceTypeData& data);

    std::string NameClassManager() const override;

    const std::string& OS() const { return _os; }
    const std::string& Model() const { return _model; }
    const std::string& Style() const { return _style; }

    void InstallerTemplate(TemplateCallback callback, Platform::Component& host) const {
        GetTemplate(std::move(callback), host);
    }

protected:
    AbstractTypesManagerAsset* FindManager(const Platform::Resources& resources) const override;

private:
    std::string _os;
    std::string _model;
    std::string _style;
};

}  // namespace Velmora
