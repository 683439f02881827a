// Points the references of a copied component at the copies of their targets, so that every
// copy of a scene refers only into itself.
#pragma once

#include <type_traits>
#include <unordered_map>

#include "content/field_traits.h"
#include "engine/object.h"

namespace qv {

// Originals to their copies.
struct CopyMap {
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;
};

// The copy of `original`, or null when it was not copied.
template <class T>
T* CopyOf(const std::unordered_map<const T*, T*>& copies, const T* original) {
    const auto found = copies.find(original);
    return found == copies.end() ? nullptr : found->second;
}

class RefRemapper {
public:
    explicit RefRemapper(const CopyMap& copies) : copies_(copies) {}

    template <class T>
    void operator()(const char*, T& field) {
        RequireSceneField<T>();
        Remap(field);
    }

private:
    template <class T>
    void Remap(T& field) {
        if constexpr (kRefField<T>) {
            RemapRef(field);
        } else if constexpr (kVectorField<T>) {
            if constexpr (!std::is_same_v<typename VectorTraits<T>::Element, bool>)
                for (auto& element : field) Remap(element);
        } else if constexpr (!kScalarField<T> && !NamedEnum<T> && HasVisitFields<T>) {
            field.VisitFields(*this);
        }
    }

    // A target outside the copied objects is dropped rather than shared with the original.
    template <class T>
    void RemapRef(Ref<T>& ref) {
        T* target = ref.get();
        if (!target) return;
        if constexpr (std::is_same_v<T, Object>)
            ref.Reset(CopyOf(copies_.objects, target));
        else
            ref.Reset(ComponentAs<T>(CopyOf(copies_.components, static_cast<const Component*>(target))));
    }

    const CopyMap& copies_;
};

}  // namespace qv
