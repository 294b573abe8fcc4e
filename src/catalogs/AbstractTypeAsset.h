#pragma once

#include <functional>
#include <memory>
#include <string>

#include "catalogs/ContentData.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace Velmora::Platform {
class Resources;
}  // namespace Velmora::Platform

namespace Velmora {

class AbstractTypesManagerAsset;

// An entry of a catalog: its id within the catalog, its name and the resource name of the template
// it stands for. Entries are data assets: they live as long as their catalog and are shared with
// everything that refers to them.
class AbstractTypeAsset : public std::enable_shared_from_this<AbstractTypeAsset> {
public:
    // Receives the loaded template, or nothing when no template has the entry's template name.
    using TemplateCallback = std::function<void(Platform::Template*)>;

    virtual ~AbstractTypeAsset() = default;
    AbstractTypeAsset(const AbstractTypeAsset&) = delete;
    AbstractTypeAsset& operator=(const AbstractTypeAsset&) = delete;

    int ID() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::string& TemplateName() const { return _templateName; }

    // The resource name of the entry's catalog, which is also the catalog's class name.
    virtual std::string NameClassManager() const { return {}; }

    // Loads the template on a routine hosted by `host`; the callback runs inside this call when the
    // template is there at once, otherwise on a later frame, and never once the host is gone.
    void GetTemplate(TemplateCallback callback, Platform::Component& host) const;
    Platform::Routine GetTemplateIe(TemplateCallback callback, Platform::Resources& resources) const;

    // Creation hook: an entry without an id yet registers in its catalog and keeps the id handed
    // out. Authored entries already have theirs and do nothing.
    void OnCreated(const Platform::Resources& resources);
    // Destruction hook: a registered entry leaves its catalog; its id is not handed out again.
    void OnDestroyed(const Platform::Resources& resources);

protected:
    explicit AbstractTypeAsset(const TypeData& data);

    // Hands the component of the template's prototype (not an instance) to `callback`; nothing when
    // the template or its component is missing. Instancing is the caller's business.
    template <class TComponent>
    void GetTemplateComponent(std::function<void(TComponent*)> callback, Platform::Component& host) const {
        GetTemplate(
            [callback = std::move(callback)](Platform::Template* loaded) {
                callback(loaded != nullptr ? loaded->Prototype()->GetComponent<TComponent>() : nullptr);
            },
            host);
    }

    // The entry's catalog in the resources, found by NameClassManager; nothing when absent.
    virtual AbstractTypesManagerAsset* FindManager(const Platform::Resources& resources) const;

private:
    AbstractTypesManagerAsset& RequireManager(const Platform::Resources& resources) const;

    int _id = 0;
    std::string _name;
    std::string _templateName;
};

}  // namespace Velmora
