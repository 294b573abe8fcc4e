#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "catalogs/AbstractTypeAsset.h"

namespace Velmora::Engine {
class PostSubject;
}

namespace Velmora {

// A parcel kind: its icon and the parcel template, whose root carries the parcel component.
class PostSubjectType : public AbstractTypeAsset {
public:
    explicit PostSubjectType(const PostSubjectTypeData& data);

    std::string NameClassManager() const override;

    const std::string& Icon() const { return _icon; }

    // Hands the parcel component of the template's prototype (not an instance) to `callback`;
    // nothing when the template or its component is missing. Instancing is the caller's business.
    template <class TPostSubject = Engine::PostSubject>
    void PostSubjectTemplate(std::type_identity_t<std::function<void(TPostSubject*)>> callback,
                             Platform::Component& host) const {
        GetTemplateComponent<TPostSubject>(std::move(callback), host);
    }

protected:
    AbstractTypesManagerAsset* FindManager(const Platform::Resources& resources) const override;

private:
    std::string _icon;
};

}  // namespace Velmora
