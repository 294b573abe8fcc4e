/*
 * Provides the range-checked reads over the cache, plus the store access and error helpers that
 * the header's templates call. A range read converts the cached value if there is one and
 * otherwise goes through StoredRead. A store must be set before the first read that misses the
 * cache, since Store throws without one.
 */
#include "core/StoredValuesOfCore.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Velmora::Core {

namespace StoredText {

void ThrowNotConvertible(const std::string& key, const std::string& text, const char* expected) {
    throw std::runtime_error(fmt::format("stored value \"{}\": the text {} is not {}", key,
                                         StoredRead::Shortened(text), expected));
}

}  // namespace StoredText

std::int32_t StoredValuesOfCore::GetInRange(const std::string& key, const StoredRange<std::int32_t>& range) {
    if (const auto cached = _cacheValues.find(key); cached != _cacheValues.end()) {
        return Convert<std::int32_t>(cached->second, key);
    }
    const std::int32_t value = StoredRead::Int(Store(), key, range);
    // A missing key's 0 is cached too, so a later change made directly in the store is not seen by
    // this read.
    _cacheValues.insert_or_assign(key, value);
    return value;
}

std::int32_t StoredValuesOfCore::GetIDInRange(const std::string& key,
                                              const StoredRange<std::int32_t>& range) {
    if (const auto cached = _cacheValues.find(key); cached != _cacheValues.end()) {
        return Convert<std::int32_t>(cached->second, key);
    }
    // Left uncached, so each read consults the store until something else caches the key.
    return StoredRead::Id(Store(), key, range);
}

std::int64_t StoredValuesOfCore::GetTextNumberInRange(const std::string& key,
                                                      const StoredRange<std::int64_t>& range) {
    if (const auto cached = _cacheValues.find(key); cached != _cacheValues.end()) {
        return Convert<std::int64_t>(cached->second, key);
    }
    const std::int64_t value = StoredRead::TextNumber(Store(), key, range);
    // The cache has no 64-bit kind, so the number is held as text and Convert parses it back on
    // the next read.
    _cacheValues.insert_or_assign(key, StoredText::ToText(value));
    return value;
}

std::optional<StoredValue> StoredValuesOfCore::GetCacheValue(const std::string& key) const {
    const auto found = _cacheValues.find(key);
    if (found == _cacheValues.end()) {
        return std::nullopt;
    }
    return found->second;
}

void StoredValuesOfCore::SetCacheValue(const std::string& key, StoredValue value) {
    _cacheValues.insert_or_assign(key, std::move(value));
    // The store is not touched here, so this count is what makes Changes move.
    ++_writes;
}

Platform::SettingsStore& StoredValuesOfCore::Store() const {
    if (_store == nullptr) {
        throw std::logic_error("StoredValuesOfCore has no settings store: SetStore was not called");
    }
    return *_store;
}

void StoredValuesOfCore::ThrowOutOfRange(const std::string& key, float value) {
    throw std::runtime_error(
        fmt::format("stored value \"{}\": {} does not fit a 32-bit integer", key, value));
}

std::int32_t StoredValuesOfCore::WrappingAdd(std::int32_t value, std::int32_t delta) {
    // Unsigned addition wraps modulo 2^32: 2147483647 plus 1 gives -2147483648, and adding -1 to
    // that gives 2147483647 again.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(delta));
}

}  // namespace Velmora::Core
