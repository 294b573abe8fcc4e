#pragma once

#include "conveyor/PostSubject.h"
#include "conveyor/PostSubjectPriceType.h"
#include "platform/Ref.h"

namespace Velmora {
class PostSubjectType;
}

namespace Velmora::Engine {

// A parcel as its collection reports it. A parcel tapped while it shrinks is gone before the
// report, yet its office still stocks it: so the report carries the kind and price type read while
// the parcel was there, and a handle that tells which parcel it was even once it is gone.
struct CollectedPostSubject {
    Platform::Ref<PostSubject> postSubject;
    Velmora::PostSubjectType* postSubjectType = nullptr;
    PostSubjectPriceType priceType = PostSubjectPriceType::Default;

    bool Is(const PostSubject& other) const { return postSubject.Token() == other.Token(); }
};

}  // namespace Velmora::Engine
