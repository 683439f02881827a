// Non-owning reference to an object or component that reads as null once its target is destroyed.
#pragma once

#include <memory>

namespace qv {

class Object;
class Component;

// Every object carries one of these; it dies first when the object is destroyed.
using LifeToken = std::shared_ptr<const void>;

const LifeToken& LifeTokenOf(const Object& object);
const LifeToken& LifeTokenOf(const Component& component);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    Ref(const Ref<U>& other) : token_(other.token_), target_(other.target_) {}

    void Reset(T* target = nullptr) {
        target_ = target;
        token_ = target ? std::weak_ptr<const void>(LifeTokenOf(*target)) : std::weak_ptr<const void>();
    }

    T* get() const { return target_ && !token_.expired() ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class U>
    friend class Ref;
    std::weak_ptr<const void> token_;
    T* target_ = nullptr;
};

}  // namespace qv
