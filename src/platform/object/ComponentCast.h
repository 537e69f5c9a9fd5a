#pragma once

#include "platform/object/Component.h"

#include <atomic>
#include <cstdint>
#include <typeinfo>

namespace platform {

namespace detail {

// libstdc++ compares type_info by name on every mismatch, so a dynamic_cast that fails walks
// the hierarchy doing strcmp. Lookups ask the same few questions every frame; the answer for a
// dynamic type never changes, so each T keeps it per type_info address. One word per slot (the
// address with the answer in its low bit) keeps the table safe to share between threads: a
// stale or overwritten slot only costs one more dynamic_cast.
inline constexpr std::uintptr_t CastSlotCount = 64;
inline constexpr std::uintptr_t CastHitBit = 1;

template <class T> inline std::atomic<std::uintptr_t> castSlots[CastSlotCount];

inline std::uintptr_t DynamicTypeAddress(const Component& component) {
    return reinterpret_cast<std::uintptr_t>(&typeid(component));
}

inline std::uintptr_t CastSlotIndex(std::uintptr_t typeAddress) {
    return ((typeAddress >> 4) ^ (typeAddress >> 10)) & (CastSlotCount - 1);
}

} // namespace detail

/// dynamic_cast<T*> for components, with the answer for each dynamic type remembered.
template <class T> T* ComponentCast(Component* component) {
    const std::uintptr_t typeAddress = detail::DynamicTypeAddress(*component);
    std::atomic<std::uintptr_t>& slot = detail::castSlots<T>[detail::CastSlotIndex(typeAddress)];
    const std::uintptr_t known = slot.load(std::memory_order_relaxed);
    if ((known & ~detail::CastHitBit) != typeAddress) {
        T* found = dynamic_cast<T*>(component);
        slot.store(typeAddress | (found != nullptr ? detail::CastHitBit : 0), std::memory_order_relaxed);
        return found;
    }
    if ((known & detail::CastHitBit) == 0) {
        return nullptr;
    }
    if constexpr (requires { static_cast<T*>(component); }) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);
    }
}

} // namespace platform
