#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "core/StoredRange.h"
#include "platform/Component.h"
#include "platform/SettingsStore.h"

namespace Velmora::Core {

// A value as the cache holds it: as the caller last saw it. Types other than these four are
// cached in their text form, as they are stored.
using StoredValue = std::variant<std::int32_t, bool, float, std::string>;

namespace StoredText {

// Text that does not read as the requested type: names the key and the text.
[[noreturn]] void ThrowNotConvertible(const std::string& key, const std::string& text, const char* expected);

template <class T>
inline constexpr bool kUnsupported = false;

// The text form of a value kept in the text slot; locale-independent, and exact for numbers.
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        return ToText(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        char text[64];
        const auto result = std::to_chars(text, text + sizeof text, value);
        return std::string(text, result.ptr);
    } else {
        static_assert(kUnsupported<T>, "give this type a text form");
    }
}

// Reads a value back from its text form; the whole text must convert.
template <class T>
T FromText(const std::string& text, const std::string& key) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (text == "true" || text == "True") {
            return true;
        }
        if (text == "false" || text == "False") {
            return false;
        }
        ThrowNotConvertible(key, text, "true or false");
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(FromText<std::underlying_type_t<T>>(text, key));
    } else if constexpr (std::is_arithmetic_v<T>) {
        T value{};
        const char* end = text.data() + text.size();
        const auto result = std::from_chars(text.data(), end, value);
        if (text.empty() || result.ec != std::errc() || result.ptr != end) {
            ThrowNotConvertible(key, text, std::is_integral_v<T> ? "a whole number in range" : "a number");
        }
        return value;
    } else {
        static_assert(kUnsupported<T>, "give this type a text form");
    }
}

}  // namespace StoredText

// The typed persistent values of the game, over the engine's settings store, with a cache of the
// last value seen per key. Encodings: a 32-bit integer as itself; bool in the integer slot, true as
// 0 and false as 1 (so a bool never written reads true); float as itself; any other type as text.
// An ID (GetID/SetID) is 1-based and stored minus 1, so a key never written reads 1. Every write
// goes to the settings store at once; the engine commits it at the end of the frame.
class StoredValuesOfCore : public Platform::Component {
public:
    StoredValuesOfCore() = default;
    explicit StoredValuesOfCore(Platform::SettingsStore& store) : _store(&store) {}
    void SetStore(Platform::SettingsStore& store) { _store = &store; }

    template <class T>
    T Get(const std::string& key);
    template <class T>
    void Set(const std::string& key, const T& value);
    // Reads an ID; a key that is not cached is read from the settings store and not cached.
    template <class T>
    T GetID(const std::string& key);
    // Writes an ID; does nothing for any type but the 32-bit integer.
    template <class T>
    void SetID(const std::string& key, const T& value);

    // Reads through a range (StoredRead: out of range or unreadable values are repaired, logged and
    // written back). A cached value is the game's own and comes back as it is. Like Get, GetID and
    // Get of a number kept as text, respectively, for what is cached.
    std::int32_t GetInRange(const std::string& key, const StoredRange<std::int32_t>& range);
    std::int32_t GetIDInRange(const std::string& key, const StoredRange<std::int32_t>& range);
    std::int64_t GetTextNumberInRange(const std::string& key, const StoredRange<std::int64_t>& range);

    std::optional<StoredValue> GetCacheValue(const std::string& key) const;
    void SetCacheValue(const std::string& key, StoredValue value);
    // Moves whenever a value may have changed, through these values or the store beneath them.
    std::uint64_t Changes() const { return Store().Changes() + _writes; }

private:
    template <class T>
    static constexpr bool kOwnSlot =
        std::is_same_v<T, std::int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, float>;

    Platform::SettingsStore& Store() const;
    template <class T>
    T ReadStored(const std::string& key) const;
    template <class T>
    static T Convert(const StoredValue& value, const std::string& key);
    template <class T, class V>
    static T ConvertNumber(const V& value, const std::string& key);
    [[noreturn]] static void ThrowOutOfRange(const std::string& key, float value);
    // 32-bit arithmetic that wraps instead of overflowing, for IDs at the ends of the range.
    static std::int32_t WrappingAdd(std::int32_t value, std::int32_t delta);

    std::unordered_map<std::string, StoredValue> _cacheValues;
    Platform::SettingsStore* _store = nullptr;
    std::uint64_t _writes = 0;
};

template <class T>
T StoredValuesOfCore::Get(const std::string& key) {
    static_assert(!std::is_array_v<T> && !std::is_pointer_v<T>, "read text as std::string");
    if (const auto cached = _cacheValues.find(key); cached != _cacheValues.end()) {
        return Convert<T>(cached->second, key);
    }
    T value = ReadStored<T>(key);
    if constexpr (kOwnSlot<T> || std::is_same_v<T, std::string>) {
        _cacheValues.insert_or_assign(key, value);
    } else {
        _cacheValues.insert_or_assign(key, StoredText::ToText(value));
    }
    return value;
}

template <class T>
void StoredValuesOfCore::Set(const std::string& key, const T& value) {
    ++_writes;
    if constexpr (std::is_same_v<T, std::int32_t>) {
        _cacheValues.insert_or_assign(key, value);
        Store().SetInt(key, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        _cacheValues.insert_or_assign(key, value);
        Store().SetInt(key, value ? 0 : 1);
    } else if constexpr (std::is_same_v<T, float>) {
        _cacheValues.insert_or_assign(key, value);
        Store().SetFloat(key, value);
    } else {
        std::string text = StoredText::ToText(value);
        Store().SetString(key, text);
        _cacheValues.insert_or_assign(key, std::move(text));
    }
}

template <class T>
T StoredValuesOfCore::GetID(const std::string& key) {
    static_assert(std::is_same_v<T, std::int32_t>, "an ID is a 32-bit integer");
    if (const auto cached = _cacheValues.find(key); cached != _cacheValues.end()) {
        return Convert<T>(cached->second, key);
    }
    return WrappingAdd(Store().GetInt(key, 0), 1);
}

template <class T>
void StoredValuesOfCore::SetID(const std::string& key, const T& value) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        ++_writes;
        _cacheValues.insert_or_assign(key, value);
        Store().SetInt(key, WrappingAdd(value, -1));
    }
}

// A missing key reads as its kind's default. For a type kept as text, an empty text slot (missing,
// or holding another kind) reads as the type's own default rather than failing to convert.
template <class T>
T StoredValuesOfCore::ReadStored(const std::string& key) const {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        return Store().GetInt(key, 0);
    } else if constexpr (std::is_same_v<T, bool>) {
        return Store().GetInt(key, 0) == 0;
    } else if constexpr (std::is_same_v<T, float>) {
        return Store().GetFloat(key, 0.0f);
    } else {
        const std::string text = Store().GetString(key, "");
        if constexpr (!std::is_same_v<T, std::string>) {
            if (text.empty()) {
                return T{};
            }
        }
        return StoredText::FromText<T>(text, key);
    }
}

// The cached value as T: the same kind as it is, text through its text form, and numbers of
// another kind by value (a float to an integer truncates; one out of range is an error).
template <class T>
T StoredValuesOfCore::Convert(const StoredValue& value, const std::string& key) {
    return std::visit(
        [&key](const auto& held) -> T {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, T>) {
                return held;
            } else if constexpr (std::is_same_v<Held, std::string>) {
                return StoredText::FromText<T>(held, key);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return StoredText::ToText(held);
            } else if constexpr (kOwnSlot<T>) {
                return ConvertNumber<T>(held, key);
            } else {
                return StoredText::FromText<T>(StoredText::ToText(held), key);
            }
        },
        value);
}

template <class T, class V>
T StoredValuesOfCore::ConvertNumber(const V& value, const std::string& key) {
    if constexpr (std::is_same_v<T, bool>) {
        return value != 0;
    } else if constexpr (std::is_same_v<T, std::int32_t> && std::is_same_v<V, float>) {
        // 2^31 is exact in float; every float in [-2^31, 2^31) truncates into range.
        if (!(value >= -2147483648.0f && value < 2147483648.0f)) {
            ThrowOutOfRange(key, value);
        }
        return static_cast<T>(value);
    } else {
        return static_cast<T>(value);
    }
}

}  // namespace Velmora::Core
