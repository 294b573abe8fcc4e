/*
 * Keeps the set of parcels heading for one office, identified by life token. Add refuses a parcel
 * already listed, so Count counts each one once however many roads report it.
 */
#include "conveyor/PostSubjectsOnTheirWay.h"

#include <algorithm>

#include "conveyor/PostSubject.h"

namespace Velmora::Engine {

bool PostSubjectsOnTheirWay::Add(PostSubject& postSubject) {
    if (Contains(postSubject)) {
        return false;
    }
    _postSubjects.emplace_back(postSubject);
    return true;
}

// Takes a token rather than a parcel, so an entry can be dropped even after its parcel is gone.
bool PostSubjectsOnTheirWay::Remove(const Platform::LifeTokenPtr& postSubject) {
    const auto found = std::find_if(_postSubjects.begin(), _postSubjects.end(),
                                    [&](const auto& onWay) { return onWay.Token() == postSubject; });
    if (found == _postSubjects.end()) {
        return false;
    }
    _postSubjects.erase(found);
    return true;
}

bool PostSubjectsOnTheirWay::Contains(const PostSubject& postSubject) const {
    const Platform::LifeTokenPtr& token = postSubject.Token();
    return std::any_of(_postSubjects.begin(), _postSubjects.end(),
                       [&](const auto& onWay) { return onWay.Token() == token; });
}

}  // namespace Velmora::Engine
