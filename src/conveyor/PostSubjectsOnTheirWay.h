#pragma once

#include <cstddef>
#include <vector>

#include "platform/Ref.h"

namespace Velmora::Engine {

class PostSubject;

// The parcels on their way to one office, whichever road accepted them: every road counts them
// here, so that an office fed by several roads never admits more than its stock can hold.
class PostSubjectsOnTheirWay {
public:
    // False when the parcel is already counted.
    bool Add(PostSubject& postSubject);
    // False when the parcel was not counted.
    bool Remove(const Platform::LifeTokenPtr& postSubject);
    bool Contains(const PostSubject& postSubject) const;
    std::size_t Count() const { return _postSubjects.size(); }

private:
    std::vector<Platform::Ref<PostSubject>> _postSubjects;
};

}  // namespace Velmora::Engine
