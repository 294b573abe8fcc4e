#pragma once

#include <memory>

namespace Velmora::Platform {

// Shared liveness flag: handles keep the token, the owner clears it when it is destroyed.
struct LifeToken {
    bool alive = true;
};

using LifeTokenPtr = std::shared_ptr<LifeToken>;

// Base of everything the world owns (scene objects and components). Gives handles a way to tell
// that their target is gone without keeping it alive.
class Object {
public:
    Object() : _token(std::make_shared<LifeToken>()) {}
    virtual ~Object() { _token->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const LifeTokenPtr& Token() const { return _token; }
    bool IsAlive() const { return _token->alive; }

protected:
    void MarkDestroyed() { _token->alive = false; }

private:
    LifeTokenPtr _token;
};

// The token of things nobody destroys (data assets, plain values): always alive.
const LifeTokenPtr& ImmortalToken();

}  // namespace Velmora::Platform
