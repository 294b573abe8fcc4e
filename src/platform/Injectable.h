#pragma once

namespace Velmora::Platform {

class Container;

// Something the container can inject into: it fills its injected fields from the container in
// Inject, then its injection step Init runs. Both run again on every re-injection.
class Injectable {
public:
    virtual ~Injectable() = default;
    virtual void Inject(Container& container) { (void)container; }
    virtual void Init() {}
};

}  // namespace Velmora::Platform
