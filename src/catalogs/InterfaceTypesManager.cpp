/*
 * Picks the interface variant for a device by filtering the manager's entries three times, each
 * pass working on the survivors of the one before. There is no backtracking: the set chosen by
 * operating system stays fixed even if none of its models fits. Order is preserved throughout, so
 * among several full matches the earliest entry wins.
 */
#include "catalogs/InterfaceTypesManager.h"

#include <stdexcept>
#include <vector>

namespace Velmora {

namespace {

using Field = const std::string& (InterfaceType::*)() const;

// The entries whose field is a prefix of `value`; failing that, those whose field is "Default".
std::vector<InterfaceType*> Narrow(const std::vector<InterfaceType*>& entries, Field field,
                                   const std::string& value) {
    std::vector<InterfaceType*> matching;
    for (InterfaceType* entry : entries) {
        // A longer prefix gets no preference: for the value "abc", entries with "a" and "ab" both
        // stay. An empty field is a prefix of every value, so it matches here too.
        if (value.starts_with((entry->*field)())) {
            matching.push_back(entry);
        }
    }
    if (!matching.empty()) {
        return matching;
    }
    for (InterfaceType* entry : entries) {
        if ((entry->*field)() == InterfaceTypesManager::DefaultValue) {
            matching.push_back(entry);
        }
    }
    return matching;
}

std::string OrDefault(std::string value) {
    return value.empty() ? std::string(InterfaceTypesManager::DefaultValue) : value;
}

}  // namespace

InterfaceType* InterfaceTypesManager::SelectType(std::string os, std::string model, std::string style) const {
    std::vector<InterfaceType*> entries;
    for (int index = 0; index < Count(); ++index) {
        entries.push_back(GetByIndex(index));
    }
    const std::vector<InterfaceType*> osSet = Narrow(entries, &InterfaceType::OS, OrDefault(std::move(os)));
    if (osSet.empty()) {
        throw std::runtime_error(NoOperatingSystemError);
    }
    const std::vector<InterfaceType*> modelSet =
        Narrow(osSet, &InterfaceType::Model, OrDefault(std::move(model)));
    if (modelSet.empty()) {
        return nullptr;
    }
    const std::vector<InterfaceType*> styleSet =
        Narrow(modelSet, &InterfaceType::Style, OrDefault(std::move(style)));
    return styleSet.empty() ? nullptr : styleSet.front();
}

}  // namespace Velmora
